-- The Kolm module's demo: scripts for rent, court fees and suppliers, and entries of each around today. The supplier
-- script names Helena as its approver, so its new entries wait for her.
insert into Tb_RoteiroKolm (Cod_RoteiroKolm, Nm_RoteiroKolm, Tipo, Descricao, Cod_UserAprovador, Cod_UserCadastro)
values
    (1, 'Aluguel do escritório', 'PAGAR', 'Aluguel mensal da sede, pago por boleto da administradora.', null, 1),
    (2, 'Custas judiciais', 'PAGAR', 'Guias de custas e taxas judiciárias dos processos.', null, 1),
    (3, 'Fornecedores', 'PAGAR', 'Notas fiscais de fornecedores; cada conta passa pela aprovação da sócia.', 1, 1),
    (4, 'Honorários a receber', 'RECEBER', 'Parcelas de honorários contratuais dos clientes.', null, 1);

insert into Tb_RoteiroKolmCampo (Cod_RoteiroKolm, Seq, Legenda, Dica, Coluna, Tipo, Tamanho, Consulta, Validacao,
                                 Linha)
select c.r, c.seq, c.legenda, c.dica, c.coluna, c.tipo, c.tamanho,
       case c.consulta when 'pessoa' then $q$select p.Nome as UTILIZARBUSCA, p.Cod_Pessoa as CODIGO_HIDE from Db_Pessoa p
                  where p.Bit_Ativo and lib.fold(p.Nome) like '%' || lib.fold(@ARGUMENTO::text) || '%'
                  order by p.Nome limit 50$q$ else c.consulta end,
       case c.validacao
           when 'valor' then $q$select coalesce(@VALOR_CAMPO::numeric, 0) > 0, 'Informe o valor do lançamento.'$q$
           when 'data' then $q$select @VALOR_CAMPO::date is not null, 'Informe a data de vencimento.'$q$ end,
       c.linha
from (values
    (1, 1, 'Aluguel', null, null, 'TITULO', 12, '#2A579A', null, 1),
    (1, 2, 'Administradora', 'Quem emite o boleto', 'Cod_Favorecido', 'COMBO_SQL', null, 'pessoa', null, 2),
    (1, 3, 'Competência', 'Mês e ano do aluguel', 'InfoAdicional_Competencia', 'STRING', 7, null, null, 2),
    (1, 4, 'Linha digitável', 'Cole a linha do boleto', 'Codigo_Barras', 'CODIGOBARRA', 60, null, null, 3),
    (1, 5, 'Valor', null, 'Vlr_Lcto', 'MONEY', null, null, 'valor', 4),
    (1, 6, 'Vencimento', null, 'Dt_Vcto', 'DATE', null, null, 'data', 4),
    (1, 7, 'Pago', null, 'Bit_Pago', 'CHECKBOX', null, null, null, 5),
    (2, 1, 'Processo', 'Número do processo', 'InfoAdicional_Processo', 'STRING', 25, null, null, 1),
    (2, 2, 'Guia', null, 'InfoAdicional_Guia', 'COMBOBOX', null,
     $q$select 0, v, v from (values ('Custas iniciais'), ('Preparo de recurso'), ('Diligência do oficial'),
                             ('Taxa de desarquivamento')) g(v)$q$, null, 1),
    (2, 3, 'Código de barras', 'Cole a linha da guia', 'Codigo_Barras', 'CODIGOBARRA', 60, null, null, 2),
    (2, 4, 'Valor', null, 'Vlr_Lcto', 'MONEY', null, null, 'valor', 3),
    (2, 5, 'Vencimento', null, 'Dt_Vcto', 'DATE', null, null, 'data', 3),
    (2, 6, 'Histórico', null, 'Historico', 'MEMO', 500, null, null, 4),
    (3, 1, 'Fornecedor', null, 'Cod_Favorecido', 'COMBO_SQL', null, 'pessoa', null, 1),
    (3, 2, 'Nota fiscal', null, 'InfoAdicional_NotaFiscal', 'STRING', 20, null, null, 1),
    (3, 3, 'Linha digitável', 'Cole a linha do boleto', 'Codigo_Barras', 'CODIGOBARRA', 60, null, null, 2),
    (3, 4, 'Valor', null, 'Vlr_Lcto', 'MONEY', null, null, 'valor', 3),
    (3, 5, 'Vencimento', null, 'Dt_Vcto', 'DATE', null, null, 'data', 3),
    (3, 6, 'Histórico', null, 'Historico', 'MEMO', 500, null, null, 4),
    (3, 7, 'Pago', null, 'Bit_Pago', 'CHECKBOX', null, null, null, 5),
    (4, 1, 'Cliente', null, 'Cod_Favorecido', 'COMBO_SQL', null, 'pessoa', null, 1),
    (4, 2, 'Parcela', null, 'InfoAdicional_Parcela', 'STRING', 10, null, null, 1),
    (4, 3, 'Valor', null, 'Vlr_Lcto', 'MONEY', null, null, 'valor', 2),
    (4, 4, 'Vencimento', null, 'Dt_Vcto', 'DATE', null, null, 'data', 2),
    (4, 5, 'Recebido', null, 'Bit_Pago', 'CHECKBOX', null, null, null, 3)
) c(r, seq, legenda, dica, coluna, tipo, tamanho, consulta, validacao, linha);

-- Rent and fees every month, court fees of the cases and a few supplier bills, some paid already.
insert into Db_Kolm (Cod_Pasta, Cod_RoteiroKolm, Descricao, Historico, Dt_Lcto, Dt_Vcto, Vlr_Lcto, Cod_Favorecido,
                     Codigo_Barras, Bit_Pago, Info_Adicional, Cod_UserCadastro, Cod_UserSolicitacao, Dt_Cadastro)
select null, 1, 'Aluguel ' || to_char(m.dia, 'MM/YYYY'), 'Aluguel da sede, ' || to_char(m.dia, 'MM/YYYY'), m.dia - 10,
       m.dia, 8750.00, 3, null, m.dia < current_date, '<Competencia>' || to_char(m.dia, 'MM/YYYY') || '</Competencia>',
       1, 1, m.dia - 10
from (select (date_trunc('month', current_date) + make_interval(months => i) + interval '4 days')::date dia
      from generate_series(-3, 1) i) m;

insert into Db_Kolm (Cod_Pasta, Cod_RoteiroKolm, Descricao, Historico, Dt_Lcto, Dt_Vcto, Vlr_Lcto, Bit_Pago,
                     Info_Adicional, Cod_UserCadastro, Cod_UserSolicitacao, Dt_Cadastro)
select p.Cod_Pasta, 2, g.guia || ' - pasta ' || p.Codigo_Pasta, g.guia || ' do processo da pasta ' || p.Codigo_Pasta,
       current_date - 20 + p.Cod_Pasta, current_date - 15 + 2 * p.Cod_Pasta, g.valor + p.Cod_Pasta * 7.35,
       p.Cod_Pasta % 3 = 0,
       '<Processo>' || p.Codigo_Pasta || '</Processo><Guia>' || g.guia || '</Guia>', 7, 7,
       current_date - 20 + p.Cod_Pasta
from Db_Processo p
join (values (0, 'Custas iniciais', 312.40), (1, 'Preparo de recurso', 1480.06), (2, 'Diligência do oficial', 96.50))
    g(n, guia, valor) on g.n = p.Cod_Pasta % 3
where p.Cod_Pasta between 2 and 10;

insert into Db_Kolm (Cod_RoteiroKolm, Descricao, Historico, Dt_Lcto, Dt_Vcto, Vlr_Lcto, Cod_Favorecido, Bit_Pago,
                     Info_Adicional, Cod_UserCadastro, Cod_UserSolicitacao, Dt_Cadastro)
select 3, f.historico, f.historico, current_date - f.dias, current_date - f.dias + 30, f.valor, f.pessoa,
       f.pago, '<NotaFiscal>' || f.nota || '</NotaFiscal>', 8, 8, current_date - f.dias
from (values ('Papel e toner do trimestre', 40, 1286.90, 4, true, '000.481'),
             ('Manutenção dos computadores', 12, 2400.00, 6, false, '001.127'),
             ('Assinatura de periódicos jurídicos', 5, 389.75, 1, false, '77.902')) f(historico, dias, valor, pessoa,
                                                                                     pago, nota);

insert into Db_Kolm (Cod_RoteiroKolm, Descricao, Historico, Dt_Lcto, Dt_Vcto, Vlr_Lcto, Cod_Favorecido,
                     Info_Adicional, Cod_UserCadastro, Cod_UserSolicitacao, Dt_Cadastro)
select 4, 'Honorários parcela ' || i || '/6', 'Honorários contratuais, parcela ' || i || ' de 6', current_date - 60,
       (date_trunc('month', current_date) + make_interval(months => i - 3) + interval '9 days')::date, 4500.00, 2,
       '<Parcela>' || i || '/6</Parcela>', 1, 1, current_date - 60
from generate_series(1, 6) i;

-- The rents of the last three months keep their payment receipts, of database/samples/docdigitais.
insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Nome_Original, Caminho, Cod_UserCadastro, Dt_Cadastro)
select 'Db_Kolm', k.Cod_Kolm, 10, c.nome, c.nome, 1, k.Dt_Vcto
from (values (1, 'Comprovante_Aluguel_1.pdf'), (2, 'Comprovante_Aluguel_2.pdf'), (3, 'Comprovante_Aluguel_3.pdf'))
    c(meses, nome)
join Db_Kolm k on k.Cod_RoteiroKolm = 1
    and k.Dt_Vcto = (date_trunc('month', current_date) - make_interval(months => c.meses) + interval '4 days')::date;

update Db_Kolm k set Cod_Arquivo = a.Cod_Arquivo
from Db_Arquivo a where a.TabelaOrigem = 'Db_Kolm' and a.CodigoOrigem = k.Cod_Kolm;

-- The paid supplier bill was approved; the others wait.
update Db_KolmAprovacao a set Dt_Decisao = k.Dt_Lcto + 1, Bit_Aprovado = true
from Db_Kolm k where k.Cod_Kolm = a.Cod_Kolm and k.Bit_Pago;
