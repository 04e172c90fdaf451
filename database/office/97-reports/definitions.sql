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
