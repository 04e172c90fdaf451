-- The model repository: its search, the removal of a model, and the data of the demo report models.

-- What the repository window lists. On the scope 'REPOSITORIO' the active models offered for the records of
-- p_tabela, and every one for the batch routines ('ROTINA_ZUNT'), whose rows come from any table; on 'ANDAMENTO', 'LANCAMENTO', 'DEPOSITO', 'OBJETO' and 'PESSOA' the active files of that kind of record of
-- the case p_cod_pasta (its participants' for 'PESSOA'), to link to other records. p_texto filters either by its words.
create function FN_REPO_Pesquisa_Repositorio(p_texto text, p_tabela text, p_escopo text, p_cod_pasta text)
returns table (PK_COD_Tabela integer, PK_COD_MODELOREPOSITORIO integer, PK_CodTpArquivo integer,
               Campo_TpArquivo text, PK_COd_ARQuivo integer, CAMPO_Caminho text, CAMPO_Titulo text,
               CAMPO_SubTITULO text, CAMPO_DESCRICAO text)
language plpgsql stable as $$
declare
    v_escopo text := upper(btrim(coalesce(p_escopo, '')));
    v_pasta integer := nullif(btrim(coalesce(p_cod_pasta, '')), '')::integer;
    v_tabela text;
begin
    if v_escopo = 'REPOSITORIO' then
        return query
            select r.Cod_Repositorio, r.Cod_ModeloRepositorio, r.Cod_TpArquivo, t.Nome, null::integer, r.Caminho,
                   r.Titulo, coalesce(r.SubTitulo, m.Nome), r.Descricao
            from Tb_Repositorio r
            join Sys_ModeloRepositorio m using (Cod_ModeloRepositorio)
            join Tb_TpArquivo t using (Cod_TpArquivo)
            where r.Bit_Ativo
              and (r.TabelaOrigem is null or r.TabelaOrigem = lib.key(p_tabela)
                   or lib.key(p_tabela) = 'ROTINA_ZUNT')
              and lib.contains(concat_ws(' ', r.Titulo, r.SubTitulo, r.Descricao), p_texto)
            order by lib.fold(r.Titulo), r.Cod_Repositorio;
        return;
    end if;

    v_tabela := case v_escopo when 'ANDAMENTO' then 'Db_Andamento' when 'LANCAMENTO' then 'Db_Lancamento'
                              when 'DEPOSITO' then 'Db_Deposito' when 'OBJETO' then 'Db_Objeto'
                              when 'PESSOA' then 'Db_Pessoa' end;
    if v_tabela is null or v_pasta is null then
        return;
    end if;
    return query
        -- A link carries no type of its own (0, filed as "Não informado"); the name still shows the file's.
        select a.Cod_Arquivo, null::integer, 0, t.Nome, a.Cod_Arquivo, a.Caminho,
               coalesce(a.Nome_Original, t.Nome), t.Nome || ' - ' || texto_data(a.Dt_Cadastro), null::text
        from Db_Arquivo a
        join Tb_TpArquivo t using (Cod_TpArquivo)
        where a.Bit_Ativo and a.Caminho is not null and a.TabelaOrigem = v_tabela::citext
          and a.CodigoOrigem in (select Cod_Andamento from Db_Andamento
                                 where v_tabela = 'Db_Andamento' and Cod_Pasta = v_pasta and Bit_Ativo
                                 union all
                                 select Cod_Lancamento from Db_Lancamento
                                 where v_tabela = 'Db_Lancamento' and Cod_Pasta = v_pasta and Bit_Ativo
                                 union all
                                 select Cod_Deposito from Db_Deposito
                                 where v_tabela = 'Db_Deposito' and Cod_Pasta = v_pasta and Bit_Ativo
                                 union all
                                 select Cod_Objeto from Db_Objeto
                                 where v_tabela = 'Db_Objeto' and Cod_Pasta = v_pasta and Bit_Ativo
                                 union all
                                 select Cod_Pessoa from Db_Participante
                                 where v_tabela = 'Db_Pessoa' and Cod_Pasta = v_pasta and Bit_Ativo)
          and lib.contains(concat_ws(' ', a.Nome_Original, t.Nome), p_texto)
        order by a.Dt_Cadastro desc, a.Cod_Arquivo desc;
end $$;

-- Removes a record of a form: marks it removed by the user. The form (Sys_Formulario) names the table; the search that
-- commits to that table names the rule that removing asks. Answers whether it was removed and, when not, why. The
-- module is the caller's; no removal of this database differs by module. A removed model keeps its blob: documents
-- made from it are copies, but files linked from a case are not, and nothing tells the two apart by the blob.
create function PCD_TBPRO_REMOVER(p_cod_modulo integer, p_formulario integer, p_codigo integer, p_cod_user integer)
returns table (Bit_Removido boolean, Mensagem text) language plpgsql as $$
declare
    v_tabela regclass;
    v_regra integer;
    v_removidas integer;
begin
    select f.Tabela::regclass into v_tabela from Sys_Formulario f where f.Cod_Formulario = p_formulario;
    if v_tabela is null then
        return query select false, format('O formulário %s não está cadastrado.', p_formulario);
        return;
    end if;
    select p.Cod_RegraRemove into v_regra
    from Sys_Pesquisa p
    where lower(p.Tabela_Commit) = lower(v_tabela::text)
    order by p.Cod_RegraRemove is null, p.Chave
    limit 1;
    if not pode_manter_tabela(v_regra, p_cod_user) then
        return query select false, r.Mensagem
                     from FN_SYS_RegraValidacao(coalesce(v_regra, 1), p_cod_user,
                                                case when v_regra is null then 3 end) r;
        return;
    end if;
    execute format('update %s set Bit_Ativo = false, Cod_UserRemovido = $2, Dt_Removido = localtimestamp(0) '
                   'where %I = $1 and Bit_Ativo', v_tabela, coluna_chave(v_tabela))
        using p_codigo, p_cod_user;
    get diagnostics v_removidas = row_count;
    if v_removidas > 0 then
        return query select true, null::text;
    else
        return query select false, 'Este registro não existe mais ou já foi removido.';
    end if;
end $$;

-- A report model's pages for progress entries: a portrait page per entry, in the order given, then a landscape page
-- that lists them all. The entries come as the repository window collects them, each key after a vertical bar.
create function FN_REPO_RelatorioAndamentos(p_codigos text, p_cod_user text)
returns table (Html text, Orientacao text) language sql stable as $$
    with entradas as (
        select c.n, a.Dt_Andamento, a.Descricao, t.Nome as Tipo, p.Codigo_Pasta, p.Identificacao
        from unnest(string_to_array(p_codigos, '|')) with ordinality c (codigo, n)
        join Db_Andamento a on a.Cod_Andamento::text = btrim(c.codigo)
        join Db_Processo p using (Cod_Pasta)
        join Tb_TpAndamento t using (Cod_TpAndamento)
        where a.Bit_Ativo
    )
    select Html, Orientacao
    from (select n, '<html><body style="font-family: sans-serif">'
                    || html_titulo(Codigo_Pasta, Identificacao)
                    || html_tabela(html_linha('Data', texto_data(Dt_Andamento)) || html_linha('Tipo', Tipo))
                    || html_secao('Descrição', html_paragrafo(Descricao))
                    || '</body></html>',
                 'poPortrait'
          from entradas
          union all
          select max(n) + 1, '<html><body style="font-family: sans-serif">'
                    || html_titulo('Resumo dos andamentos',
                                   'Emitido por ' || coalesce((select Nome from Tb_Usuario
                                                               where Cod_User::text = btrim(p_cod_user)), ''))
                    || html_tabela(string_agg(html_linha(texto_data(Dt_Andamento) || ' - ' || Tipo,
                                                         Codigo_Pasta || ' ' || coalesce(Descricao, '')), '' order by n))
                    || '</body></html>',
                 'poLandscape'
          from entradas having count(*) > 0) paginas (n, Html, Orientacao)
    order by n
$$;

-- The calculation report of an assessment, as one HTML page: its case, its data and, for each claim, the amount at
-- stake, the estimate of loss and what that estimate puts at risk, with their totals.
create function FN_CALC_RelatorioAvaliacao(p_cod_user integer, p_cod_avaliacao integer) returns text
language plpgsql stable as $$
declare
    v_html text;
begin
    select '<html><body style="font-family: sans-serif">'
        || html_titulo('Relatório de avaliação', concat_ws(' - ', p.Codigo_Pasta, p.Identificacao))
        || html_tabela(html_linha('Tipo', t.Nome)
                       || html_linha('Data', texto_data(a.Dt_Avaliacao))
                       || html_linha('Índice de correção', i.Nome)
                       || html_linha('Situação', case when a.Bit_Aprovacao
                                                      then 'Aprovada por ' || ua.Nome || ' em '
                                                           || texto_data(a.Dt_Aprovacao)
                                                      else 'Aguardando aprovação' end)
                       || html_linha('Valor da avaliação', texto_moeda(valor_da_avaliacao(a.Cod_Avaliacao)))
                       || html_linha('Emitido por', u.Nome))
        || html_secao('Descrição', html_paragrafo(a.Descricao))
        || coalesce((select '<h3>Pedidos</h3><table width="100%" border="1" cellspacing="0" cellpadding="4">'
                         || '<tr><th align="left">Pedido</th><th align="right">Valor</th>'
                         || '<th align="left">Estimativa de perda</th><th align="right">Valor em risco</th></tr>'
                         || string_agg('<tr><td>' || html_escape(tp.Nome) || '</td><td align="right">'
                                       || coalesce(texto_moeda(pe.Vlr_Pedido), '') || '</td><td>'
                                       || coalesce(html_escape(e.Nome), '') || '</td><td align="right">'
                                       || coalesce(texto_moeda(pe.Vlr_Pedido * coalesce(e.Percentual, 0)), '')
                                       || '</td></tr>', '' order by pe.Cod_Pedido)
                         || '<tr><th align="left">Total</th><th align="right">'
                         || texto_moeda(coalesce(sum(pe.Vlr_Pedido), 0)) || '</th><th></th><th align="right">'
                         || texto_moeda(coalesce(sum(pe.Vlr_Pedido * coalesce(e.Percentual, 0)), 0))
                         || '</th></tr></table>'
                     from db_Pedido pe
                     join Tb_TpPedido tp using (Cod_TpPedido)
                     left join Tb_EstimativaPerda e on e.Cod_EstimativaPerda = pe.Cod_EstimativaPerda
                     where pe.Cod_Avaliacao = a.Cod_Avaliacao and pe.Bit_Ativo
                     having count(*) > 0), '')
        || '</body></html>'
    into v_html
    from Db_Avaliacao a
    join Db_Processo p using (Cod_Pasta)
    join Tb_TpAvaliacao t using (Cod_TpAvaliacao)
    left join Vrel.Tb_IndiceCorrecao i on i.Cod_IndiceCorrecao = a.Cod_IndiceCorrecao
    left join Tb_Usuario ua on ua.Cod_User = a.Cod_UserAprovacao
    left join Tb_Usuario u on u.Cod_User = p_cod_user
    where a.Cod_Avaliacao = p_cod_avaliacao and a.Bit_Ativo;
    return v_html;
end $$;

-- A new version for every write of a model's file address, whatever the writer (see Tb_Repositorio).
create function renova_versao_repositorio() returns trigger language plpgsql as $$
begin
    new.Versao_Arquivo := gen_random_uuid();
    return new;
end $$;

create trigger renova_versao_repositorio before update of Caminho on Tb_Repositorio
for each row execute function renova_versao_repositorio();
