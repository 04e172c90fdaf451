-- The tabs of other numbers and of deposits, and their editors.

-- The number types of the case's portfolio whose name contains the text, for the other-number editor.
create function FN_PROC_Pesquisa_TpOutroNumero(p_cod_pasta integer, p_texto text)
returns table ("Nome" text, UtilizarBusca text, CODIGO_HIDE integer, CAMPO_bit_juizo boolean, CAMPO_bit_Link boolean,
               CAMPO_Caption_Descricao text, Campo_Bit_RecebeAndamento boolean)
language sql stable as $$
    select t.Nome, t.Nome, t.Cod_TpOutroNumero, t.Bit_Juizo, t.Bit_Link, t.Caption_Descricao, t.Bit_RecebeAndamento
    from Tb_TpOutroNumero t
    where t.Bit_Ativo and lib.contains(t.Nome, p_texto)
      and serve_carteira(t.Cod_Carteira, (select Cod_Carteira from Db_Processo where Cod_Pasta = p_cod_pasta))
    order by lib.fold(t.Nome)
$$;

-- The case's active other numbers, in the order they were added.
create function FN_PROC_GridOutroNumero(p_cod_pasta integer)
returns table (Seq integer, COD_OutroNumero integer, Numero text, TpNumero text, Juizo text)
language sql stable as $$
    select row_number() over (order by o.Cod_OutroNumero)::integer, o.Cod_OutroNumero, o.Numero, t.Nome, j.Nome
    from Db_OutroNumero o
    join Tb_TpOutroNumero t using (Cod_TpOutroNumero)
    left join Tb_Juizo j on j.Cod_Juizo = o.Cod_Juizo
    where o.Cod_Pasta = p_cod_pasta and o.Bit_Ativo
    order by o.Cod_OutroNumero
$$;

create function FN_PROC_DadosOutroNumero(p_cod_outronumero integer, p_cod_user integer)
returns table (Html text, Cabecalho text) language plpgsql stable as $$
begin
    return query
    select html_titulo(o.Numero, t.Nome)
        || html_tabela(html_linha('Juízo', j.Nome) || html_link_linha('Link', o.Link)
                       || html_linha('Cadastro', texto_data(o.Dt_Cadastro))
                       || html_linha('Alteração', texto_data(o.Dt_Alterado)))
        || coalesce(html_info_adicional('Tb_TpOutroNumero', o.Cod_TpOutroNumero, o.Cod_OutroNumero), ''),
           format('select html_cabecalho_processo(%s)', o.Cod_Pasta)
    from Db_OutroNumero o
    join Tb_TpOutroNumero t using (Cod_TpOutroNumero)
    left join Tb_Juizo j on j.Cod_Juizo = o.Cod_Juizo
    where o.Cod_OutroNumero = p_cod_outronumero;
end $$;

create function html_link_linha(p_rotulo text, p_destino text) returns text language sql immutable
return html_linha_html(p_rotulo, html_link(p_destino, p_destino));

-- A deposit's total: the six components; its withdrawals are not part of it.
create function total_do_deposito(d Db_Deposito) returns numeric language sql immutable
return d.Vlr_Principal + d.Vlr_Juros + d.Vlr_Custas + d.Vlr_Honorarios + d.Vlr_Multa + d.Vlr_Outros;

-- The active deposits of a case, each under one of its numbers: a number that is not the case's, or that was removed,
-- counts as none, so that every deposit is listed.
create function depositos_do_processo(p_cod_pasta integer)
returns table (deposito Db_Deposito, cod_numero integer) language sql stable as $$
    select d, n.Cod_OutroNumero
    from Db_Deposito d
    left join Db_OutroNumero n on n.Cod_OutroNumero = d.Cod_OutroNumeroCliente and n.Cod_Pasta = d.Cod_Pasta
                              and n.Bit_Ativo
    where d.Cod_Pasta = p_cod_pasta and d.Bit_Ativo
$$;

-- The numbers that have deposits, the case's own first.
create function FN_PROC_GridDeposito_Processo(p_cod_pasta integer, p_cod_user integer)
returns table (Cod_Pasta integer, Cod_OutroNumero integer, Cor text, Cor_Texto text, Sigla text, Titulo text,
               Subtitulo text)
language plpgsql stable as $$
begin
    return query
    select p_cod_pasta, n.codigo, case when n.codigo is null then '#0073C6' else '#DCEBF7' end,
           case when n.codigo is null then '#FFFFFF' else '#0073C6' end, upper(left(n.tipo, 1)), n.numero,
           concat_ws(' · ', n.tipo, c.total || case c.total when 1 then ' depósito' else ' depósitos' end,
                     'saldo ' || texto_moeda(c.saldo))
    from (select d.cod_numero as codigo, count(*) as total, sum((d.deposito).Vlr_Saldo) as saldo
          from depositos_do_processo(p_cod_pasta) d group by 1) c
    join numeros_do_processo(p_cod_pasta) n on n.codigo is not distinct from c.codigo
    order by n.codigo nulls first;
end $$;

-- The deposits under one number, null for the case's own, newest first.
create function FN_PROC_GridDeposito_Deposito(p_cod_pasta integer, p_cod_outronumero integer, p_cod_user integer)
returns table (Cod_Deposito integer, Cod_OutroNumero integer, Titulo text, Valor text, Codigo_Digi text,
               Cod_TpDeposito integer, Dt_Deposito date, Vlr_Saldo numeric)
language plpgsql stable as $$
begin
    return query
    select (d.deposito).Cod_Deposito, d.cod_numero,
           concat_ws(' - ', texto_data((d.deposito).Dt_Deposito), t.Nome),
           texto_moeda(total_do_deposito(d.deposito)), 'D' || (d.deposito).Cod_Deposito,
           (d.deposito).Cod_TpDeposito, (d.deposito).Dt_Deposito, (d.deposito).Vlr_Saldo
    from depositos_do_processo(p_cod_pasta) d
    join Tb_TpDeposito t on t.Cod_TpDeposito = (d.deposito).Cod_TpDeposito
    where d.cod_numero is not distinct from p_cod_outronumero
    order by (d.deposito).Dt_Deposito desc nulls last, (d.deposito).Cod_Deposito desc;
end $$;

create function FN_Proc_DadosDeposito(p_cod_deposito integer)
returns table (Html text, Cabecalho text) language plpgsql stable as $$
begin
    return query
    select html_titulo(concat_ws(' - ', t.Nome, texto_data(d.Dt_Deposito)), concat_ws(' - ', n.tipo, n.numero))
        || html_tabela(html_linha('Valor principal', texto_moeda(d.Vlr_Principal))
                       || html_linha('Juros', texto_moeda(d.Vlr_Juros))
                       || html_linha('Custas', texto_moeda(d.Vlr_Custas))
                       || html_linha('Honorários', texto_moeda(d.Vlr_Honorarios))
                       || html_linha('Multa', texto_moeda(d.Vlr_Multa))
                       || html_linha('Outros', texto_moeda(d.Vlr_Outros))
                       || html_linha('Valor do depósito', texto_moeda(total_do_deposito(d)))
                       || html_linha('Levantado pelo cliente', texto_moeda(d.Vlr_Recuperacao))
                       || html_linha('Levantado pela parte contrária', texto_moeda(d.Vlr_Pagamento))
                       || html_linha('Saldo', texto_moeda(d.Vlr_Saldo)))
        || html_secao('Conta', html_tabela(html_linha('ID do depósito', d.Id_Deposito) || html_linha('Banco', b.Nome)
                                           || html_linha('Agência', d.Agencia) || html_linha('Conta', d.Conta)))
        || coalesce(html_info_adicional('Tb_TpDeposito', d.Cod_TpDeposito, d.Cod_Deposito), '')
        || html_secao('Descrição', html_paragrafo(d.Descricao)),
           format('select html_cabecalho_processo(%s)', d.Cod_Pasta)
    from Db_Deposito d
    join Tb_TpDeposito t using (Cod_TpDeposito)
    left join Tb_Banco b on b.Cod_Banco = d.Cod_Banco
    left join numeros_do_processo(d.Cod_Pasta) n on n.codigo = d.Cod_OutroNumeroCliente
    where d.Cod_Deposito = p_cod_deposito;
end $$;

-- After deposits have moved: a number of the case that they left no longer holds them.
create procedure acompanha_depositos(p_codigos integer[], p_cod_pasta integer) language sql as $$
    update Db_Deposito d set Cod_OutroNumeroCliente = null
    from Db_OutroNumero n
    where d.Cod_Deposito = any (p_codigos) and n.Cod_OutroNumero = d.Cod_OutroNumeroCliente
      and n.Cod_Pasta <> p_cod_pasta
$$;
