-- The postal-code searches. They are "security definer" because the directory's login reads no table.

create view Vw_Cep ("PK_Cep_HIDE", "CEP", "Endereço", "Bairro", "Cod_Municipio_HIDE", "Município", "UF") as
select c.Cep, left(c.Cep, 5) || '-' || right(c.Cep, 3), c.Endereco, c.Bairro, c.Cod_Municipio, m.Nome, m.UF
from Sys_Cep c
join Tb_Municipio m using (Cod_Municipio);

create function FN_SYS_BuscaEndereco(p_cep text) returns setof Vw_Cep
language sql stable security definer set search_path = public, pg_temp as $$
    select * from Vw_Cep where "PK_Cep_HIDE" = lib.digits(p_cep)
$$;

create function FN_SYS_BuscaCEP(p_endereco text, p_bairro text, p_cod_municipio integer) returns setof Vw_Cep
language sql stable security definer set search_path = public, pg_temp as $$
    select *
    from Vw_Cep
    where "Cod_Municipio_HIDE" = p_cod_municipio
      and lib.contains("Endereço", p_endereco) and lib.contains("Bairro", p_bairro)
    order by "Endereço", "CEP"
    limit 500
$$;
