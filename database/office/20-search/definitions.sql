call define_tabela('Tb_Carteira', 'Carteira', 'Processos', '{Sigla=Sigla}');
call define_tabela('Tb_Fase', 'Fase', 'Processos');
call define_tabela('Tb_Juizo', 'Juízo', 'Processos', '{Cod_Municipio=Município}');
call define_tabela('Tb_Acao', 'Ação', 'Processos');
call define_tabela('Tb_TpAssunto', 'Assunto', 'Processos');
call define_tabela('Tb_Origem', 'Origem', 'Processos');
call define_tabela('Tb_TpParticipante', 'Tipo de participante', 'Processos', '{Bit_Unico=Único}');
call define_tabela('Tb_TpOutroNumero', 'Tipo de outro número', 'Processos',
    '{Caption_Descricao=Rótulo, Bit_Juizo=Pede juízo, Bit_Link=Pede link, Bit_RecebeAndamento=Recebe andamento}');

call define_tabela('Tb_TpArquivo', 'Tipo de arquivo', 'Arquivos', '{Bit_Geral=Vale para todo registro}', p_insere => 117);
call define_tabela('Sys_TpArquivoExtensao', 'Extensão de arquivo', 'Arquivos',
    '{Ext_Arquivo=Extensão, Max_Size=Tamanho máximo (KB)}');

call define_tabela('Tb_Municipio', 'Município', 'Pessoas', '{UF=UF, Codigo_IBGE=IBGE}');
call define_tabela('Vrel.Sys_TpPessoa', 'Tipo de pessoa', 'Pessoas');
call define_tabela('Vrel.Sys_Genero', 'Gênero', 'Pessoas');

-- Users and their types carry rights, so these searches do not edit them.
call define_pesquisa('Cod_TpUsuario', 'Tipo de usuário',
    $$select * from pesquisa_nomes('Tb_TpUsuario', null, @ARGUMENTO)$$);
call define_pesquisa('Cod_User', 'Usuário', 'select * from FN_PROC_Pesquisa_Usuario(@ARGUMENTO)', $$
    select html_titulo(u.Nome, t.Nome) || html_tabela(html_linha('E-mail', u.Email))
    from Tb_Usuario u join Tb_TpUsuario t using (Cod_TpUsuario) where u.Cod_User = @CODIGO_HIDE$$);
call define_sinonimos('Cod_User', 'Cod_UserResponsavel', 'Cod_UserSolicitacao', 'Cod_UserLancamento');

do $do$
declare
    v_detalhe constant text := $$
        select html_titulo(p.Nome, t.Nome)
            || html_tabela(html_linha('CPF/CNPJ', p.CPF) || html_linha('Outro nome', p.Nome_Busca))
        from Db_Pessoa p left join Vrel.Sys_TpPessoa t using (Cod_TpPessoa) where p.Cod_Pessoa = @CODIGO_HIDE$$;
begin
    call define_pesquisa('Cod_Pessoa', 'Pessoa', 'select * from pesquisa_pessoas(@ARGUMENTO, false)', v_detalhe);
    call define_pesquisa('Cod_Cliente', 'Cliente',
        'select * from FN_PROC_Pesquisa_Cliente(@COD_CARTEIRA, @ARGUMENTO)', v_detalhe);
end $do$;

call define_pesquisa('Cod_Pasta', 'Processo', 'select * from pesquisa_pastas(@ARGUMENTO)', $$
    select html_titulo(p.Codigo_Pasta, p.Identificacao)
        || html_tabela(html_linha('Número', p.Nr_Processo) || html_linha('Cliente', c.Nome)
                       || html_linha('Ação', a.Nome) || html_linha('Juízo', j.Nome) || html_linha('Fase', f.Nome)
                       || html_linha('Valor da causa', texto_moeda(p.Vlr_Causa)))
        || html_secao('Descrição', html_paragrafo(p.Descricao))
    from Db_Processo p
    left join Db_Pessoa c on c.Cod_Pessoa = p.Cod_Cliente
    left join Tb_Acao a on a.Cod_Acao = p.Cod_Acao
    left join Tb_Juizo j on j.Cod_Juizo = p.Cod_Juizo
    left join Tb_Fase f on f.Cod_Fase = p.Cod_Fase
    where p.Cod_Pasta = @CODIGO_HIDE$$,
    p_insere => 121, p_edita => 4, p_remove => 67);

call define_muda_pasta('Db_Andamento', 'Andamento', 25, 'call acompanha_andamentos($1, $2)');
call define_muda_pasta('Db_Tarefa', 'Tarefa', 32, 'call acompanha_tarefas($1, $2)');
call define_muda_pasta('Db_OutroNumero', 'Outro número', 56, 'call acompanha_outros_numeros($1, $2)');
