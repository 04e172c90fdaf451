-- The financial-entry tab of the case window, its editor and the fee stopwatch.

-- Hours and minutes of a fee, from its tag <Hora:Min>; null without one. The client writes the fee's tags after
-- those of the fields, whose values may hold such text: the last tag is the fee's.
create function horas_do_honorario(p_info text) returns integer[] language sql immutable
return (select array[m[1]::integer, m[2]::integer]
        from regexp_match(p_info, '^.*<Hora:Min>\s*(\d+)\s*:\s*(\d+)\s*</Hora:Min>', 'i') m);

-- The hourly value of a fee as its last tag <Valor Hora> shows it, "R$ 1.234,56"; null when it does not read.
create function valor_hora_do_honorario(p_info text) returns numeric language sql immutable
return (select replace(replace(m[1], '.', ''), ',', '.')::numeric
        from regexp_match(p_info, '^.*<Valor Hora>\s*(?:R\$)?\s*([0-9.]+(?:,[0-9]+)?)\s*</Valor Hora>', 'i') m);

-- The natures that the case has entries of, with their totals.
create function FN_PROC_GridLancamento_Natureza(p_cod_pasta integer, p_cod_user integer)
returns table (cod_NaturezaLancamento integer, Nome text, Total numeric, Cor text, Cor_Texto text, Badge text)
language sql stable as $$
    select n.Cod_NaturezaLancamento, n.Nome, sum(l.Vlr_Lancamento), n.Cor, n.Cor_Texto, n.Badge
    from Db_Lancamento l
    join Tb_TpLancamento t using (Cod_TpLancamento)
    join Tb_NaturezaLancamento n on n.Cod_NaturezaLancamento = t.Cod_NaturezaLancamento
    where l.Cod_Pasta = p_cod_pasta
    group by n.Cod_NaturezaLancamento
    order by n.Cod_NaturezaLancamento
$$;

-- The entries of one nature, newest first.
create function FN_PROC_GridLancamento_Lancamento(p_cod_pasta integer, p_cod_natureza integer, p_cod_user integer)
returns table (Cod_Lancamento integer, Linha1 text, Vlr_Lancamento numeric, Cor text, Cod_Pasta integer,
               Cod_TpLancamento integer, Linha2 text, Assunto text, Dt_Lancamento date, Cod_NaturezaLancamento integer,
               Linha3 text, Solicitante text, Favorecido text, Descricao text, Codigo_Digi text)
language sql stable as $$
    select l.Cod_Lancamento, texto_moeda(l.Vlr_Lancamento), l.Vlr_Lancamento,
           case when l.Vlr_Lancamento >= 1000 then '#C0392B' else '#1F4E79' end, l.Cod_Pasta,
           l.Cod_TpLancamento, t.Nome, n.Nome || ' - ' || p.Codigo_Pasta, l.Dt_Lancamento, n.Cod_NaturezaLancamento,
           concat_ws(' - ', u.Nome, f.Nome), u.Nome, f.Nome, l.Descricao, 'L' || l.Cod_Lancamento
    from Db_Lancamento l
    join Db_Processo p using (Cod_Pasta)
    join Tb_TpLancamento t using (Cod_TpLancamento)
    join Tb_NaturezaLancamento n on n.Cod_NaturezaLancamento = t.Cod_NaturezaLancamento
    left join Tb_Usuario u on u.Cod_User = l.Cod_UserLancamento
    left join Db_Pessoa f on f.Cod_Pessoa = l.Cod_ParteFin
    where l.Cod_Pasta = p_cod_pasta and n.Cod_NaturezaLancamento = p_cod_natureza
    order by l.Dt_Lancamento desc, l.Cod_Lancamento desc
$$;

create function FN_Proc_DadosLancamento(p_cod_lancamento integer)
returns table (Html text, Cabecalho text) language plpgsql stable as $$
begin
    return query
    select html_titulo(concat_ws(' - ', t.Nome, texto_data(l.Dt_Lancamento)), n.Nome)
        || html_tabela(html_linha('Valor', texto_moeda(l.Vlr_Lancamento))
                       || case when t.Bit_ValorHora then
                              html_linha('Horas', (select format('%s:%s', lpad(h[1]::text, 2, '0'),
                                                                  lpad(h[2]::text, 2, '0'))
                                                   from horas_do_honorario(l.Info_Adicional) h))
                              || html_linha('Valor por hora',
                                            texto_moeda(valor_hora_do_honorario(l.Info_Adicional)))
                          else '' end
                       || html_linha('Cliente', c.Nome)
                       || html_linha('Favorecido', f.Nome)
                       || html_linha('Solicitante', u.Nome)
                       || html_linha('Guia de recolhimento', g.Nome)
                       || html_linha('Código de recolhimento', l.Codigo_Recolhimento)
                       || html_linha('Roteiro', r.Nome)
                       || html_linha('Andamento de origem', concat_ws(' - ', texto_data(a.Dt_Andamento), ta.Nome))
                       || html_linha('Cadastro', texto_data(l.Dt_Cadastro))
                       || html_linha('Alteração', texto_data(l.Dt_Alterado)))
        || coalesce(html_info_adicional('Tb_TpLancamento', l.Cod_TpLancamento, l.Cod_Lancamento), '')
        || html_secao('Descrição', html_paragrafo(l.Descricao)),
           format('select html_cabecalho_processo(%s)', l.Cod_Pasta)
    from Db_Lancamento l
    join Tb_TpLancamento t using (Cod_TpLancamento)
    join Tb_NaturezaLancamento n on n.Cod_NaturezaLancamento = t.Cod_NaturezaLancamento
    left join Db_Pessoa c on c.Cod_Pessoa = l.Cod_Cliente
    left join Db_Pessoa f on f.Cod_Pessoa = l.Cod_ParteFin
    left join Tb_Usuario u on u.Cod_User = l.Cod_UserLancamento
    left join Tb_TpGuiaRecolhimento g using (Cod_TpGuiaRecolhimento)
    left join Tb_RoteiroFin r using (Cod_RoteiroFin)
    left join Db_Andamento a on a.Cod_Andamento = l.Cod_AndamentoCriacao
    left join Tb_TpAndamento ta on ta.Cod_TpAndamento = a.Cod_TpAndamento
    where l.Cod_Lancamento = p_cod_lancamento;
end $$;

-- What an entry of a case starts with, or a stored entry holds. With a type, what depends on the type is that
-- type's: its nature, its hourly flag and value, and for a new entry its amount. The hourly value falls back on the
-- stored requester's own rate.
create function FN_PROC_LancamentoDefaultValue(p_cod_pasta integer, p_cod_lancamento integer,
                                               p_cod_tplancamento integer)
returns table (Cod_Pasta integer, Cod_Cliente integer, Cliente text, Cod_OutroNumero integer, Nr_Processo text,
               Juizo_Processo text, Cod_OutroNumeroCliente integer, Nr_Cliente text, Juizo_Cliente text,
               Cod_TpLancamento integer, TpLancamento text, Dt_Lancamento date, Cod_Carteira integer,
               Cod_ParteFin integer, Favorecido text, Cod_TpGuiaRecolhimento integer, GuiaRecolhimento text,
               Codigo_Recolhimento text, Cod_UserLancamento integer, Solicitante text, Cod_RoteiroFin integer,
               Vlr_Lancamento numeric, Bit_ValorHora boolean, Descricao text, cod_NaturezaLancamento integer,
               NaturezaLancamento text, Natureza text, Cod_TpAndamentoEvento integer, TpAndamentoEvento text,
               Horas integer, Minutos integer, Vlr_Hora numeric)
language sql stable as $$
    select p.Cod_Pasta, coalesce(l.Cod_Cliente, p.Cod_Cliente), c.Nome,
           l.Cod_OutroNumero, np.numero, np.juizo, l.Cod_OutroNumeroCliente, nc.numero, nc.juizo,
           t.Cod_TpLancamento, t.Nome, coalesce(l.Dt_Lancamento, current_date), p.Cod_Carteira,
           l.Cod_ParteFin, f.Nome, l.Cod_TpGuiaRecolhimento, g.Nome, l.Codigo_Recolhimento,
           l.Cod_UserLancamento, s.Nome, l.Cod_RoteiroFin,
           case when l.Cod_Lancamento is not null and l.Cod_TpLancamento = t.Cod_TpLancamento then l.Vlr_Lancamento
                else t.Vlr_Padrao end,
           coalesce(t.Bit_ValorHora, false), l.Descricao, n.Cod_NaturezaLancamento, n.Nome, n.Sigla,
           l.Cod_TpAndamentoEvento, ta.Nome,
           coalesce(h.horas[1], 0), coalesce(h.horas[2], 0),
           coalesce(valor_hora_do_honorario(l.Info_Adicional), t.Vlr_Hora, s.Vlr_TimeSheet)
    from Db_Processo p
    left join Db_Lancamento l on l.Cod_Lancamento = p_cod_lancamento and l.Cod_Pasta = p.Cod_Pasta
    left join Tb_TpLancamento t on t.Cod_TpLancamento = coalesce(p_cod_tplancamento, l.Cod_TpLancamento)
    left join Tb_NaturezaLancamento n on n.Cod_NaturezaLancamento = t.Cod_NaturezaLancamento
    left join Db_Pessoa c on c.Cod_Pessoa = coalesce(l.Cod_Cliente, p.Cod_Cliente)
    left join Db_Pessoa f on f.Cod_Pessoa = l.Cod_ParteFin
    left join Tb_TpGuiaRecolhimento g on g.Cod_TpGuiaRecolhimento = l.Cod_TpGuiaRecolhimento
    left join Tb_Usuario s on s.Cod_User = l.Cod_UserLancamento
    left join Tb_TpAndamento ta on ta.Cod_TpAndamento = l.Cod_TpAndamentoEvento
    left join numeros_do_processo(p.Cod_Pasta) np on np.codigo = l.Cod_OutroNumero
    left join numeros_do_processo(p.Cod_Pasta) nc on nc.codigo = l.Cod_OutroNumeroCliente
    cross join lateral (select horas_do_honorario(l.Info_Adicional)) h (horas)
    where p.Cod_Pasta = p_cod_pasta
      and (p_cod_tplancamento is null or t.Cod_TpLancamento is not null)
$$;

-- The routines of a type, newest first.
create function FN_PROC_Pesquisa_RoteiroFin(p_cod_pasta integer, p_cod_tplancamento integer,
                                            p_cod_lancamento integer)
returns table (pk_cod_RoteiroFin integer, Nome text, Descricao text, Bit_Preferido boolean, Cod_modoFin integer,
               Cod_NaturezaLancamento integer)
language sql stable as $$
    select r.Cod_RoteiroFin, r.Nome, m.Nome, r.Bit_Preferido, r.Cod_ModoFin, r.Cod_NaturezaLancamento
    from Tb_RoteiroFin r join Tb_ModoFin m using (Cod_ModoFin)
    where r.Cod_TpLancamento = p_cod_tplancamento
      and (r.Bit_Ativo or r.Cod_RoteiroFin = (select Cod_RoteiroFin from Db_Lancamento
                                              where Cod_Lancamento = p_cod_lancamento))
    order by r.Cod_RoteiroFin desc
$$;

-- The entry types of the case's portfolio, with their hourly values.
create function FN_PROC_Pesquisa_TpLancamento(p_cod_pasta integer, p_cod_user integer, p_argumento text)
returns table ("Nome" text, "Natureza" text, UtilizarBusca text, Codigo_Hide integer, Vlr_Hora_Hide numeric,
               Bit_ValorHora_Hide boolean)
language sql stable as $$
    select t.Nome, n.Nome, t.Nome, t.Cod_TpLancamento,
           coalesce(t.Vlr_Hora, (select Vlr_TimeSheet from Tb_Usuario where Cod_User = p_cod_user)), t.Bit_ValorHora
    from Tb_TpLancamento t join Tb_NaturezaLancamento n using (Cod_NaturezaLancamento)
    where t.Bit_Ativo and lib.contains(t.Nome, coalesce(p_argumento, ''))
      and serve_carteira(t.Cod_Carteira, (select Cod_Carteira from Db_Processo where Cod_Pasta = p_cod_pasta))
    order by lib.fold(t.Nome), t.Cod_TpLancamento
$$;

create function FN_PROC_Pesquisa_GuiaRecolhimento(p_argumento text)
returns table ("Nome" text, UtilizarBusca text, Codigo_Hide integer) language sql stable as $$
    select * from pesquisa_nomes('Tb_TpGuiaRecolhimento', null, coalesce(p_argumento, ''))
$$;
