-- The details of a task. They are read at every click, so they are written in plpgsql, which keeps its plans.

create function html_situacao_tarefa(t Vrel.Tarefa) returns text language sql stable
return format('<span style="font-weight:600; color:%s">%s</span>', cor_situacao_tarefa(t),
              html_escape(texto_situacao_tarefa(t)));

create function html_link_andamento(p_cod_andamento integer) returns text language plpgsql stable as $$
begin
    return (select html_link(texto_data(a.Dt_Andamento) || ' - ' || t.Nome,
                             link_processo(a.Cod_Pasta, 'PnlProcAndamento', a.Cod_Andamento, a.Cod_OutroNumero))
            from Db_Andamento a join Tb_TpAndamento t using (Cod_TpAndamento)
            where a.Cod_Andamento = p_cod_andamento and a.Bit_Ativo);
end $$;

-- The task p_cod_tarefa, or the subtasks of p_cod_pai, a line each.
create function html_resumo_tarefas(p_cod_tarefa integer, p_cod_pai integer) returns text
language plpgsql stable as $$
begin
    return html_tabela((
        select string_agg(html_linha_html(texto_data(t.Dt_Limite), html_escape(t.Tipo) || ' · '
                                          || html_situacao_tarefa(t) || html_nota(t.Responsavel)),
                          '' order by t.Dt_Limite)
        from Vrel.Tarefa t where t.Bit_Ativo and (t.Cod_Tarefa = p_cod_tarefa or t.Cod_TarefaPai = p_cod_pai)));
end $$;

create function texto_quando_e_quem(p_quando timestamp, p_cod_user integer) returns text language sql stable
return concat_ws(' por ', texto_data_hora(p_quando), (select Nome from Tb_Usuario where Cod_User = p_cod_user));

-- p_html_processo stands between the task's own fields and its history.
create function detalhe_da_tarefa(p_cod_tarefa integer, p_html_processo text)
returns table (Html text, QueryHeadPrint text) language plpgsql stable as $$
begin
    return query
    select html_titulo(t.Tipo, concat_ws(' · ', t.Categoria, case when t.Cod_TarefaPai is not null then 'Subtarefa' end))
        || html_tabela(
               html_linha('Data limite',
                          case when t.Bit_Hora then texto_data_hora(t.Dt_Limite) else texto_data(t.Dt_Limite) end)
               || html_linha_html('Situação', case when t.Bit_Ativo then html_situacao_tarefa(t) else 'Removida' end)
               || html_linha('Responsável', t.Responsavel) || html_linha('Solicitante', t.Solicitante)
               || html_linha('Local', t.Juizo) || html_linha_html('Origem', html_link_andamento(t.Cod_AndamentoOrigem)))
        || html_secao(case t.Cod_StatusTarefa when 8 then 'Justificativa' else 'Descrição' end,
                      html_paragrafo(t.Descricao))
        || case when t.Info_Adicional is null then ''
                else html_info_adicional('Tb_TpTarefa', t.Cod_TpTarefa, t.Cod_Tarefa) end
        || html_secao('Tarefa principal', html_resumo_tarefas(t.Cod_TarefaPai, null))
        || html_secao('Subtarefas', html_resumo_tarefas(null, t.Cod_Tarefa))
        || html_secao('Processo', p_html_processo)
        -- An edit opens a concluded task again and leaves the columns of its conclusion as they were.
        || html_secao('Conclusão', case when not t.Bit_Pendente then html_tabela(
               html_linha('Baixa', texto_quando_e_quem(r.Dt_Baixa, r.Cod_UserBaixa))
               || html_linha_html('Andamento', case when t.Cod_StatusTarefa <> 8
                                                    then html_link_andamento(r.Cod_AndamentoBaixa) end)) end)
        || html_secao('Registro', html_tabela(
               html_linha('Cadastro', texto_quando_e_quem(r.Dt_Cadastro, r.Cod_UserCadastro))
               || html_linha('Alteração', texto_quando_e_quem(r.Dt_Alterado, r.Cod_UserAlterado)))),
        consulta_cabecalho_processo(t.Cod_Pasta)
    from Vrel.Tarefa t join Db_Tarefa r on r.Cod_Tarefa = t.Cod_Tarefa
    where t.Cod_Tarefa = p_cod_tarefa;
end $$;

create function FN_PROC_DadosTarefa(p_cod_tarefa integer) returns table (Html text, QueryHeadPrint text)
language sql stable as $$ select * from detalhe_da_tarefa(p_cod_tarefa, null) $$;

-- The module lists tasks of every case, so its details name the case.
create function FN_TAR_DadosTarefa(p_cod_tarefa integer) returns table (Html text, QueryHeadPrint text)
language sql stable as $$
    select d.*
    from Db_Tarefa t
    join Db_Processo p using (Cod_Pasta)
    cross join detalhe_da_tarefa(p_cod_tarefa, html_tabela(
        html_linha_html('Pasta', html_link(p.Codigo_Pasta, link_processo(p.Cod_Pasta, 'PnlProcesso')))
        || html_linha('Identificação', p.Identificacao) || html_linha('Número', p.Nr_Processo))) d
    where t.Cod_Tarefa = p_cod_tarefa
$$;
