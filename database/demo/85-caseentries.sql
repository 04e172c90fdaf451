insert into Tb_TpLancamento (Cod_TpLancamento, Nome, Cod_NaturezaLancamento, Bit_ValorHora, Vlr_Hora, Vlr_Padrao)
values
    (1, 'Custas iniciais', 1, false, null, 250.00),
    (2, 'Custas de recurso', 1, false, null, null),
    (3, 'Diligência de oficial de justiça', 2, false, null, 95.50),
    (4, 'Cópias e autenticações', 2, false, null, null),
    (5, 'Reembolso de deslocamento', 3, false, null, null),
    (6, 'Honorários por hora', 4, true, 333.33, null),
    (7, 'Honorários fixos', 4, false, null, 1500.00),
    (8, 'Consultoria por hora', 4, true, null, null)
on conflict do nothing;

insert into Tb_RoteiroFin (Cod_RoteiroFin, Nome, Cod_TpLancamento, Cod_ModoFin, Cod_NaturezaLancamento,
                           Bit_Preferido) values
    (1, 'PAGAR', 1, 1, 1, true),
    (2, 'AGUARDAR EVENTO', 1, 1, 1, false),
    (3, 'PAGAR', 3, 1, 2, true),
    (4, 'REEMBOLSAR', 5, 3, 3, true),
    (5, 'FATURAR', 6, 2, 4, true),
    (6, 'FATURAR', 7, 2, 4, false),
    (7, 'FATURAR NO EVENTO', 7, 2, 4, false)
on conflict do nothing;

insert into Tb_TpGuiaRecolhimento (Cod_TpGuiaRecolhimento, Nome) values
    (1, 'GRU - Guia de Recolhimento da União'),
    (2, 'GARE - Guia de Arrecadação Estadual'),
    (3, 'DJE - Depósito Judicial Eletrônico')
on conflict do nothing;

call define_info_adicional('Tb_TpLancamento', 3, 'STRING', 'Oficial de justiça', 'Oficial', p_tamanho => 80);
call define_info_adicional('Tb_TpLancamento', 6, 'STRING', 'Atividade', 'Atividade', p_tamanho => 120);

insert into FLT_TpArquivo_TpOrigem (Column_Name, Cod_TpOrigem, Cod_TpArquivo, Bit_Default, Bit_Unico)
select 'Cod_TpLancamento', * from (values (1, 19, true, false), (2, 19, true, false), (3, 20, true, false)) filtro;

-- Case 1 has entries of every nature; case 2 has none.
insert into Db_Lancamento (Cod_Pasta, Dt_Lancamento, Cod_TpLancamento, Cod_Cliente, Cod_RoteiroFin, Cod_ModoFin,
                           Cod_NaturezaLancamento, Vlr_Lancamento, Cod_UserLancamento, Cod_ParteFin, Descricao,
                           Cod_TpGuiaRecolhimento, Codigo_Recolhimento, Cod_AndamentoCriacao, Info_Adicional,
                           Dt_Cadastro, Cod_UserCadastro)
select p.Cod_Pasta, least(p.Dt_Inicio + l.dias, current_date), l.tipo, p.Cod_Cliente, l.roteiro, r.Cod_ModoFin,
       t.Cod_NaturezaLancamento, l.valor, l.solicitante, l.favorecido, l.descricao, l.guia, l.codigo,
       (select min(a.Cod_Andamento) from Db_Andamento a where a.Cod_Pasta = p.Cod_Pasta), l.info,
       least(p.Dt_Inicio + l.dias, current_date) + time '11:00', 1
from (values
    (1, 1, 1, 1, 250.00, 7, null::integer, 'Custas iniciais da distribuição.', 1, '18.710-9', null::text),
    (1, 2, 2, 1, 1234567.89, 7, null, 'Preparo do recurso.', 3, null, null),
    (1, 20, 3, 3, 95.50, 8, 7, 'Diligência para citação da ré.', null, null, '<Oficial>José Amaral</Oficial>'),
    (1, 45, 5, 4, 62.40, 9, null, 'Táxi até o fórum para a audiência.', null, null, null),
    (1, 70, 6, 5, 1138.88, 1, null, 'Preparo da audiência de conciliação.', null, null,
     '<Atividade>Audiência</Atividade><Hora:Min>03:25</Hora:Min><Valor Hora>R$ 333,33</Valor Hora>'),
    (1, 90, 7, 6, 1500.00, 1, null, 'Honorários de êxito da primeira fase.', null, null, null),
    (3, 10, 1, 1, 250.00, 7, null, 'Custas iniciais.', 1, '22.104-1', null)
) l (pasta, dias, tipo, roteiro, valor, solicitante, favorecido, descricao, guia, codigo, info)
join Db_Processo p on p.Cod_Pasta = l.pasta
join Tb_TpLancamento t on t.Cod_TpLancamento = l.tipo
join Tb_RoteiroFin r on r.Cod_RoteiroFin = l.roteiro
order by p.Cod_Pasta, l.dias;
