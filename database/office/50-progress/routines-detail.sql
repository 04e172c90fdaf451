-- The details of an entry. They are read at every click, so they are written in plpgsql, which keeps its plans.

-- A record's filled extra fields, as a person reads them. The arguments are those of FN_SYS_InfoAdicionalCampos.
create function infos_adicionais(p_tabela text, p_cod_tipo integer, p_codigo integer)
returns table (nome text, texto text) language plpgsql stable as $$
declare
    c record;
begin
    for c in select * from FN_SYS_InfoAdicionalCampos(p_tabela, p_cod_tipo, p_codigo) i
             where i.Guardado is not null order by i.Ordem loop
        nome := c.Nome;
        texto := c.Valor;
        begin
            -- The items of a combo box that lists no table are in its own query, by position.
            if c.Tipo = 'COMBOBOX' and c.Valor is not distinct from c.Guardado and c.Consulta !~ '@' then
                execute format('select item::text from (%s) itens (codigo, item) where codigo::text = $1', c.Consulta)
                    into texto using c.Guardado;
            -- A search of its own finds its key's row as the editor does: by @CODIGO_HIDE, the other placeholders null.
            elsif c.Tipo in ('COMBO_SQL', 'FORM_BUSCA') and c.Valor is null and c.Codigo is not null then
                execute format('select to_jsonb(q) ->> ''utilizarbusca'' from (%s) q '
                               'where to_jsonb(q) ->> ''codigo_hide'' = $1 limit 1',
                               regexp_replace(regexp_replace(c.Consulta, '@CODIGO_HIDE\M', c.Codigo::text, 'gi'),
                                              '@\w+', 'null', 'g'))
                    into texto using c.Codigo::text;
            end if;
        exception when others then
            texto := null; -- A query that needs more than the key shows the key.
        end;
        -- Some editors store an amount with its currency, as the user saw it.
        texto := case when c.Tipo = 'MONEY' and coalesce(texto, c.Guardado) !~* '^\s*R\$' then 'R$ ' else '' end
              || coalesce(texto, c.Guardado)
              || case c.Tipo when 'PERCENT' then '%' else '' end;
        return next;
    end loop;
end $$;

create function html_info_adicional(p_tabela text, p_cod_tipo integer, p_codigo integer) returns text
language sql stable
return html_secao('Informações adicionais', html_tabela(
    (select string_agg(html_linha(nome, texto), '') from infos_adicionais(p_tabela, p_cod_tipo, p_codigo))));

create function html_protocolo_do_andamento(p_cod_andamento integer) returns text language plpgsql stable as $$
begin
    return html_tabela((
        select html_linha('Número', p.Codigo_Digi) || html_linha('Situação', initcap(p.Status_Protocolo))
            || html_linha('Local', l.Nome) || html_linha('Data', texto_data(p.Dt_Protocolo))
        from Db_Protocolo p left join Tb_LocalProtocolo l using (Cod_LocalProtocolo)
        where p.Cod_Andamento = p_cod_andamento));
end $$;

create function html_tarefas_do_andamento(p_cod_andamento integer) returns text language plpgsql stable as $$
begin
    return html_tabela((
        select string_agg(html_linha_html(
                   case when t.Cod_AndamentoBaixa = p_cod_andamento then 'Concluiu' else 'Deu origem a' end,
                   html_link(tipo.Nome,
                             link_processo(t.Cod_Pasta, 'PnlProcTarefa', coalesce(t.Cod_TarefaPai, t.Cod_Tarefa)))
                   || html_nota('Prazo: ' || texto_data(t.Dt_Limite))), '' order by t.Dt_Limite)
        from Db_Tarefa t join Tb_TpTarefa tipo using (Cod_TpTarefa)
        where (t.Cod_AndamentoOrigem = p_cod_andamento or t.Cod_AndamentoBaixa = p_cod_andamento) and t.Bit_Ativo));
end $$;

create function FN_Proc_DadosAndamento(p_cod_andamento integer)
returns table (Html text, QueryHeadPrint text) language plpgsql stable as $$
begin
    return query
    select html_titulo(t.Nome, concat_ws(' · ', texto_data(a.Dt_Andamento), t.Classe, t.Grupo))
        || html_paragrafo(a.Descricao)
        || case when a.Info_Adicional is null then ''
                else html_info_adicional('Tb_TpAndamento', a.Cod_TpAndamento, a.Cod_Andamento) end
        || html_secao('Protocolo', html_protocolo_do_andamento(a.Cod_Andamento))
        || html_secao('Tarefas', html_tarefas_do_andamento(a.Cod_Andamento))
        || html_secao('Registro', html_tabela(
               html_linha('Número', coalesce(o.Numero, p.Nr_Processo))
               || html_linha('Cadastro', concat_ws(' por ', texto_data_hora(a.Dt_Cadastro), autor.Nome))
               || html_linha('Alteração', concat_ws(' por ', texto_data_hora(a.Dt_Alterado), revisor.Nome)))),
        consulta_cabecalho_processo(a.Cod_Pasta)
    from Db_Andamento a
    join Vrel.TpAndamento t using (Cod_TpAndamento)
    join Db_Processo p on p.Cod_Pasta = a.Cod_Pasta
    left join Db_OutroNumero o on o.Cod_OutroNumero = a.Cod_OutroNumero
    left join Tb_Usuario autor on autor.Cod_User = a.Cod_UserCadastro
    left join Tb_Usuario revisor on revisor.Cod_User = a.Cod_UserAlterado
    where a.Cod_Andamento = p_cod_andamento;
end $$;
