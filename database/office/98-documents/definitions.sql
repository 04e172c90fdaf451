-- The kinds of document model that the client knows how to run.
insert into Sys_ModeloRepositorio (Cod_ModeloRepositorio, Nome, Extensoes) values
    (0, 'Documento do Word', 'docx,doc'),
    (1, 'Arquivo PDF', 'pdf'),
    (2, 'Documento do Word (2)', 'docx,doc'),
    (3, 'Guia de depósito judicial', null),
    (4, 'Planilha do Excel', 'xlsx,xls'),
    (5, 'Relatório', null)
on conflict (Cod_ModeloRepositorio) do update set Nome = excluded.Nome, Extensoes = excluded.Extensoes;

-- The model form. A model's data function is run by every user's jobs, so it may only be the call of one function.
call define_formulario(52, 'Tb_Repositorio');
call define_campo(52, 1, 'STRING', 'Título', 'Titulo', true, 120);
call define_campo(52, 1, 'COMBOBOX', 'Tipo de modelo', 'Cod_ModeloRepositorio', true,
    p_consulta => 'select 0, Cod_ModeloRepositorio, Nome from Sys_ModeloRepositorio order by Cod_ModeloRepositorio');
call define_campo(52, 2, 'STRING', 'Subtítulo', 'SubTitulo', p_tamanho => 120);
call define_campo(52, 2, 'COMBOBOX', 'Tipo do arquivo gerado', 'Cod_TpArquivo', true,
    p_consulta => 'select 0, Cod_TpArquivo, Nome from Tb_TpArquivo where Bit_Ativo order by lib.fold(Nome)');
call define_campo(52, 3, 'MEMO', 'Descrição', 'Descricao', p_tamanho => 3);
call define_campo(52, 4, 'COMBOBOX', 'Oferecido para', 'TabelaOrigem',
    p_dica => 'Deixe em branco para oferecer o modelo para qualquer registro.',
    p_consulta => sql_de_itens('Db_Andamento=Andamentos', 'Db_Lancamento=Lançamentos', 'Db_Deposito=Depósitos',
                               'Db_Objeto=Objetos', 'Db_Avaliacao=Avaliações', 'Db_Pessoa=Pessoas',
                               'Db_Tarefa=Tarefas', 'Db_Recibo=Recibos', 'Db_LoteFin=Lotes financeiros'));
call define_campo(52, 5, 'ARQ_BLOB', 'Arquivo do modelo', 'Caminho',
    p_consulta => sql_de_arquivo('repositorio', 'Modelos|*.docx;*.doc;*.xlsx;*.xls;*.pdf'));
call define_campo(52, 6, 'STRING', 'Função de dados', 'Fn_Dados', p_tamanho => 1000,
    p_dica => 'A chamada de uma função do banco, como FN_REPO_RelatorioAndamentos(@COD_ORIGEM, @COD_USER).',
    p_validacao => $$
        select motivo is null, motivo
        from (select case when @COLUMN_COD_MODELOREPOSITORIO::integer = 5
                               and coalesce(btrim(@VALOR_CAMPO::text), '') = ''
                          then 'Informe a função de dados do relatório.'
                          when coalesce(btrim(@VALOR_CAMPO::text), '') <> ''
                               and btrim(@VALOR_CAMPO::text) !~ '^[A-Za-z_][A-Za-z0-9_.]*\s*\([^;]*\)$'
                          then 'A função de dados deve ser a chamada de uma só função, como FN_Exemplo(@COD_ORIGEM).'
                     end) v (motivo)$$);
call define_campo(52, 7, 'STRING', 'Célula inicial (Excel)', 'CampoInicioExcel', p_tamanho => 10,
    p_validacao => $$select coalesce(btrim(@VALOR_CAMPO::text), '') ~* '^([A-Z]{1,3}[1-9][0-9]{0,6})?$',
                            'Informe a célula inicial como A1 ou B12.'$$);
call define_campo(52, 7, 'CHECKBOX', 'Nomes das colunas acima dos dados', 'Bit_nomeColunaExcel');

-- Models are kept in the repository window, so the table browser does not list them.
call define_pesquisa('Tb_Repositorio', 'Repositório', $$
    select r.Titulo as "Título", m.Nome as "Tipo", r.SubTitulo as "Subtítulo", r.Titulo as UtilizarBusca,
           r.Cod_Repositorio as Codigo_Hide
    from Tb_Repositorio r join Sys_ModeloRepositorio m using (Cod_ModeloRepositorio)
    where r.Bit_Ativo and lib.contains(concat_ws(' ', r.Titulo, r.SubTitulo), @ARGUMENTO)
    order by lib.fold(r.Titulo), r.Cod_Repositorio$$,
    p_campos => sql_do_formulario(52), p_tabela => 'Tb_Repositorio', p_coluna => 'Cod_Repositorio',
    p_insere => 124, p_edita => 124, p_remove => 124);
