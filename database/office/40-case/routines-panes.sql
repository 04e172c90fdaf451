-- The HTML of the case window. It is read at every click, so it is written in plpgsql, which keeps its plans.

create function html_cabecalho_processo(p_cod_pasta integer) returns text language sql stable
return (select html_titulo(e.Nome, concat_ws(' · ', 'Pasta ' || p.Codigo_Pasta, p.Nr_Processo))
        from Db_Processo p, Tb_Escritorio e where p.Cod_Pasta = p_cod_pasta);

-- The statement that the client runs for the header of each printed page.
create function consulta_cabecalho_processo(p_cod_pasta integer) returns text language sql stable
return format('select html_cabecalho_processo(%s)', p_cod_pasta);

create function html_nota(p_texto text) returns text language sql immutable
return html_envolve('<br><span style="color:#666666">', html_escape(p_texto), '</span>');

create function html_partes_processo(p_cod_pasta integer) returns text language plpgsql stable as $$
begin
    return html_tabela((
        select string_agg(html_linha_html(t.Nome, html_link(pessoa.Nome, link_pessoa(pessoa.Nome))), ''
                          order by t.Cod_TpParticipante % 100, parte.Cod_Participante)
        from Db_Participante parte
        join Tb_TpParticipante t using (Cod_TpParticipante)
        join Db_Pessoa pessoa using (Cod_Pessoa)
        where parte.Cod_Pasta = p_cod_pasta and parte.Bit_Ativo));
end $$;

create function html_processos_do_cliente(p_cod_cliente integer, p_exceto integer) returns text
language plpgsql stable as $$
begin
    return html_tabela((
        select string_agg(html_linha_html(p.Codigo_Pasta, html_link(coalesce(p.Identificacao, p.Nr_Processo, 'Abrir'),
                                                                    link_processo(p.Cod_Pasta, 'PnlProcesso'))), '')
        from (select * from Db_Processo where Cod_Cliente = p_cod_cliente and Cod_Pasta <> p_exceto and Bit_Ativo
              order by Dt_Cadastro desc limit 5) p));
end $$;

create function FN_PROC_DadosProcesso(p_cod_pasta integer, p_cod_user integer)
returns table (Html text, QueryHeadPrint text) language plpgsql stable as $$
declare
    p record;
begin
    select * into p from FN_PROC_DadosProcesso_EDICAO(p_cod_pasta, p_cod_user);
    if not found then
        return;
    end if;
    Html := html_titulo(p.Identificacao, concat_ws(' · ', p.Carteira, p.Acao))
        || html_tabela(html_linha_html('Número', html_link(p.Nr_Processo, link_web(p.Link_NrProcesso)))
                       || html_linha('Juízo', p.Juizo) || html_linha('Fase', p.Fase)
                       || html_linha('Assunto', p.Assunto)
                       || html_linha_html('Cliente', html_link(p.Cliente, link_pessoa(p.Cliente)))
                       || html_linha('Valor da causa', texto_moeda(p.Vlr_Causa)))
        || html_secao('Participantes', html_partes_processo(p_cod_pasta))
        || html_secao('Outros processos do cliente', html_processos_do_cliente(p.Cod_Cliente, p_cod_pasta));
    QueryHeadPrint := consulta_cabecalho_processo(p_cod_pasta);
    return next;
end $$;

create function html_proximas_tarefas(p_cod_pasta integer) returns text language plpgsql stable as $$
begin
    return html_tabela((
        select string_agg(html_linha_html(
                   texto_data(t.Dt_Limite),
                   html_link(tipo.Nome, link_processo(p_cod_pasta, 'PnlProcTarefa',
                                                      coalesce(t.Cod_TarefaPai, t.Cod_Tarefa)))
                   || case when t.Dt_Limite < current_date then ' <span style="color:#C42B1C">(vencida)</span>'
                           else '' end
                   || html_nota(u.Nome)), '' order by t.Dt_Limite)
        from (select * from Db_Tarefa where Cod_Pasta = p_cod_pasta and Cod_StatusTarefa = 1 and Bit_Ativo
              order by Dt_Limite limit 5) t
        join Tb_TpTarefa tipo using (Cod_TpTarefa)
        join Tb_Usuario u on u.Cod_User = t.Cod_UserResponsavel));
end $$;

create function html_ultimos_andamentos(p_cod_pasta integer) returns text language plpgsql stable as $$
begin
    return html_tabela((
        select string_agg(html_linha_html(
                   texto_data(a.Dt_Andamento),
                   html_link(tipo.Nome,
                             link_processo(p_cod_pasta, 'PnlProcAndamento', a.Cod_Andamento, a.Cod_OutroNumero))
                   || html_nota(case when length(a.Descricao) > 160 then left(a.Descricao, 159) || '…'
                                     else a.Descricao end)), '' order by a.Dt_Andamento desc, a.Cod_Andamento desc)
        from (select * from Db_Andamento where Cod_Pasta = p_cod_pasta and Bit_Ativo
              order by Dt_Andamento desc, Cod_Andamento desc limit 5) a
        join Tb_TpAndamento tipo using (Cod_TpAndamento)));
end $$;

create function html_outros_numeros(p_cod_pasta integer) returns text language plpgsql stable as $$
begin
    return html_tabela((
        select string_agg(html_linha_html(tipo.Nome, html_link(o.Numero, link_web(o.Link)) || html_nota(j.Nome)), ''
                          order by o.Cod_OutroNumero)
        from Db_OutroNumero o
        join Tb_TpOutroNumero tipo using (Cod_TpOutroNumero)
        left join Tb_Juizo j using (Cod_Juizo)
        where o.Cod_Pasta = p_cod_pasta and o.Bit_Ativo));
end $$;

-- A section that repeats a tab is left out for a user who may not see that tab.
create function PCD_PROC_Resumo_Processo(p_cod_pasta integer, p_cod_user integer)
returns table (Html text, QueryHeadPrint text) language plpgsql stable as $$
declare
    p record;
    v_abas integer[];
begin
    select * into p from FN_PROC_DadosProcesso_EDICAO(p_cod_pasta, p_cod_user);
    if not found then
        return;
    end if;
    v_abas := array(select aba from unnest('{2, 5, 6}'::integer[]) aba where tem_permissao(3, p_cod_user, aba));

    Html := html_titulo(p.Identificacao, concat_ws(' · ', p.Nr_Processo, p.Juizo))
        || html_paragrafo(p.Descricao)
        || html_secao('Próximos prazos', case when 6 = any (v_abas) then html_proximas_tarefas(p_cod_pasta) end)
        || html_secao('Últimos andamentos', case when 5 = any (v_abas) then html_ultimos_andamentos(p_cod_pasta) end)
        || html_secao('Dados gerais', html_tabela(
               html_linha('Ação', p.Acao) || html_linha('Valor da causa', texto_moeda(p.Vlr_Causa))
               || html_linha('Origem', p.Origem) || html_linha('Data do fato', texto_data(p.Dt_Fato))
               || html_linha('Início', texto_data(p.Dt_Inicio))
               || html_linha('Entrada no escritório', texto_data(p.Dt_Entrada))
               || html_linha('Cadastro', texto_data_hora(p.Dt_Cadastro))))
        || html_secao('Outros números', case when 2 = any (v_abas) then html_outros_numeros(p_cod_pasta) end);
    -- The labels' share of a narrow pane would part them from their values in this wide one.
    Html := replace(Html, '<td width="32%"', '<td width="180"');
    QueryHeadPrint := consulta_cabecalho_processo(p_cod_pasta);
    return next;
end $$;
