-- The record sheet of a financial entry: a page of HTML, and the entry's digitization number, which the sheet's QR
-- code carries and the registration module reads back ("L" for the finance module, "F" for Kolm).

create function ficha_html(p_titulo text, p_subtitulo text, p_linhas text) returns text language sql immutable as $$
    select '<html><head><meta charset="utf-8"><style>'
        || 'body { font-family: "Segoe UI", sans-serif; font-size: 10pt; margin: 0; }'
        || 'h1 { font-size: 15pt; margin: 0 0 4px 0; } h2 { font-size: 11pt; color: #555; margin: 0 0 14px 0; }'
        || 'table { border-collapse: collapse; width: 100%; } td { padding: 4px 6px; border-bottom: 1px solid #ddd; }'
        || 'td.r { width: 32%; color: #555; }'
        -- The QR code and the identifier are stamped at the top left, beside the title; the court-fee guide lays
        -- the top of the bank's guide over the space below it.
        || 'h1, h2 { margin-left: 150px; }'
        || '</style></head><body>'
        || '<h1>' || html_escape(p_titulo) || '</h1><h2>' || html_escape(coalesce(p_subtitulo, '')) || '</h2>'
        || '<p style="margin-top: 430px"></p><table>' || p_linhas || '</table></body></html>'
$$;

create function ficha_linha(p_rotulo text, p_valor text) returns text language sql immutable as $$
    select '<tr><td class="r">' || html_escape(p_rotulo) || '</td><td>' || html_escape(coalesce(p_valor, '')) || '</td></tr>'
$$;

create function FN_FINA_FichaLCTO(p_cod_lancamento integer, p_user integer)
returns table (Ficha text, Identificador text)
language sql stable as $$
    select ficha_html('Ficha do lançamento ' || l.Codigo_Digi, n.Nome || ' - ' || t.Nome,
                      ficha_linha('Pasta', p.Codigo_Pasta)
                      || ficha_linha('Processo', p.Nr_Processo)
                      || ficha_linha('Cliente', c.Nome)
                      || ficha_linha('Data', texto_data(l.Dt_Lancamento))
                      || ficha_linha('Valor', texto_moeda(l.Vlr_Lancamento))
                      || ficha_linha('Favorecido', f.Nome)
                      || ficha_linha('Guia de recolhimento', g.Nome)
                      || ficha_linha('Código de recolhimento', l.Codigo_Recolhimento)
                      || ficha_linha('Descrição', l.Descricao)
                      || ficha_linha('Emitida em', texto_data_hora(localtimestamp::timestamp(0)))),
           l.Codigo_Digi
    from Db_Lancamento l
    join Db_Processo p using (Cod_Pasta)
    join Tb_TpLancamento t using (Cod_TpLancamento)
    join Tb_NaturezaLancamento n on n.Cod_NaturezaLancamento = l.Cod_NaturezaLancamento
    left join Db_Pessoa c on c.Cod_Pessoa = p.Cod_Cliente
    left join Db_Pessoa f on f.Cod_Pessoa = l.Cod_ParteFin
    left join Tb_TpGuiaRecolhimento g on g.Cod_TpGuiaRecolhimento = l.Cod_TpGuiaRecolhimento
    where l.Cod_Lancamento = p_cod_lancamento and l.Bit_Ativo
$$;

create function FN_KOLM_FichaLCTO(p_cod_kolm integer, p_user integer)
returns table (Ficha text, Identificador text)
language sql stable as $$
    select ficha_html('Ficha do lançamento ' || k.Codigo_Digi, coalesce(r.Nm_RoteiroKolm, 'Kolm'),
                      ficha_linha('Pasta', p.Codigo_Pasta)
                      || ficha_linha('Histórico', k.Historico)
                      || ficha_linha('Descrição', k.Descricao)
                      || ficha_linha('Favorecido', f.Nome)
                      || ficha_linha('Lançamento', texto_data(k.Dt_Lcto))
                      || ficha_linha('Vencimento', texto_data(k.Dt_Vcto))
                      || ficha_linha('Valor', texto_moeda(k.Vlr_Lcto))
                      || ficha_linha('Código de barras', k.Codigo_Barras)
                      || ficha_linha('Pago', case when k.Bit_Pago then 'Sim' else 'Não' end)
                      || ficha_linha('Emitida em', texto_data_hora(localtimestamp::timestamp(0)))),
           k.Codigo_Digi
    from Db_Kolm k
    left join Db_Processo p using (Cod_Pasta)
    left join Tb_RoteiroKolm r using (Cod_RoteiroKolm)
    left join Db_Pessoa f on f.Cod_Pessoa = k.Cod_Favorecido
    where k.Cod_Kolm = p_cod_kolm and k.Bit_Ativo
$$;

-- The data of the court-fee guide of an entry, which the bank's portal issues. Only an active entry of court costs
-- has one. "link" is the portal's form, relative to the portal's address in the installation settings (an absolute
-- address is used as it stands). cpf and cnpj are the client's number, in the field that its digits fit.
create function FN_REPO_DadosFEDTJ(p_cod_lancamento integer, p_user integer)
returns table (Pode boolean, Mensagem text, link text, nome text, rg text, cpf text, cnpj text, nprocesso text,
               unidade text, cep text, endereco text, codigo text, valor numeric)
language sql stable as $$
    with lancamento as (
        select l.*, p.Nr_Processo, p.Cod_Cliente as Cliente_Pasta, j.Nome as Juizo
        from Db_Lancamento l
        join Db_Processo p using (Cod_Pasta)
        left join Tb_Juizo j on j.Cod_Juizo = p.Cod_Juizo
        where l.Cod_Lancamento = p_cod_lancamento and l.Bit_Ativo
    )
    select true, null::text, 'guia.jsp', c.Nome, '',
           case when length(lib.digits(c.CPF)) = 11 then c.CPF else '' end,
           case when length(lib.digits(c.CPF)) = 14 then c.CPF else '' end,
           l.Nr_Processo, l.Juizo, e.CEP,
           concat_ws(', ', e.Endereco, e.Numero, e.Complemento, e.Bairro),
           coalesce(l.Codigo_Recolhimento, ''), l.Vlr_Lancamento
    from lancamento l
    left join Db_Pessoa c on c.Cod_Pessoa = l.Cliente_Pasta
    left join lateral (select * from Db_PessoaEndereco e
                       where e.Cod_Pessoa = l.Cliente_Pasta and e.Bit_Ativo
                       order by e.Cod_PessoaEndereco limit 1) e on true
    where l.Cod_NaturezaLancamento = 1
    union all
    select false, 'A guia de custas só pode ser emitida para um lançamento de custas.', null, null, null, null, null,
           null, null, null, null, null, null
    from lancamento l
    where l.Cod_NaturezaLancamento <> 1
$$;
