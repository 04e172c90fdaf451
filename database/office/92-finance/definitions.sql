-- The finance module of every office: its tabs, their commands and the fields those ask for.
insert into Tb_TpRecibo (Cod_TpRecibo, Nome) values
    (1, 'Recibo de honorários'),
    (2, 'Recibo de reembolso'),
    (3, 'Recibo de custas')
on conflict do nothing;

insert into Tb_TpLoteFin (Cod_TpLoteFin, Nome) values
    (1, 'Pagamento de custas'),
    (2, 'Faturamento mensal'),
    (3, 'Reembolso ao cliente')
on conflict do nothing;

insert into Sys_MenuFina (Cod_MenuFina, Nome, Busca, Seq) values
    (1, 'A Pagar', 'FN_FINA_BuscaLancamentos(@argumento, ''PAGAR'')', 1),
    (2, 'A Receber', 'FN_FINA_BuscaLancamentos(@argumento, ''RECEBER'')', 2),
    (3, 'Recibos', 'FN_FINA_BuscaRecibos(@argumento)', 3),
    (4, 'Lotes', 'FN_FINA_BuscaLotes(@argumento)', 4)
on conflict (Cod_MenuFina) do update set Nome = excluded.Nome, Busca = excluded.Busca, Seq = excluded.Seq;

-- Each tab settles and reopens the entries that it lists.
insert into Sys_BotaoMenuFina (Cod_BotaoMenu, Cod_MenuFina, Nome, Tabela, Coluna, Dica, Rotina, Imagem, Ordem)
select m.Cod_MenuFina * 10 + b.n, m.Cod_MenuFina, b.nome, 'Db_Lancamento', 'Cod_Lancamento', b.dica, b.rotina,
       b.imagem, b.n
from Sys_MenuFina m
cross join (values
    (1, 'Baixar', 'Baixa os lançamentos selecionados na data informada',
     'select * from FN_FINA_BaixaLancamentos(@PK_LIST::text, @COD_USER::integer, @Dt_Baixa::date, @Observacao::text)',
     'check'),
    (2, 'Reabrir', 'Desfaz a baixa dos lançamentos selecionados',
     'select * from FN_FINA_ReabreLancamentos(@PK_LIST::text, @COD_USER::integer, @Motivo::text)', 'restore')
) b(n, nome, dica, rotina, imagem)
on conflict (Cod_BotaoMenu) do update
set Nome = excluded.Nome, Tabela = excluded.Tabela, Coluna = excluded.Coluna, Dica = excluded.Dica,
    Rotina = excluded.Rotina, Imagem = excluded.Imagem, Ordem = excluded.Ordem;

delete from Sys_BotaoCampoFina where Cod_BotaoMenu in (select Cod_BotaoMenu from Sys_BotaoMenuFina);
insert into Sys_BotaoCampoFina (Cod_BotaoMenu, Ordem, Legenda, Coluna, Tipo, Tamanho, Regra, Linha)
select b.Cod_BotaoMenu, c.ordem, c.legenda, c.coluna, c.tipo, c.tamanho, c.regra, c.ordem
from Sys_BotaoMenuFina b
join (values
    (1, 1, 'Data da baixa', 'Dt_Baixa', 'DATE', null, 'NOT NULL'),
    (1, 2, 'Observação', 'Observacao', 'MEMO', 500, null),
    (2, 1, 'Motivo da reabertura', 'Motivo', 'STRING', 200, 'NOT NULL')
) c(botao, ordem, legenda, coluna, tipo, tamanho, regra) on c.botao = b.Cod_BotaoMenu % 10;
