-- Under ".example", which no mail server delivers to.
insert into Db_PessoaEmail (Cod_Pessoa, Email)
select Cod_Pessoa,
       case when Cod_TpPessoa = 2
           then 'juridico@' || regexp_replace(lib.fold(coalesce(Nome_Busca, Nome)), '[^a-z]', '', 'g')
           else regexp_replace(lib.fold(Nome), '^([a-z]+).*[^a-z]([a-z]+)$', '\1.\2') || '@correio'
       end || '.example'
from Db_Pessoa
where Cod_Pessoa <= 40 and Cod_Pessoa not between 33 and 36;
