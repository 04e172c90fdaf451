insert into Tb_NaturezaLancamento (Cod_NaturezaLancamento, Nome, Sigla, Cor, Cor_Texto, Badge) values
    (1, 'Custas', 'CUSTA', '#DCEBF7', '#0073C6', 'C'),
    (2, 'Despesas', 'DESPESA', '#FDEBD9', '#B35900', 'D'),
    (3, 'Reembolsos', 'REEMBOLSO', '#E2ECDF', '#18A357', 'R'),
    (4, 'Honorários', 'HONORARIO', '#EDE3F6', '#6A3D9A', 'H')
on conflict do nothing;

insert into Tb_ModoFin (Cod_ModoFin, Nome) values
    (1, 'A pagar'),
    (2, 'A faturar'),
    (3, 'A reembolsar')
on conflict do nothing;

insert into Tb_TpArquivo (Cod_TpArquivo, Nome, Bit_Geral) values
    (19, 'Guia de recolhimento', false),
    (20, 'Nota fiscal', false)
on conflict do nothing;

call define_tabela('Tb_TpGuiaRecolhimento', 'Guia de recolhimento', 'Financeiro');

call define_pesquisa('Cod_TpLancamento', 'Tipo de lançamento',
    'select * from FN_PROC_Pesquisa_TpLancamento(@COD_PASTA, @COD_USER, @ARGUMENTO)', $$
    select html_titulo(t.Nome, n.Nome) || html_tabela(html_linha('Valor padrão', texto_moeda(t.Vlr_Padrao))
                                                      || html_linha('Valor da hora', texto_moeda(t.Vlr_Hora)))
    from Tb_TpLancamento t join Tb_NaturezaLancamento n using (Cod_NaturezaLancamento)
    where t.Cod_TpLancamento = @CODIGO_HIDE$$);
-- The stopwatch offers the fee types that count hours.
call define_pesquisa('Cod_TpLancamento.TimeSheet', 'Tipo de honorário',
    $$select * from FN_PROC_Pesquisa_TpLancamento(@COD_PASTA, @COD_USER, @ARGUMENTO) where Bit_ValorHora_Hide$$);

call define_regra_edicao('Db_Lancamento', 10, 'Este lançamento foi removido e não pode ser alterado.',
    'select from Db_Lancamento where Cod_Lancamento = $1 and not Bit_Ativo');

-- An expense's payee is any person.
call define_sinonimos('Cod_Pessoa', 'Cod_ParteFin');
