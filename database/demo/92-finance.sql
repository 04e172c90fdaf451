-- The finance module's entries: 336 entries over cases 3 to 30 (cases 1 and 2 keep the entries of the case tab's own
-- demo), some settled, some gathered in receipts and batches, a few coloured by hand.
insert into Db_Lancamento (Cod_Pasta, Dt_Lancamento, Cod_TpLancamento, Cod_Cliente, Cod_RoteiroFin, Cod_ModoFin,
                           Cod_NaturezaLancamento, Vlr_Lancamento, Cod_UserLancamento, Descricao, Dt_Baixa,
                           Cod_UserBaixa, Dt_Cadastro, Cod_UserCadastro)
select p.Cod_Pasta, d.dia, t.Cod_TpLancamento, p.Cod_Cliente, r.Cod_RoteiroFin,
       coalesce(r.Cod_ModoFin, case t.Cod_NaturezaLancamento when 4 then 2 when 3 then 3 else 1 end),
       t.Cod_NaturezaLancamento,
       round((40 + (p.Cod_Pasta * 37 + i * 113) % 2400 + ((p.Cod_Pasta + i) % 100) / 100.0)::numeric, 2),
       (array[1, 7, 8])[1 + i % 3], format('%s nº %s da pasta %s.', t.Nome, i, p.Codigo_Pasta),
       case when i % 4 = 0 then d.dia + 5 end, case when i % 4 = 0 then 1 end, d.dia + time '09:00', 1
from Db_Processo p
cross join generate_series(1, 12) i
join Tb_TpLancamento t on t.Cod_TpLancamento = (array[1, 2, 3, 4, 5, 7, 1, 3])[1 + (p.Cod_Pasta + i) % 8]
left join lateral (select * from Tb_RoteiroFin r where r.Cod_TpLancamento = t.Cod_TpLancamento
                   order by r.Bit_Preferido desc limit 1) r on true
cross join lateral (select least(p.Dt_Inicio + 9 * i, current_date - 1) as dia) d
where p.Cod_Pasta between 3 and 30;

insert into Db_Recibo (Cod_Recibo, Cod_TpRecibo, Nr_Recibo, Dt_Recibo, Cod_Cliente, Vlr_Recibo, Descricao)
select 1000 + p.Cod_Pasta, 1, format('R-%s/2025', lpad(p.Cod_Pasta::text, 3, '0')), current_date - p.Cod_Pasta,
       p.Cod_Cliente, 0,
       format('Honorários e reembolsos da pasta %s.', p.Codigo_Pasta)
from Db_Processo p
where p.Cod_Pasta between 3 and 14;

update Db_Lancamento l set Cod_Recibo = 1000 + l.Cod_Pasta
where l.Cod_Pasta between 3 and 14 and l.Cod_ModoFin in (2, 3) and l.Bit_Ativo;
update Db_Recibo r
set Vlr_Recibo = (select coalesce(sum(l.Vlr_Lancamento), 0) from Db_Lancamento l where l.Cod_Recibo = r.Cod_Recibo)
where r.Cod_Recibo > 1000;

insert into Db_LoteFin (Cod_LoteFin, Cod_TpLoteFin, Nm_Lote, Dt_Lote, Dt_Fechamento, Descricao) values
    (1001, 1, 'Custas - outubro', current_date - 60, current_date - 55, 'Custas pagas em outubro.'),
    (1002, 1, 'Custas - novembro', current_date - 30, null, 'Custas a pagar em novembro.'),
    (1003, 3, 'Reembolsos - novembro', current_date - 25, null, 'Reembolsos aos clientes em novembro.');
update Db_Lancamento l
set Cod_LoteFin = case when l.Cod_ModoFin = 3 then 1003 when l.Cod_Pasta % 2 = 0 then 1001 else 1002 end
where l.Cod_Pasta between 15 and 24 and l.Cod_ModoFin in (1, 3) and l.Bit_Ativo;

-- Colours given by hand: the urgent ones in red, those under review on yellow.
update Db_Lancamento l set Color_Font = '#B42318' where l.Cod_Pasta between 3 and 30 and l.Cod_Lancamento % 29 = 0;
update Db_Lancamento l set Color_BackGround = '#FEF7C3' where l.Cod_Pasta between 3 and 30 and l.Cod_Lancamento % 31 = 0;

insert into Db_LogFina (Cod_Lancamento, Acao, Observacao, Dt_Log, Cod_User)
select l.Cod_Lancamento, 'BAIXA', 'Baixa do demonstrativo.', l.Dt_Baixa + time '10:00', 1
from Db_Lancamento l where l.Dt_Baixa is not null and l.Cod_Pasta between 3 and 30;
