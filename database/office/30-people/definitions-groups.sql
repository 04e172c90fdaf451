-- The record groups of the person editor.

call define_formulario(31, 'Db_PessoaEndereco');
call define_campo(31, 1, 'CEP_BUSCA', 'CEP', 'CEP');
call define_campo(31, 1, 'FORM_BUSCA', 'Município', 'Cod_Municipio');
call define_campo(31, 2, 'STRING', 'Endereço', 'Endereco', p_tamanho => 120, p_validacao => 'NOT NULL');
call define_campo(31, 3, 'STRING', 'Número', 'Numero', p_tamanho => 30);
call define_campo(31, 3, 'STRING', 'Complemento', 'Complemento', p_tamanho => 60);
call define_campo(31, 4, 'STRING', 'Bairro', 'Bairro', p_tamanho => 60);
call define_campo(31, 5, 'CODIGO_EXTERNO', 'Pessoa', 'Cod_Pessoa', p_visivel => false);
call define_grupo(31, 'SUBFORM', 'Endereço', $$
    select e.Endereco as "Endereço", e.Numero as "Número", e.Bairro as "Bairro", m.Nome as "Município", e.CEP as "CEP",
           e.Cod_Municipio as "FK_Município", e.Cod_PessoaEndereco as Codigo_Hide
    from Db_PessoaEndereco e left join Tb_Municipio m using (Cod_Municipio)
    where e.Cod_Pessoa = @COD_ATUAL and e.Bit_Ativo order by e.Cod_PessoaEndereco$$, p_dona => 'Db_Pessoa');

call define_formulario(32, 'Db_PessoaTelefone');
call define_campo(32, 1, 'STRING', 'Telefone', 'Telefone', p_tamanho => 30, p_validacao => 'NOT NULL');
call define_campo(32, 2, 'STRING', 'Observação', 'Observacao', p_tamanho => 80);
call define_campo(32, 3, 'CODIGO_EXTERNO', 'Pessoa', 'Cod_Pessoa', p_visivel => false);
call define_grupo(32, 'SUBFORM', 'Telefone', $$
    select Telefone as "Telefone", Observacao as "Observação", Cod_PessoaTelefone as Codigo_Hide
    from Db_PessoaTelefone where Cod_Pessoa = @COD_ATUAL and Bit_Ativo order by Cod_PessoaTelefone$$,
    p_dona => 'Db_Pessoa');

call define_formulario(33, 'Db_PessoaEmail');
call define_campo(33, 1, 'STRING', 'E-mail', 'Email', p_tamanho => 120, p_validacao => 'NOT NULL');
call define_campo(33, 2, 'CODIGO_EXTERNO', 'Pessoa', 'Cod_Pessoa', p_visivel => false);
call define_grupo(33, 'SUBFORM', 'E-mail', $$
    select Email as "E-mail", Cod_PessoaEmail as Codigo_Hide
    from Db_PessoaEmail where Cod_Pessoa = @COD_ATUAL and Bit_Ativo order by Cod_PessoaEmail$$, p_dona => 'Db_Pessoa');
