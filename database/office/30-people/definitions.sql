-- The client asks for a CPF when the name is "Física", and for a CNPJ otherwise.
insert into Vrel.Sys_TpPessoa (Cod_TpPessoa, Nome) values
    (1, 'Física'),
    (2, 'Jurídica')
on conflict do nothing;

insert into Vrel.Sys_Genero (Cod_Genero, Nome) values
    (1, 'Masculino'),
    (2, 'Feminino'),
    (3, 'Não se aplica'),
    (4, 'Não informado')
on conflict do nothing;

call define_regra_edicao('Db_Pessoa', 10, 'Esta pessoa foi removida e não pode ser alterada.',
    'select from Db_Pessoa where Cod_Pessoa = $1 and not Bit_Ativo');
