-- Takes over the postal codes of the temporary table "carga". Municipalities are matched by their IBGE code.

-- One that was entered by hand, without that code, is completed rather than doubled.
update Tb_Municipio m
set Codigo_IBGE = c.IBGE
from (select c.IBGE, min(igual.Cod_Municipio) as Cod_Municipio
      from (select distinct Municipio, UF, IBGE from carga) c
      join Tb_Municipio igual on lib.fold(igual.Nome) = lib.fold(c.Municipio) and upper(igual.UF) = upper(c.UF)
      where igual.Codigo_IBGE is null and not exists (select from Tb_Municipio where Codigo_IBGE = c.IBGE)
      group by c.IBGE) c
where m.Cod_Municipio = c.Cod_Municipio;

insert into Tb_Municipio (Nome, UF, Codigo_IBGE)
select distinct on (IBGE) Municipio, upper(UF), IBGE
from carga
where not exists (select from Tb_Municipio where Codigo_IBGE = IBGE);

-- A line without an IBGE code fails the load here.
insert into Sys_Cep (Cep, Endereco, Bairro, Cod_Municipio)
select lib.digits(c.Cep), coalesce(c.Endereco, ''), coalesce(c.Bairro, ''), m.Cod_Municipio
from carga c
left join Tb_Municipio m on m.Codigo_IBGE = c.IBGE
on conflict (Cep) do update
    set (Endereco, Bairro, Cod_Municipio) = (excluded.Endereco, excluded.Bairro, excluded.Cod_Municipio);
