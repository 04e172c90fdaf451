-- Invented streets, and telephone numbers of no real line.
insert into Db_PessoaEndereco (Cod_Pessoa, CEP, Endereco, Numero, Complemento, Bairro, Cod_Municipio)
select p.Cod_Pessoa, l.cep, l.rua, (p.Cod_Pessoa * 37 % 900 + 12)::text,
       case p.Cod_TpPessoa when 2 then 'conjunto ' else 'apto. ' end || (p.Cod_Pessoa % 9 + 1) * 11, l.bairro, l.cidade
from Db_Pessoa p
join (values (0, '04538-000', 'Rua dos Manacás', 'Jardim Novo', 101),
             (1, '02012-000', 'Avenida Serra do Cristal', 'Vila Aurora', 101),
             (2, '13025-000', 'Alameda das Sibipirunas', 'Cambuí', 102),
             (3, '11045-000', 'Rua do Farol Velho', 'Boqueirão', 103)) l (n, cep, rua, bairro, cidade)
  on l.n = p.Cod_Pessoa % 4
where p.Cod_Pessoa <= 32;

insert into Db_PessoaTelefone (Cod_Pessoa, Telefone, Observacao)
select Cod_Pessoa, '(11) 0555-' || (1000 + Cod_Pessoa * 173), case Cod_TpPessoa when 2 then 'Jurídico' end
from Db_Pessoa
where Cod_Pessoa <= 40 and (Bit_Cliente or Cod_Pessoa > 36);

update Db_Pessoa
set Info_Adicional = dados.texto
from (values (13, '<RG>18.442.907-3</RG><Nascimento>14/03/1961</Nascimento><Profissão>Engenheiro civil</Profissão>'),
             (14, '<RG>22.105.338-X</RG><Nascimento>08/12/1969</Nascimento><Profissão>Professora</Profissão>'),
             (16, '<RG>35.870.214-6</RG><Nascimento>27/06/1988</Nascimento><Profissão>Arquiteta</Profissão>'))
     dados (pessoa, texto)
where Cod_Pessoa = dados.pessoa and Info_Adicional is null;
