-- The finance module. Its menu, its buttons and their forms come from the tables of tables.sql; the rows of its grid
-- follow the module's column conventions:
--
-- * a column whose name holds "HIDE", "PK_", "CAMPO_", "LINK", "INFO" or "FORM" is never shown;
-- * PK_COD_Lancamento is the entry, Pk_COD_Recibo and Pk_COD_LoteFin its receipt and batch, PK_Cod_Pasta its case;
-- * campo_sum is what the footer adds up over the selected rows;
-- * COLOR_FONT_HIDE and COLOR_BACKGROUND_HIDE colour the row (#RRGGBB);
-- * a column whose name holds "NIVEL" and "CAPTION" groups the rows, and the one named alike with "FORM" in place of
--   "CAPTION" holds what follows "from" in the select of the group's detail;
-- * Mostra_Log_Hide must be there for the buttons' commands to run.

create function FN_FINA_MenuFina(p_cod_user integer)
returns table (Cod_MenuFina integer, Nome text, Busca text, Seq integer) language sql stable as $$
    select m.Cod_MenuFina, m.Nome, m.Busca, m.Seq from Sys_MenuFina m where m.Bit_Ativo order by m.Seq
$$;

create function FN_FINA_BotaoMenu(p_cod_user integer, p_cod_menu integer)
returns table (Cod_BotaoMenu integer, Nome text, Cod_MenuFina integer, Menu text, Bit_Ativo boolean, Tabela text,
               Coluna text, Dica text, Ordem_Texto text, Rotina text, Imagem text, Ordem integer)
language sql stable as $$
    select b.Cod_BotaoMenu, b.Nome, b.Cod_MenuFina, m.Nome, b.Bit_Ativo, b.Tabela, b.Coluna, b.Dica, b.Ordem::text,
           b.Rotina, b.Imagem, b.Ordem
    from Sys_BotaoMenuFina b join Sys_MenuFina m using (Cod_MenuFina)
    where b.Bit_Ativo and b.Cod_MenuFina = p_cod_menu
    order by b.Ordem
$$;

-- The keys of a "|"-joined list, in its order, each once. What is no number is left out.
create function fina_chaves(p_lista text) returns integer[] language sql immutable as $$
    select coalesce(array_agg(k order by p), '{}')
    from (select min(p) p, k
          from unnest(string_to_array(coalesce(p_lista, ''), '|')) with ordinality as t(v, p)
          cross join lateral (select btrim(v)::integer k where btrim(v) ~ '^[0-9]{1,9}$') n
          group by k) u
$$;

-- Locks the entries of the list in the order of their keys, whatever the order of the list: two workstations that
-- change the same entries then wait for each other instead of each holding what the other needs.
create function fina_trava(p_lista text) returns void language plpgsql as $$
begin
    perform from Db_Lancamento l where l.Cod_Lancamento = any(fina_chaves(p_lista)) order by l.Cod_Lancamento
    for update;
end $$;

-- The form of a button for the chosen entries; one row "FALHA" with its reason when the command cannot run.
create function FN_FINA_BotaoCampo(p_cod_user integer, p_cod_botao integer, p_lista text)
returns table (Resultado text, Dica text, Legenda text, Coluna text, Tipo text, Tamanho integer, Regra text,
               Linha integer, Valor text, Chave integer, Consulta text, Ordem integer)
language plpgsql stable as $$
declare
    v_chaves integer[] := fina_chaves(p_lista);
    v_quantos integer;
    v_total numeric;
begin
    select count(*), sum(l.Vlr_Lancamento) into v_quantos, v_total
    from Db_Lancamento l where l.Cod_Lancamento = any (v_chaves) and l.Bit_Ativo;
    if v_quantos = 0 then
        return query select 'FALHA', null::text, null::text, null::text, null::text, null::integer, null::text,
                            null::integer, 'Nenhum lançamento ativo entre os selecionados.'::text, null::integer,
                            null::text, 0;
        return;
    end if;
    return query
    select 'OK', null::text, null::text, null::text, 'COMMENT', null::integer, null::text, null::integer,
           format('%s lançamento(s) selecionado(s), somando %s.', v_quantos, texto_moeda(v_total)), null::integer,
           null::text, 0
    union all
    select 'OK', c.Legenda, c.Legenda, c.Coluna, c.Tipo, c.Tamanho, c.Regra, c.Linha,
           case when upper(c.Tipo) = 'DATE' then to_char(current_date, 'DD/MM/YYYY') end, null::integer, c.Consulta,
           c.Ordem
    from Sys_BotaoCampoFina c
    where c.Cod_BotaoMenu = p_cod_botao
    order by 12;
end $$;

-- Settles the entries of the list on a date. An entry that is inactive or settled already stops the whole command,
-- and the message names it; otherwise every entry is settled and logged.
create function FN_FINA_BaixaLancamentos(p_lista text, p_cod_user integer, p_data date, p_observacao text)
returns table (Status text, Log text) language plpgsql as $$
declare
    v_chave integer;
    v_baixa date;
    v_ativo boolean;
    v_log text := '';
begin
    if p_data is null then
        raise exception 'Informe a data da baixa.';
    end if;
    perform fina_trava(p_lista);
    foreach v_chave in array fina_chaves(p_lista) loop
        select l.Dt_Baixa, l.Bit_Ativo into v_baixa, v_ativo from Db_Lancamento l where l.Cod_Lancamento = v_chave
        for update;
        if not found or not v_ativo then
            raise exception 'Lançamento %: não está ativo. Nenhum lançamento foi baixado.', v_chave;
        elsif v_baixa is not null then
            raise exception 'Lançamento %: já foi baixado em %. Nenhum lançamento foi baixado.', v_chave,
                to_char(v_baixa, 'DD/MM/YYYY');
        end if;
        update Db_Lancamento
        set Dt_Baixa = p_data, Cod_UserBaixa = p_cod_user, Dt_Alterado = localtimestamp(0), Cod_UserAlterado = p_cod_user
        where Cod_Lancamento = v_chave;
        insert into Db_LogFina (Cod_Lancamento, Acao, Observacao, Cod_User)
        values (v_chave, 'BAIXA', nullif(btrim(p_observacao, E' \r\n'), ''), p_cod_user);
        v_log := v_log || format(E'Lançamento %s: baixado em %s.\r\n', v_chave, to_char(p_data, 'DD/MM/YYYY'));
    end loop;
    if v_log = '' then
        raise exception 'Nenhum lançamento selecionado.';
    end if;
    return query select 'OKPR', v_log;
end $$;

-- Undoes the settlement of the entries of the list, each of which must be settled.
create function FN_FINA_ReabreLancamentos(p_lista text, p_cod_user integer, p_motivo text)
returns table (Status text, Log text) language plpgsql as $$
declare
    v_chave integer;
    v_baixa date;
    v_log text := '';
begin
    if coalesce(btrim(p_motivo), '') = '' then
        raise exception 'Informe o motivo da reabertura.';
    end if;
    perform fina_trava(p_lista);
    foreach v_chave in array fina_chaves(p_lista) loop
        select l.Dt_Baixa into v_baixa from Db_Lancamento l where l.Cod_Lancamento = v_chave and l.Bit_Ativo
        for update;
        if v_baixa is null then
            raise exception 'Lançamento %: não está baixado. Nenhum lançamento foi reaberto.', v_chave;
        end if;
        update Db_Lancamento
        set Dt_Baixa = null, Cod_UserBaixa = null, Dt_Alterado = localtimestamp(0), Cod_UserAlterado = p_cod_user
        where Cod_Lancamento = v_chave;
        insert into Db_LogFina (Cod_Lancamento, Acao, Observacao, Cod_User)
        values (v_chave, 'REABERTURA', btrim(p_motivo), p_cod_user);
        v_log := v_log || format(E'Lançamento %s: reaberto (baixa de %s desfeita).\r\n', v_chave,
                                 to_char(v_baixa, 'DD/MM/YYYY'));
    end loop;
    if v_log = '' then
        raise exception 'Nenhum lançamento selecionado.';
    end if;
    return query select 'OKPR', v_log;
end $$;

-- Every active entry that the typed text finds, with the columns that the module reads.
create function fina_lancamentos(p_argumento text)
returns table ("Pasta" text, "Data" date, "Tipo" text, "Natureza" text, "Cliente" text, "Descrição" text,
               "Valor" numeric, "Situação" text, "Baixa" date, "PK_COD_Lancamento" integer, "PK_Cod_Pasta" integer,
               "Codigo_Pasta_hide" text, "PK_COD_Natureza" integer, "campo_sum" numeric, "COLOR_FONT_HIDE" text,
               "COLOR_BACKGROUND_HIDE" text, "codigo_DigiLAncamento_Hide" text, "Cod_TpLancamento_Hide" integer,
               "tipo_origemLCTO_hide" text, "LCTO_Assunto_HIDE" text, "LCTO_Descricao_HIDE" text,
               "Mostra_Log_Hide" boolean, "Cod_ModoFin_Hide" integer, "Cod_Recibo_Hide" integer,
               "Cod_LoteFin_Hide" integer)
language sql stable as $$
    select p.Codigo_Pasta, l.Dt_Lancamento, t.Nome, n.Nome, c.Nome, l.Descricao, l.Vlr_Lancamento,
           case when l.Dt_Baixa is null then 'Em aberto' else 'Baixado' end, l.Dt_Baixa, l.Cod_Lancamento,
           l.Cod_Pasta, p.Codigo_Pasta, l.Cod_NaturezaLancamento, l.Vlr_Lancamento, l.Color_Font,
           coalesce(l.Color_BackGround, case when l.Dt_Baixa is not null then '#E2ECDF' end),
           'L' || l.Cod_Lancamento, l.Cod_TpLancamento, t.Nome,
           format('%s - Pasta %s', t.Nome, p.Codigo_Pasta),
           concat_ws(E'\r\n', l.Descricao, 'Valor: ' || texto_moeda(l.Vlr_Lancamento)), true,
           -- An entry saved without a routine is paid or received as its nature is.
           coalesce(l.Cod_ModoFin, case t.Cod_NaturezaLancamento when 4 then 2 when 3 then 3 else 1 end),
           l.Cod_Recibo, l.Cod_LoteFin
    from Db_Lancamento l
    join Db_Processo p on p.Cod_Pasta = l.Cod_Pasta
    join Tb_TpLancamento t on t.Cod_TpLancamento = l.Cod_TpLancamento
    join Tb_NaturezaLancamento n on n.Cod_NaturezaLancamento = t.Cod_NaturezaLancamento
    left join Db_Pessoa c on c.Cod_Pessoa = l.Cod_Cliente
    where l.Bit_Ativo
      and (coalesce(btrim(p_argumento), '') = ''
           or lib.contains(p.Codigo_Pasta, '%' || p_argumento || '%')
           or lib.contains(t.Nome, '%' || p_argumento || '%')
           or lib.contains(c.Nome, '%' || p_argumento || '%')
           or lib.contains(l.Descricao, '%' || p_argumento || '%'))
$$;

-- The entries to pay ("PAGAR") or to receive, billed or reimbursed ("RECEBER"), open ones first, newest first.
create function FN_FINA_BuscaLancamentos(p_argumento text, p_lado text)
returns table ("Pasta" text, "Data" date, "Tipo" text, "Natureza" text, "Cliente" text, "Descrição" text,
               "Valor" numeric, "Situação" text, "Baixa" date, "PK_COD_Lancamento" integer, "PK_Cod_Pasta" integer,
               "Codigo_Pasta_hide" text, "PK_COD_Natureza" integer, "campo_sum" numeric, "COLOR_FONT_HIDE" text,
               "COLOR_BACKGROUND_HIDE" text, "codigo_DigiLAncamento_Hide" text, "Cod_TpLancamento_Hide" integer,
               "tipo_origemLCTO_hide" text, "LCTO_Assunto_HIDE" text, "LCTO_Descricao_HIDE" text,
               "Mostra_Log_Hide" boolean)
language sql stable as $$
    select "Pasta", "Data", "Tipo", "Natureza", "Cliente", "Descrição", "Valor", "Situação", "Baixa",
           "PK_COD_Lancamento", "PK_Cod_Pasta", "Codigo_Pasta_hide", "PK_COD_Natureza", "campo_sum",
           "COLOR_FONT_HIDE", "COLOR_BACKGROUND_HIDE", "codigo_DigiLAncamento_Hide", "Cod_TpLancamento_Hide",
           "tipo_origemLCTO_hide", "LCTO_Assunto_HIDE", "LCTO_Descricao_HIDE", "Mostra_Log_Hide"
    from fina_lancamentos(p_argumento)
    where case upper(p_lado) when 'PAGAR' then "Cod_ModoFin_Hide" = 1 else "Cod_ModoFin_Hide" in (2, 3) end
    order by "Baixa" is not null, "Data" desc, "PK_COD_Lancamento" desc
$$;

-- The entries of receipts, grouped by receipt.
create function FN_FINA_BuscaRecibos(p_argumento text)
returns table ("Nivel_Recibo_Caption" text, "Nivel_Recibo_Form" text, "Pasta" text, "Data" date, "Tipo" text,
               "Cliente" text, "Descrição" text, "Valor" numeric, "Situação" text, "PK_COD_Lancamento" integer,
               "Pk_COD_Recibo" integer, "PK_Cod_Pasta" integer, "Codigo_Pasta_hide" text, "PK_COD_Natureza" integer,
               "campo_sum" numeric, "COLOR_FONT_HIDE" text, "COLOR_BACKGROUND_HIDE" text,
               "codigo_DigiLAncamento_Hide" text, "Codigo_DigiRecibo_Hide" text, "Cod_TpLancamento_Hide" integer,
               "cod_TpRECIBO_hide" integer, "tipo_origemLCTO_hide" text, "tipo_origemRecibo_hide" text,
               "LCTO_Assunto_HIDE" text, "LCTO_Descricao_HIDE" text, "REC_Assunto_HIDE" text,
               "REC_Descricao_HIDE" text, "Mostra_Log_Hide" boolean)
language sql stable as $$
    select format('Recibo %s - %s - %s - %s', r.Nr_Recibo, texto_data(r.Dt_Recibo), coalesce(c.Nome, 'Sem cliente'),
                  texto_moeda(r.Vlr_Recibo)),
           format('FN_FINA_DadosRecibo(%s)', r.Cod_Recibo),
           l."Pasta", l."Data", l."Tipo", l."Cliente", l."Descrição", l."Valor", l."Situação", l."PK_COD_Lancamento",
           r.Cod_Recibo, l."PK_Cod_Pasta", l."Codigo_Pasta_hide", l."PK_COD_Natureza", l."campo_sum",
           l."COLOR_FONT_HIDE", l."COLOR_BACKGROUND_HIDE", l."codigo_DigiLAncamento_Hide", 'R' || r.Cod_Recibo,
           l."Cod_TpLancamento_Hide", r.Cod_TpRecibo, l."tipo_origemLCTO_hide", tr.Nome, l."LCTO_Assunto_HIDE",
           l."LCTO_Descricao_HIDE", format('Recibo %s', r.Nr_Recibo),
           concat_ws(E'\r\n', r.Descricao, 'Valor: ' || texto_moeda(r.Vlr_Recibo)), true
    from fina_lancamentos(p_argumento) l
    join Db_Recibo r on r.Cod_Recibo = l."Cod_Recibo_Hide" and r.Bit_Ativo
    join Tb_TpRecibo tr on tr.Cod_TpRecibo = r.Cod_TpRecibo
    left join Db_Pessoa c on c.Cod_Pessoa = r.Cod_Cliente
    order by r.Dt_Recibo desc, r.Cod_Recibo desc, l."Data", l."PK_COD_Lancamento"
$$;

-- The entries of batches, grouped by batch.
create function FN_FINA_BuscaLotes(p_argumento text)
returns table ("Nivel_Lote_Caption" text, "Nivel_Lote_Form" text, "Pasta" text, "Data" date, "Tipo" text,
               "Cliente" text, "Descrição" text, "Valor" numeric, "Situação" text, "PK_COD_Lancamento" integer,
               "Pk_COD_LoteFin" integer, "PK_Cod_Pasta" integer, "Codigo_Pasta_hide" text, "PK_COD_Natureza" integer,
               "campo_sum" numeric, "COLOR_FONT_HIDE" text, "COLOR_BACKGROUND_HIDE" text,
               "codigo_DigiLAncamento_Hide" text, "Codigo_DigiLote_Hide" text, "Cod_TpLancamento_Hide" integer,
               "cod_TpLotefin_hide" integer, "tipo_origemLCTO_hide" text, "tipo_origemLotefin_hide" text,
               "LCTO_Assunto_HIDE" text, "LCTO_Descricao_HIDE" text, "LOTE_Assunto_HIDE" text,
               "LOTE_Descricao_HIDE" text, "Mostra_Log_Hide" boolean)
language sql stable as $$
    select format('Lote %s - %s - %s', b.Nm_Lote, texto_data(b.Dt_Lote),
                  case when b.Dt_Fechamento is null then 'Aberto' else 'Fechado em ' || texto_data(b.Dt_Fechamento) end),
           format('FN_FINA_DadosLote(%s)', b.Cod_LoteFin),
           l."Pasta", l."Data", l."Tipo", l."Cliente", l."Descrição", l."Valor", l."Situação", l."PK_COD_Lancamento",
           b.Cod_LoteFin, l."PK_Cod_Pasta", l."Codigo_Pasta_hide", l."PK_COD_Natureza", l."campo_sum",
           l."COLOR_FONT_HIDE", l."COLOR_BACKGROUND_HIDE", l."codigo_DigiLAncamento_Hide", 'T' || b.Cod_LoteFin,
           l."Cod_TpLancamento_Hide", b.Cod_TpLoteFin, l."tipo_origemLCTO_hide", tb.Nome, l."LCTO_Assunto_HIDE",
           l."LCTO_Descricao_HIDE", format('Lote %s', b.Nm_Lote), b.Descricao, true
    from fina_lancamentos(p_argumento) l
    join Db_LoteFin b on b.Cod_LoteFin = l."Cod_LoteFin_Hide" and b.Bit_Ativo
    join Tb_TpLoteFin tb on tb.Cod_TpLoteFin = b.Cod_TpLoteFin
    order by b.Dt_Lote desc, b.Cod_LoteFin desc, l."Data", l."PK_COD_Lancamento"
$$;

-- The details of an entry: those of the case's tab, and what the finance module adds.
create function FN_FINA_DadosLancamento(p_cod_lancamento integer)
returns table (Html text, Cabecalho text) language sql stable as $$
    select d.Html
        || html_secao('Financeiro', html_tabela(
               html_linha('Situação', case when l.Dt_Baixa is null then 'Em aberto'
                                           else 'Baixado em ' || texto_data(l.Dt_Baixa) end)
               || html_linha('Recibo', r.Nr_Recibo)
               || html_linha('Lote', b.Nm_Lote)))
        || coalesce(html_secao('Histórico', (
               select string_agg(html_paragrafo(concat_ws(' - ', texto_data(g.Dt_Log), g.Acao, u.Nome, g.Observacao)),
                                 '' order by g.Cod_LogFina)
               from Db_LogFina g left join Tb_Usuario u on u.Cod_User = g.Cod_User
               where g.Cod_Lancamento = l.Cod_Lancamento)), ''),
           d.Cabecalho
    from Db_Lancamento l
    cross join lateral FN_Proc_DadosLancamento(l.Cod_Lancamento) d
    left join Db_Recibo r on r.Cod_Recibo = l.Cod_Recibo
    left join Db_LoteFin b on b.Cod_LoteFin = l.Cod_LoteFin
    where l.Cod_Lancamento = p_cod_lancamento
$$;

create function FN_FINA_DadosRecibo(p_cod_recibo integer)
returns table (Html text, Cabecalho text) language sql stable as $$
    select html_titulo('Recibo ' || r.Nr_Recibo, t.Nome)
        || html_tabela(html_linha('Data', texto_data(r.Dt_Recibo))
                       || html_linha('Cliente', c.Nome)
                       || html_linha('Valor', texto_moeda(r.Vlr_Recibo))
                       || html_linha('Lançamentos', (select count(*)::text from Db_Lancamento l
                                                     where l.Cod_Recibo = r.Cod_Recibo and l.Bit_Ativo))
                       || html_linha('Cadastro', texto_data(r.Dt_Cadastro))
                       || html_linha('Alteração', texto_data(r.Dt_Alterado)))
        || html_secao('Descrição', html_paragrafo(r.Descricao)),
           null::text
    from Db_Recibo r
    join Tb_TpRecibo t using (Cod_TpRecibo)
    left join Db_Pessoa c on c.Cod_Pessoa = r.Cod_Cliente
    where r.Cod_Recibo = p_cod_recibo
$$;

create function FN_FINA_DadosLote(p_cod_lotefin integer)
returns table (Html text, Cabecalho text) language sql stable as $$
    select html_titulo('Lote ' || b.Nm_Lote, t.Nome)
        || html_tabela(html_linha('Data', texto_data(b.Dt_Lote))
                       || html_linha('Fechamento', texto_data(b.Dt_Fechamento))
                       || html_linha('Total', (select texto_moeda(sum(l.Vlr_Lancamento)) from Db_Lancamento l
                                                where l.Cod_LoteFin = b.Cod_LoteFin and l.Bit_Ativo)))
        || html_secao('Descrição', html_paragrafo(b.Descricao)),
           null::text
    from Db_LoteFin b
    join Tb_TpLoteFin t using (Cod_TpLoteFin)
    where b.Cod_LoteFin = p_cod_lotefin
$$;

-- The edit forms. The first row names the table and its key column; the others follow the columns of the buttons'
-- forms: caption, column, type, length, rule or validation, line, current value, current key, query, search.
create function fina_campo(p_tabela text, p_chave text, p_ordem integer, p_legenda text, p_coluna text, p_tipo text,
                           p_valor text, p_chave_valor integer default null, p_regra text default null,
                           p_tamanho integer default null, p_consulta text default null)
returns table (Tabela text, Coluna_Chave text, Legenda text, Coluna text, Tipo text, Tamanho integer, Regra text,
               Linha integer, Valor text, Chave integer, Consulta text, Cod_Pesquisa integer, Ordem integer)
language sql immutable as $$
    select p_tabela, p_chave, p_legenda, p_coluna, p_tipo, p_tamanho, p_regra, p_ordem, p_valor, p_chave_valor,
           p_consulta, null::integer, p_ordem
$$;

create function Fn_fina_formlancamento(p_cod_user integer, p_cod_lancamento integer)
returns table (Tabela text, Coluna_Chave text, Legenda text, Coluna text, Tipo text, Tamanho integer, Regra text,
               Linha integer, Valor text, Chave integer, Consulta text, Cod_Pesquisa integer, Ordem integer)
language sql stable as $$
    select f.* from Db_Lancamento l cross join lateral (
        select * from fina_campo('Db_Lancamento', 'Cod_Lancamento', 1, 'Data do lançamento', 'Dt_Lancamento', 'DATE',
                                 to_char(l.Dt_Lancamento, 'DD/MM/YYYY'), p_regra => 'NOT NULL')
        union all
        select * from fina_campo('Db_Lancamento', 'Cod_Lancamento', 2, 'Valor', 'Vlr_Lancamento', 'FLOAT',
                                 texto_moeda(l.Vlr_Lancamento))
        union all
        select * from fina_campo('Db_Lancamento', 'Cod_Lancamento', 3, 'Descrição', 'Descricao', 'MEMO', l.Descricao,
                                 p_tamanho => 2000)
    ) f
    where l.Cod_Lancamento = p_cod_lancamento
    order by f.Ordem
$$;

create function Fn_fina_formRecibo(p_cod_user integer, p_cod_recibo integer)
returns table (Tabela text, Coluna_Chave text, Legenda text, Coluna text, Tipo text, Tamanho integer, Regra text,
               Linha integer, Valor text, Chave integer, Consulta text, Cod_Pesquisa integer, Ordem integer)
language sql stable as $$
    select f.* from Db_Recibo r left join Db_Pessoa c on c.Cod_Pessoa = r.Cod_Cliente cross join lateral (
        select * from fina_campo('Db_Recibo', 'Cod_Recibo', 1, 'Número do recibo', 'Nr_Recibo', 'STRING', r.Nr_Recibo,
                                 p_regra => 'NOT NULL', p_tamanho => 20)
        union all
        select * from fina_campo('Db_Recibo', 'Cod_Recibo', 2, 'Data', 'Dt_Recibo', 'DATE',
                                 to_char(r.Dt_Recibo, 'DD/MM/YYYY'), p_regra => 'NOT NULL')
        union all
        select * from fina_campo('Db_Recibo', 'Cod_Recibo', 3, 'Tipo', 'Cod_TpRecibo', 'COMBOBOX', null,
                                 r.Cod_TpRecibo, p_consulta =>
            'select null as Ordem, Cod_TpRecibo, Nome from Tb_TpRecibo where Bit_Ativo order by Nome')
        union all
        select * from fina_campo('Db_Recibo', 'Cod_Recibo', 4, 'Cliente', 'Cod_Cliente', 'COMBO_SQL', c.Nome,
                                 r.Cod_Cliente, p_regra => 'NOT NULL', p_consulta => $q$
            select Cod_Pessoa as Codigo_Hide, Nome as UtilizarBusca from Db_Pessoa
            where Bit_Ativo and Bit_Cliente and lib.contains(Nome, @ARGUMENTO) order by lib.fold(Nome)$q$)
        union all
        select * from fina_campo('Db_Recibo', 'Cod_Recibo', 5, 'Valor', 'Vlr_Recibo', 'FLOAT', texto_moeda(r.Vlr_Recibo))
        union all
        select * from fina_campo('Db_Recibo', 'Cod_Recibo', 6, 'Banco do pagamento', 'InfoAdicional_Banco', 'STRING',
                                 valor_da_tag(r.Info_Adicional, 'Banco'), p_tamanho => 60)
        union all
        select * from fina_campo('Db_Recibo', 'Cod_Recibo', 7, 'Descrição', 'Descricao', 'MEMO', r.Descricao,
                                 p_tamanho => 2000)
    ) f
    where r.Cod_Recibo = p_cod_recibo
    order by f.Ordem
$$;

create function Fn_fina_formLotefin(p_cod_user integer, p_cod_lotefin integer)
returns table (Tabela text, Coluna_Chave text, Legenda text, Coluna text, Tipo text, Tamanho integer, Regra text,
               Linha integer, Valor text, Chave integer, Consulta text, Cod_Pesquisa integer, Ordem integer)
language sql stable as $$
    select f.* from Db_LoteFin b cross join lateral (
        select * from fina_campo('Db_LoteFin', 'Cod_LoteFin', 1, 'Nome do lote', 'Nm_Lote', 'STRING', b.Nm_Lote,
                                 p_regra => 'NOT NULL', p_tamanho => 60)
        union all
        select * from fina_campo('Db_LoteFin', 'Cod_LoteFin', 2, 'Tipo', 'Cod_TpLoteFin', 'COMBOBOX', null,
                                 b.Cod_TpLoteFin, p_consulta =>
            'select null as Ordem, Cod_TpLoteFin, Nome from Tb_TpLoteFin where Bit_Ativo order by Nome')
        union all
        select * from fina_campo('Db_LoteFin', 'Cod_LoteFin', 3, 'Data', 'Dt_Lote', 'DATE',
                                 to_char(b.Dt_Lote, 'DD/MM/YYYY'), p_regra => 'NOT NULL')
        union all
        select * from fina_campo('Db_LoteFin', 'Cod_LoteFin', 4, 'Fechamento', 'Dt_Fechamento', 'DATE',
                                 to_char(b.Dt_Fechamento, 'DD/MM/YYYY'))
        union all
        select * from fina_campo('Db_LoteFin', 'Cod_LoteFin', 5, 'Descrição', 'Descricao', 'MEMO', b.Descricao,
                                 p_tamanho => 2000)
    ) f
    where b.Cod_LoteFin = p_cod_lotefin
    order by f.Ordem
$$;

-- An entry's amount is above zero, and so is a receipt's while entries stand in it, however the row is written: the
-- edit forms do not validate, and the office login writes these tables too. A receipt starts at zero, and its amount
-- may always be the sum of its entries, as that sum is written. An update that leaves an amount as it was passes.
create or replace function recusa_valor_financeiro() returns trigger language plpgsql as $$
begin
    if tg_table_name = 'db_recibo' then
        if new.Vlr_Recibo <= 0 and (tg_op = 'INSERT' or new.Vlr_Recibo is distinct from old.Vlr_Recibo)
           and new.Vlr_Recibo is distinct from (select coalesce(sum(l.Vlr_Lancamento), 0) from Db_Lancamento l
                                                where l.Cod_Recibo = new.Cod_Recibo) then
            perform recusa('O valor do recibo deve ser maior que zero.');
        end if;
    elsif new.Vlr_Lancamento <= 0 and (tg_op = 'INSERT' or new.Vlr_Lancamento is distinct from old.Vlr_Lancamento) then
        perform recusa('O valor do lançamento deve ser maior que zero.');
    end if;
    return new;
end $$;

create trigger recusa_valor_do_recibo before insert or update of Vlr_Recibo on Db_Recibo for each row
execute function recusa_valor_financeiro();

create trigger recusa_valor_do_lancamento before insert or update of Vlr_Lancamento on Db_Lancamento for each row
execute function recusa_valor_financeiro();
