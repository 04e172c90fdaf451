-- The reports that every office gets. Their rows come from the functions of routines.sql.
insert into Sys_ZUnt_report (cod_report, Nome, Grupo, Descricao, funcao, funcaoDados, Ordem) values
    (1, 'Tarefas em aberto por responsável', 'Tarefas',
     'As tarefas pendentes do escritório, agrupadas por responsável e por situação. As vencidas aparecem em '
     || 'vermelho, e as suas em negrito azul.',
     'FN_ZUNT_TarefasAbertas(@COD_USER)', 'FN_TAR_DadosTarefa(@PK_COD_TAREFA)', 1),
    (2, 'Depósitos judiciais por banco', 'Financeiro',
     'Os depósitos ativos, agrupados pelo banco que os guarda, com o saldo de cada um.',
     'FN_ZUNT_DepositosPorBanco(@COD_USER)', 'FN_Proc_DadosDeposito(@PK_COD_DEPOSITO)', 2),
    (3, 'Andamentos por mês', 'Processos',
     'Os andamentos dos últimos doze meses, agrupados pelo mês em que ocorreram.',
     'FN_ZUNT_AndamentosPorMes(@COD_USER)', 'FN_Proc_DadosAndamento(@PK_COD_ANDAMENTO)', 3)
on conflict (cod_report) do update
set Nome = excluded.Nome, Grupo = excluded.Grupo, Descricao = excluded.Descricao, funcao = excluded.funcao,
    funcaoDados = excluded.funcaoDados, Ordem = excluded.Ordem;

-- The routines of the tasks report.
insert into Sys_ZUnt_RotinaOpcoes (Cod_RotinaOpcoes, Nome, Cor, Descricao, Fn_Campos, Procedimento, Ordem) values
    (1, 'Lançar andamento de despesa', '#0F7B8A',
     'Lança, na pasta de cada tarefa selecionada, um andamento com a despesa informada e os arquivos anexados. Uma '
     || 'pasta que já tem um andamento do mesmo tipo na mesma data é recusada.',
     'select * from FN_ZUNT_CamposRotina(@COD_ROTINA, @Cod_User)',
     'select * from FN_ZUNT_RotinaAndamentoTarefa(@PK_COD_TAREFA, @DT_ANDAMENTO, @VLR_DESPESA, @COD_TPANDAMENTO, '
     || '@OBSERVACAO, @COD_USER)', 1),
    (2, 'Alterar situação das tarefas', '#7A4FB0',
     'Passa as tarefas selecionadas para a situação escolhida. As que já estão nela são recusadas.',
     'select * from FN_ZUNT_CamposRotina(@COD_ROTINA, @Cod_User)',
     'select * from FN_ZUNT_RotinaSituacaoTarefa(@PK_COD_TAREFA, @COD_STATUS, @COD_USER)', 2)
on conflict (Cod_RotinaOpcoes) do update
set Nome = excluded.Nome, Cor = excluded.Cor, Descricao = excluded.Descricao, Fn_Campos = excluded.Fn_Campos,
    Procedimento = excluded.Procedimento, Ordem = excluded.Ordem;

insert into Tb_ZUnt_RotinaReport (Cod_RotinaOpcoes, cod_report) values (1, 1), (2, 1) on conflict do nothing;

-- The base fields have keys of their own, 1 to 20 here and from 21 in the Kolm scripts, so that an upgrade that finds
-- them takes no key. An office that had them before keeps the keys that they were given then.
insert into Sys_ZUnt_RotinaCampo (Cod_RotinaCampo, Cod_RotinaOpcoes, Ordem, Caption, Parametro, Tipo, Tamanho,
                                  Restricao, Bit_Arquivo, Tabela_Arquivo, Consulta) values
    (1, 1, 1, 'Data do andamento', '@DT_ANDAMENTO', 'DATE', null, 'NOT NULL', true, 'Db_Andamento', null),
    (2, 1, 2, 'Valor da despesa', '@VLR_DESPESA', 'FLOAT', null,
     $$select @VALOR_CAMPO::numeric > 0, 'Informe um valor de despesa maior que zero.'$$, false, null, null),
    (3, 1, 3, 'Grupo do andamento', '@GRUPO', 'COMBOBOX', null, 'NOT NULL', false, null,
     'select 0, Cod_GrupoAndamento, Nome from Tb_GrupoAndamento where Bit_Ativo order by Nome'),
    (4, 1, 4, 'Tipo de andamento', '@COD_TPANDAMENTO', 'COMBO_SQL', null, 'NOT NULL', false, null,
     'select t.Nome as UtilizarBusca, t.Cod_TpAndamento as Codigo_Hide from Tb_TpAndamento t '
     || 'join Tb_GrupoAndamento g using (Cod_GrupoAndamento) '
     || 'where t.Bit_Ativo and g.Nome = @COLUMN_GRUPO and lib.contains(t.Nome, @ARGUMENTO) order by t.Nome'),
    (5, 1, 5, 'Observação', '@OBSERVACAO', 'MEMO', 2000, null, false, null, null),
    (6, 2, 1, 'Nova situação', '@COD_STATUS', 'COMBO_SQL', null, 'NOT NULL', false, null,
     'select Nome as UtilizarBusca, Cod_StatusTarefa as Codigo_Hide from Tb_StatusTarefa '
     || 'where Bit_Ativo and Cod_StatusTarefa <> 9 and lib.contains(Nome, @ARGUMENTO) order by Nome')
on conflict (Cod_RotinaOpcoes, Ordem) do update
set Caption = excluded.Caption, Parametro = excluded.Parametro, Tipo = excluded.Tipo, Tamanho = excluded.Tamanho,
    Restricao = excluded.Restricao, Bit_Arquivo = excluded.Bit_Arquivo, Tabela_Arquivo = excluded.Tabela_Arquivo,
    Consulta = excluded.Consulta;
