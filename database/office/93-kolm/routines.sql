-- The Kolm module. Its grid rows follow the module's column conventions: Pk_codKolm is the entry, Fk_codRoteiro its
-- script, campo_sum what the footer adds up, COLOR_FONT_HIDE and COLOR_BACKGROUND_HIDE the row's colours; a column
-- whose name holds "HIDE", "PK_", "CAMPO_", "LINK", "INFO", "FORM" or "COD_" is never shown; Fk_codRoteiro is.

-- The finance approvals that wait for the user: those of active entries.
create function FN_KOLM_AvisoUsuario(p_cod_user integer) returns table (Total integer) language sql stable as $$
    select count(*)::integer
    from Db_KolmAprovacao a join Db_Kolm k using (Cod_Kolm)
    where a.Cod_UserAprovador = p_cod_user and a.Dt_Decisao is null and a.Bit_Ativo and k.Bit_Ativo
$$;

-- A new entry of a script with an approver waits for that approver.
create function kolm_pede_aprovacao() returns trigger language plpgsql as $$
begin
    insert into Db_KolmAprovacao (Cod_Kolm, Cod_UserAprovador, Cod_UserCadastro)
    select new.Cod_Kolm, r.Cod_UserAprovador, new.Cod_UserCadastro
    from Tb_RoteiroKolm r where r.Cod_RoteiroKolm = new.Cod_RoteiroKolm and r.Cod_UserAprovador is not null;
    return null;
end $$;
create trigger Db_Kolm_Aprovacao after insert on Db_Kolm for each row execute function kolm_pede_aprovacao();

-- The periods that every tab offers, each with the days it spans today.
create function kolm_periodos()
returns table (Codigo integer, Nome text, Inicio date, Fim date) language sql stable as $$
    values (1, 'Hoje', current_date, current_date),
           (2, 'Esta semana', date_trunc('week', current_date)::date, date_trunc('week', current_date)::date + 6),
           (3, 'Este mês', date_trunc('month', current_date)::date,
            (date_trunc('month', current_date) + interval '1 month - 1 day')::date),
           (4, 'Próximos 30 dias', current_date, current_date + 30),
           (5, 'Mês passado', (date_trunc('month', current_date) - interval '1 month')::date,
            (date_trunc('month', current_date) - interval '1 day')::date),
           (6, 'Este ano', date_trunc('year', current_date)::date,
            (date_trunc('year', current_date) + interval '1 year - 1 day')::date),
           (7, 'Todos', date '1800-01-01', date '2999-12-31')
$$;

create function FN_KOLM_DtPesquisa(p_codigo integer, p_cod_menu integer)
returns table (Codigo integer, Nome text, Inicio date, Fim date) language sql stable as $$
    select p.* from kolm_periodos() p
    where (p_codigo is null or p.Codigo = p_codigo)
      and exists (select from Sys_MenuKolm m where m.Cod_MenuKolm = p_cod_menu and m.Bit_Ativo)
    order by p.Codigo
$$;

-- Column 5 is reserved; 6 and 7 are the default period's days as "dd/mm/yyyy", 8 its name.
create function FN_KOLM_Menu(p_cod_user integer)
returns table (Cod_MenuKolm integer, Nome text, Busca text, Definicao text, Cod_Periodo integer, Reservado text,
               Dt_Inicio text, Dt_Fim text, Nm_Periodo text, Seq integer)
language sql stable as $$
    select m.Cod_MenuKolm, m.Nome, m.Busca, m.Definicao, m.Cod_Periodo, null::text, to_char(p.Inicio, 'DD/MM/YYYY'),
           to_char(p.Fim, 'DD/MM/YYYY'), p.Nome, m.Seq
    from Sys_MenuKolm m left join kolm_periodos() p on p.Codigo = m.Cod_Periodo
    where m.Bit_Ativo
    order by m.Seq
$$;

-- The entries of one side due within the days, or all active entries whose approval waits for the user. The batch
-- routines run over these rows, which is what Mostra_Log_Hide says.
create function kolm_lancamentos(p_cod_user integer, p_inicio date, p_fim date, p_tipo text)
returns table (Pk_codKolm integer, "Fk_codRoteiro" integer, CAMPO_Nm_RoteiroKolm text, Cod_ContaFinGrid integer,
               cod_contafin_hide integer, codigo_DigiLAncamento_Hide text, tipo_origem_hide text,
               COLOR_FONT_HIDE text, COLOR_BACKGROUND_HIDE text, "Vencimento" date, "Roteiro" text,
               "Favorecido" text, "Histórico" text, "Valor" numeric, "Situação" text, campo_sum numeric,
               "Mostra_Log_Hide" boolean)
language sql stable as $$
    select k.Cod_Kolm, k.Cod_RoteiroKolm, r.Nm_RoteiroKolm, null::integer, null::integer, k.Codigo_Digi,
           r.Nm_RoteiroKolm, k.Color_Font, k.Color_BackGround, k.Dt_Vcto, r.Nm_RoteiroKolm, p.Nome,
           coalesce(k.Historico, k.Descricao), k.Vlr_Lcto,
           case when k.Bit_Pago then 'Pago'
                when exists (select from Db_KolmAprovacao a where a.Cod_Kolm = k.Cod_Kolm and a.Bit_Ativo
                             and a.Dt_Decisao is null) then 'Aguardando aprovação'
                when k.Dt_Vcto < current_date then 'Vencido'
                else 'Em aberto' end,
           k.Vlr_Lcto, true
    from Db_Kolm k
    left join Tb_RoteiroKolm r on r.Cod_RoteiroKolm = k.Cod_RoteiroKolm
    left join Db_Pessoa p on p.Cod_Pessoa = k.Cod_Favorecido
    where k.Bit_Ativo
      and case when p_tipo = 'APROVAR'
               then exists (select from Db_KolmAprovacao a where a.Cod_Kolm = k.Cod_Kolm and a.Bit_Ativo
                            and a.Dt_Decisao is null and a.Cod_UserAprovador = p_cod_user)
               else coalesce(r.Tipo, 'PAGAR') = p_tipo
                    and coalesce(k.Dt_Vcto, k.Dt_Lcto, k.Dt_Cadastro::date)
                        between coalesce(p_inicio, date '1800-01-01') and coalesce(p_fim, date '2999-12-31') end
    order by k.Dt_Vcto nulls last, k.Cod_Kolm
$$;

create function FN_KOLM_DadosLancamento(p_cod_user integer, p_cod_kolm integer, p_cod_contafin integer)
returns table (Html text, Cabecalho text) language sql stable as $$
    select html_titulo(coalesce(r.Nm_RoteiroKolm, 'Lançamento') || ' ' || k.Codigo_Digi, p.Nome)
        || html_tabela(html_linha('Valor', texto_moeda(k.Vlr_Lcto))
                       || html_linha('Lançamento', texto_data(k.Dt_Lcto))
                       || html_linha('Vencimento', texto_data(k.Dt_Vcto))
                       || html_linha('Situação', case when k.Bit_Pago then 'Pago' else 'Em aberto' end)
                       || html_linha('Código de barras', k.Codigo_Barras)
                       || html_linha('Cadastro', concat_ws(' - ', texto_data(k.Dt_Cadastro), u.Nome))
                       || html_linha('Alteração', texto_data(k.Dt_Alterado)))
        || coalesce(html_secao('Informações adicionais', html_tabela((
               select string_agg(html_linha(m[1], m[2]), '' order by o)
               from regexp_matches(coalesce(k.Info_Adicional, ''), '<([A-Za-z0-9_]+)>([^<]*)</\1>', 'g')
                    with ordinality as t(m, o)))), '')
        || coalesce(html_secao('Histórico', html_paragrafo(coalesce(k.Historico, k.Descricao))), '')
        || coalesce(html_secao('Aprovação', (
               select string_agg(html_paragrafo(concat_ws(' - ', a2.Nome,
                                     case when a.Dt_Decisao is null then 'aguardando'
                                          when a.Bit_Aprovado then 'aprovado em ' || texto_data(a.Dt_Decisao)
                                          else 'recusado em ' || texto_data(a.Dt_Decisao) end)), '')
               from Db_KolmAprovacao a join Tb_Usuario a2 on a2.Cod_User = a.Cod_UserAprovador
               where a.Cod_Kolm = k.Cod_Kolm and a.Bit_Ativo)), ''),
           null::text
    from Db_Kolm k
    left join Tb_RoteiroKolm r on r.Cod_RoteiroKolm = k.Cod_RoteiroKolm
    left join Db_Pessoa p on p.Cod_Pessoa = k.Cod_Favorecido
    left join Tb_Usuario u on u.Cod_User = k.Cod_UserCadastro
    where k.Cod_Kolm = p_cod_kolm
$$;

-- The scripts whose name holds the words, for the script chooser and the script module. Column 0 and Cod_Roteiro are
-- the script, UTILIZARBUSCA and Campo_Roteiro its name; LBL_ columns are the lines of its card.
create function FN_KOLM_PesquisaRoteiro(p_cod_user integer, p_busca text, p_cod_contafin integer)
returns table (Cod_Roteiro integer, UTILIZARBUSCA text, codigo_Hide integer, Campo_Roteiro text,
               Caption_FontName text, Caption_FontColor text, Caption_FontStyle text, INF_FontName text,
               INF_FontColor text, INF_FontStyle text, "LBL_Roteiro" text, "LBL_Tipo" text, "LBL_Campos" text)
language sql stable as $$
    select r.Cod_RoteiroKolm, r.Nm_RoteiroKolm, r.Cod_RoteiroKolm, r.Nm_RoteiroKolm,
           'Segoe UI', '#2A579A', 'fsBold', 'Segoe UI', '#333333', '',
           r.Nm_RoteiroKolm, case r.Tipo when 'RECEBER' then 'A receber' else 'A pagar' end,
           (select count(*)::text from Tb_RoteiroKolmCampo c where c.Cod_RoteiroKolm = r.Cod_RoteiroKolm)
    from Tb_RoteiroKolm r
    where r.Bit_Ativo and lib.fold(r.Nm_RoteiroKolm) like '%' || lib.fold(coalesce(btrim(p_busca), '')) || '%'
    order by lib.fold(r.Nm_RoteiroKolm)
$$;

-- The fields of an entry of a script: caption, visible, hint, type, column, length, lookup or item statement,
-- validation, current value, current key, line and field code. The entry's values fill them when it is given; an
-- entry without a script of its own, and no chosen script, has the fields that every entry has.
create function FN_KOLM_CamposLancamento(p_cod_user integer, p_cod_roteiro integer, p_cod_kolm integer)
returns table (Legenda text, Visivel boolean, Dica text, Tipo text, Coluna text, Tamanho integer, Consulta text,
               Validacao text, Valor text, Chave integer, Linha integer, Cod_Campo integer)
language sql stable as $$
    with k as (select to_jsonb(k) j, k.Info_Adicional, k.Cod_Favorecido, p.Nome Favorecido
               from Db_Kolm k left join Db_Pessoa p on p.Cod_Pessoa = k.Cod_Favorecido
               where k.Cod_Kolm = p_cod_kolm),
    roteiro as (select coalesce(p_cod_roteiro, (select Cod_RoteiroKolm from Db_Kolm where Cod_Kolm = p_cod_kolm)) c),
    campos as (
        select c.Seq, c.Legenda, c.Dica, c.Tipo, c.Coluna, c.Tamanho, c.Consulta, c.Validacao, c.Linha, c.Cod_Campo
        from Tb_RoteiroKolmCampo c, roteiro r where c.Cod_RoteiroKolm = r.c
        union all
        select d.* from (values
            (1, 'Histórico', null::text, 'STRING', 'Historico', 200, null::text, null::text, 1, null::integer),
            (2, 'Valor', null, 'MONEY', 'Vlr_Lcto', null, null,
             'select coalesce(@VALOR_CAMPO::numeric, 0) > 0, ''Informe o valor do lançamento.''', 2, null),
            (3, 'Vencimento', null, 'DATE', 'Dt_Vcto', null, null, null, 2, null)) d
        where (select c from roteiro) is null)
    select c.Legenda, true, c.Dica, c.Tipo, c.Coluna, c.Tamanho,
           case when upper(c.Tipo) not in ('TITULO', 'SHAPE') then c.Consulta end,
           -- A check box's column 7 is its state, never a statement.
           case when upper(c.Tipo) = 'CHECKBOX' then coalesce(k.j ->> lower(c.Coluna), 'false') else c.Validacao end,
           case when upper(c.Tipo) in ('TITULO', 'SHAPE') then c.Consulta
                when upper(c.Coluna) = 'COD_FAVORECIDO' then k.Favorecido
                when c.Coluna ilike 'InfoAdicional\_%'
                    then substring(k.Info_Adicional from '<' || substr(c.Coluna, 15) || '>([^<]*)</')
                when upper(c.Tipo) = 'CHECKBOX' then null
                when upper(c.Tipo) = 'MONEY' then texto_moeda((k.j ->> lower(c.Coluna))::numeric)
                when upper(c.Tipo) = 'DATE' then to_char((k.j ->> lower(c.Coluna))::date, 'DD/MM/YYYY')
                else k.j ->> lower(c.Coluna) end,
           case when upper(c.Tipo) in ('FORM_BUSCA', 'COMBO_SQL') then (k.j ->> lower(c.Coluna))::integer
                when upper(c.Tipo) in ('TITULO', 'SHAPE') then c.Tamanho end,
           c.Linha, c.Cod_Campo
    from campos c left join k on true
    order by c.Seq
$$;

-- The entries to pay or receive whose history, payee, script or slip holds the words: the search of the selection
-- dialog in "PAGRECKOLM" mode. Cod_Kolm_Hide is the entry that its edit command opens.
create function FN_KOLM_PesquisaPagRec(p_cod_user integer, p_argumento text)
returns table (Cod_Kolm_Hide integer, Fk_codRoteiro integer, UTILIZARBUSCA text, "Vencimento" date, "Roteiro" text,
               "Favorecido" text, "Histórico" text, "Valor" numeric)
language sql stable as $$
    select k.Cod_Kolm, k.Cod_RoteiroKolm,
           concat_ws(' - ', k.Codigo_Digi, coalesce(k.Historico, k.Descricao), texto_moeda(k.Vlr_Lcto)), k.Dt_Vcto,
           r.Nm_RoteiroKolm, p.Nome, coalesce(k.Historico, k.Descricao), k.Vlr_Lcto
    from Db_Kolm k
    left join Tb_RoteiroKolm r on r.Cod_RoteiroKolm = k.Cod_RoteiroKolm
    left join Db_Pessoa p on p.Cod_Pessoa = k.Cod_Favorecido
    where k.Bit_Ativo
      and lib.fold(concat_ws(' ', k.Codigo_Digi, k.Historico, k.Descricao, p.Nome, r.Nm_RoteiroKolm, k.Codigo_Barras))
          like '%' || lib.fold(coalesce(btrim(p_argumento), '')) || '%'
    order by k.Dt_Vcto nulls last, k.Cod_Kolm
    limit 500
$$;
