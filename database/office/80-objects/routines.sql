-- The object tab and its editor.

create function fn_Proc_GridObjeto(p_cod_pasta integer)
returns table (Cod_Objeto integer, Cod_Pasta integer, TpObjeto text, Descricao text, Bit_Arquivo boolean,
               Cod_TpObjeto integer, Dt_Cadastro timestamp, Caption_Descricao text, Info_Adicional text,
               Bit_Ativo boolean, Codigo_Digi text)
language sql stable as $$
    select o.Cod_Objeto, o.Cod_Pasta, t.Nome, o.Descricao, t.Bit_Arquivo, o.Cod_TpObjeto, o.Dt_Cadastro,
           t.Caption_Descricao, o.Info_Adicional, o.Bit_Ativo, o.Codigo_Digi
    from Db_Objeto o join Tb_TpObjeto t using (Cod_TpObjeto)
    where o.Cod_Pasta = p_cod_pasta and o.Bit_Ativo
    order by o.Cod_Objeto
$$;

create function FN_Proc_DadosObjeto(p_cod_objeto integer) returns table (Html text, Cabecalho text)
language plpgsql stable as $$
begin
    return query
    select html_titulo(t.Nome, p.Codigo_Pasta || ' - ' || p.Identificacao)
        || html_tabela(html_linha(coalesce(nullif(btrim(t.Caption_Descricao), ''), 'Descrição'), o.Descricao)
                       || html_linha('Digitalização', o.Codigo_Digi)
                       || html_linha('Cadastro', texto_data(o.Dt_Cadastro)))
        || html_info_adicional('Tb_TpObjeto', o.Cod_TpObjeto, o.Cod_Objeto),
           null::text
    from Db_Objeto o join Tb_TpObjeto t using (Cod_TpObjeto) join Db_Processo p using (Cod_Pasta)
    where o.Cod_Objeto = p_cod_objeto;
end $$;

create function fn_Proc_Pesquisa_TpObjeto(p_cod_pasta integer, p_cod_user integer, p_argumento text)
returns table ("Nome" text, UtilizarBusca text, Codigo_Hide integer, CAMPO_BIT_ARQUIVO boolean,
               CAMPO_caption_Descricao text)
language sql stable as $$
    select n."Nome", n.UtilizarBusca, n.Codigo_Hide, t.Bit_Arquivo, t.Caption_Descricao
    from pesquisa_nomes('Tb_TpObjeto', (select Cod_Carteira from Db_Processo where Cod_Pasta = p_cod_pasta),
                        p_argumento) n
    join Tb_TpObjeto t on t.Cod_TpObjeto = n.Codigo_Hide
$$;

-- The assessment tab.

-- The share of each claim that is expected to be lost; an assessment without claims is worth what it says.
create function valor_da_avaliacao(p_cod_avaliacao integer) returns numeric language sql stable
return coalesce((select sum(p.Vlr_Pedido * coalesce(e.Percentual, 0))
                 from db_Pedido p left join Tb_EstimativaPerda e using (Cod_EstimativaPerda)
                 where p.Cod_Avaliacao = p_cod_avaliacao and p.Bit_Ativo),
                (select Vlr_Avaliacao from Db_Avaliacao where Cod_Avaliacao = p_cod_avaliacao));

create function FN_PROC_GridAvaliacao(p_cod_pasta integer)
returns table (Cod_Avaliacao integer, Data text, Titulo text, Situacao text, Valor numeric, Cod_TpAvaliacao integer,
               Indice text, Bit_Aprovacao boolean, Cor text, Dt_Aprovacao timestamp, Aprovador text,
               Qtd_Pedido integer, Descricao text, Cod_IndiceCorrecao integer, Cod_TpOrigem integer)
language sql stable as $$
    select a.Cod_Avaliacao, texto_data(a.Dt_Avaliacao), concat_ws(' - ', t.Nome, nullif(btrim(a.Descricao), '')),
           case when a.Bit_Aprovacao then 'Aprovada por ' || u.Nome || ' em ' || texto_data(a.Dt_Aprovacao)
                else 'Aguardando aprovação' end,
           valor_da_avaliacao(a.Cod_Avaliacao), a.Cod_TpAvaliacao, i.Nome, a.Bit_Aprovacao,
           case when a.Bit_Aprovacao then '#1E8E3E' else '#B86A00' end, a.Dt_Aprovacao, u.Nome,
           (select count(*)::integer from db_Pedido p where p.Cod_Avaliacao = a.Cod_Avaliacao and p.Bit_Ativo),
           a.Descricao, a.Cod_IndiceCorrecao, a.Cod_TpAvaliacao
    from Db_Avaliacao a
    join Tb_TpAvaliacao t using (Cod_TpAvaliacao)
    left join Vrel.Tb_IndiceCorrecao i on i.Cod_IndiceCorrecao = a.Cod_IndiceCorrecao
    left join Tb_Usuario u on u.Cod_User = a.Cod_UserAprovacao
    where a.Cod_Pasta = p_cod_pasta and a.Bit_Ativo
    order by a.Dt_Avaliacao desc, a.Cod_Avaliacao desc
$$;

create function html_pedidos_da_avaliacao(p_cod_avaliacao integer) returns text language plpgsql stable as $$
begin
    return html_secao('Pedidos', html_tabela((
        select string_agg(html_linha(t.Nome, concat_ws(' · ', texto_moeda(p.Vlr_Pedido), e.Nome, m.Nome,
                                                        nullif(btrim(p.Descricao), ''))), '' order by p.Cod_Pedido)
        from db_Pedido p
        join Tb_TpPedido t using (Cod_TpPedido)
        left join Tb_EstimativaPerda e on e.Cod_EstimativaPerda = p.Cod_EstimativaPerda
        left join Tb_ModoCalc m on m.Cod_ModoCalc = p.Cod_ModoCalc
        where p.Cod_Avaliacao = p_cod_avaliacao and p.Bit_Ativo)));
end $$;

create function FN_PROC_DadosAvaliacao(p_cod_user integer, p_cod_avaliacao integer)
returns table (Html text, Cabecalho text) language plpgsql stable as $$
begin
    return query
    select html_titulo(t.Nome, texto_data(a.Dt_Avaliacao))
        || html_tabela(html_linha('Valor', texto_moeda(valor_da_avaliacao(a.Cod_Avaliacao)))
                       || html_linha('Índice de correção', i.Nome)
                       || html_linha('Situação', case when a.Bit_Aprovacao
                                                      then 'Aprovada por ' || u.Nome || ' em '
                                                           || to_char(a.Dt_Aprovacao, 'DD/MM/YYYY HH24:MI')
                                                      else 'Aguardando aprovação' end))
        || html_secao('Descrição', html_paragrafo(a.Descricao))
        || html_pedidos_da_avaliacao(a.Cod_Avaliacao),
           null::text
    from Db_Avaliacao a
    join Tb_TpAvaliacao t using (Cod_TpAvaliacao)
    left join Vrel.Tb_IndiceCorrecao i on i.Cod_IndiceCorrecao = a.Cod_IndiceCorrecao
    left join Tb_Usuario u on u.Cod_User = a.Cod_UserAprovacao
    where a.Cod_Avaliacao = p_cod_avaliacao;
end $$;

-- What the client needs to write a kind of record through the dynamic form: its field and step queries, the command
-- that removes one (with @CODIGO_HIDE and @COD_USER), the table and its key column.
create function FN_Proc_PesquisaVariaveis(p_chave text, p_cod_user integer, p_cod_modulo integer, p_cod_pasta integer)
returns table (Chave text, Nome text, FnCampos text, FnRemove text, FnStep text, Cod_Modulo integer,
               Cod_Pasta integer, Reservado1 text, Reservado2 text, Tabela text, Coluna text)
language sql stable as $$
    select v.Chave, v.Nome, sql_do_formulario(v.Cod_Formulario, p_da_pasta => true), v.FnRemove,
           sql_dos_steps(v.Cod_Formulario),
           p_cod_modulo, p_cod_pasta, null, null, f.Tabela::text, coluna_chave(f.Tabela::regclass)
    from Sys_Variaveis v join Sys_Formulario f using (Cod_Formulario)
    where v.Chave = lib.key(p_chave)
$$;

-- Removes an assessment with its claims and files. An approved one is refused.
create function PCD_PROC_RemoveAvaliacao(p_cod_avaliacao integer, p_cod_user integer) returns integer
language plpgsql as $$
begin
    if exists (select from Db_Avaliacao where Cod_Avaliacao = p_cod_avaliacao and Bit_Aprovacao) then
        perform recusa('Esta avaliação foi aprovada e não pode ser removida.');
    end if;
    update db_Pedido set Bit_Ativo = false, Cod_UserRemovido = p_cod_user, Dt_Removido = now()::timestamp(0)
    where Cod_Avaliacao = p_cod_avaliacao and Bit_Ativo;
    update Db_Arquivo set Bit_Ativo = false, Cod_UserRemovido = p_cod_user, Dt_Removido = now()::timestamp(0)
    where TabelaOrigem = 'Db_Avaliacao' and CodigoOrigem = p_cod_avaliacao and Bit_Ativo;
    update Db_Avaliacao set Bit_Ativo = false, Cod_UserRemovido = p_cod_user, Dt_Removido = now()::timestamp(0)
    where Cod_Avaliacao = p_cod_avaliacao and Bit_Ativo;
    return p_cod_avaliacao;
end $$;

-- An approved assessment takes no change but its removal, and its claims none at all.
create function trava_avaliacao_aprovada() returns trigger language plpgsql as $$
begin
    if old.Bit_Aprovacao and (to_jsonb(new) - 'bit_ativo' - 'cod_userremovido' - 'dt_removido')
                              is distinct from (to_jsonb(old) - 'bit_ativo' - 'cod_userremovido' - 'dt_removido') then
        perform recusa('Esta avaliação foi aprovada e não aceita alterações.');
    end if;
    return new;
end $$;

create trigger trava_avaliacao_aprovada before update on Db_Avaliacao
for each row execute function trava_avaliacao_aprovada();

create function trava_pedido_aprovado() returns trigger language plpgsql as $$
begin
    if exists (select from Db_Avaliacao a
               where a.Cod_Avaliacao in (new.Cod_Avaliacao, old.Cod_Avaliacao) and a.Bit_Aprovacao) then
        perform recusa('Esta avaliação foi aprovada e não aceita alterações.');
    end if;
    return coalesce(new, old);
end $$;

create trigger trava_pedido_aprovado before insert or update or delete on db_Pedido
for each row execute function trava_pedido_aprovado();

-- The lookups of the fixed assessment editor.
create function FN_PROC_Pesquisa_TpAvaliacao(p_cod_pasta integer, p_cod_user integer, p_argumento text)
returns table (UtilizarBusca text, Codigo_Hide integer, "índice padrão" text) language sql stable as $$
    select t.Nome, t.Cod_TpAvaliacao, i.Nome
    from Tb_TpAvaliacao t left join Vrel.Tb_IndiceCorrecao i on i.Cod_IndiceCorrecao = t.Cod_IndiceCorrecao
    where t.Bit_Ativo and lib.contains(t.Nome, p_argumento)
    order by lib.fold(t.Nome)
$$;

create function FN_PROC_Pesquisa_IndiceCorrecaoAvaliacao(p_cod_pasta integer, p_argumento text)
returns table (UtilizarBusca text, Codigo_Hide integer) language sql stable as $$
    select Nome, Cod_IndiceCorrecao from Vrel.Tb_IndiceCorrecao
    where Bit_Ativo and lib.contains(Nome, p_argumento) order by lib.fold(Nome)
$$;

-- The lookups of the claim editor.
create function FN_PROC_Pesquisa_TpPedido(p_cod_avaliacao integer, p_argumento text)
returns table (UtilizarBusca text, Codigo_Hide integer, Nm_EstimativaPerda_Hide text, COD_EstimativaPerda_Hide integer,
               Nm_ModoCalc_Hide text, COD_ModoCalc_Hide integer, Nm_IndiceCorrecao_Hide text,
               COD_IndiceCorrecao_Hide integer)
language sql stable as $$
    select t.Nome, t.Cod_TpPedido, e.Nome, e.Cod_EstimativaPerda, m.Nome, m.Cod_ModoCalc, i.Nome, i.Cod_IndiceCorrecao
    from Tb_TpPedido t
    join Tb_EstimativaPerda e on e.Cod_EstimativaPerda = t.Cod_EstimativaPerda
    join Tb_ModoCalc m on m.Cod_ModoCalc = t.Cod_ModoCalc
    join Vrel.Tb_IndiceCorrecao i on i.Cod_IndiceCorrecao = t.Cod_IndiceCorrecao
    where t.Bit_Ativo and lib.contains(t.Nome, p_argumento)
    order by lib.fold(t.Nome)
$$;

create function FN_PROC_Pesquisa_EstimativaPerda(p_cod_tppedido integer)
returns table (UtilizarBusca text, Codigo_Hide integer) language sql stable as $$
    select e.Nome, e.Cod_EstimativaPerda
    from Tb_EstimativaPerda e
    where e.Bit_Ativo and (e.Cod_EstimativaPerda in (select Cod_EstimativaPerda from Tb_TpPedido
                                                     where Cod_TpPedido = p_cod_tppedido)
                           or e.Cod_EstimativaPerda in (select Cod_EstimativaPerda from Tb_TpPedidoEstimativa
                                                        where Cod_TpPedido = p_cod_tppedido))
    order by e.Percentual, e.Cod_EstimativaPerda
$$;

create function FN_PROC_Pesquisa_TpCalculo(p_cod_tppedido integer)
returns table (UtilizarBusca text, Codigo_Hide integer) language sql stable as $$
    select m.Nome, m.Cod_ModoCalc
    from Tb_ModoCalc m
    where m.Bit_Ativo and (m.Cod_ModoCalc in (select Cod_ModoCalc from Tb_TpPedido where Cod_TpPedido = p_cod_tppedido)
                           or m.Cod_ModoCalc in (select Cod_ModoCalc from Tb_TpPedidoModoCalc
                                                 where Cod_TpPedido = p_cod_tppedido))
    order by lib.fold(m.Nome)
$$;

create function FN_PROC_Pesquisa_IndiceCorrecao(p_cod_modocalc integer)
returns table (UtilizarBusca text, Codigo_Hide integer) language sql stable as $$
    select i.Nome, i.Cod_IndiceCorrecao
    from Tb_ModoCalcIndice x join Vrel.Tb_IndiceCorrecao i using (Cod_IndiceCorrecao)
    where x.Cod_ModoCalc = p_cod_modocalc and i.Bit_Ativo
    order by lib.fold(i.Nome)
$$;

-- One row per parameter of a method, by position: caption, type, length, -, -, -, -, target column or
-- INFO_ADICIONAL, id, the name that other lookups refer to, the statement of a COMBO_SQL's list and that of a
-- COMBOBOX's items.
create function FN_PROC_Pesquisa_ModoCalcParam(p_cod_modocalc integer)
returns table (Caption text, Tipo text, Tamanho integer, Reservado3 text, Reservado4 text, Reservado5 text,
               Reservado6 text, Coluna text, Cod_ModoCalcParam integer, Coluna_Busca text, Consulta text,
               Consulta_Itens text)
language sql stable as $$
    select Caption, Tipo, Tamanho, null, null, null, null, Coluna, Cod_ModoCalcParam, Coluna_Busca, Consulta,
           Consulta_Itens
    from Vrel.Sys_ModoCalcParam where Cod_ModoCalc = p_cod_modocalc order by Ordem
$$;

-- Every column that some method keeps a parameter in; a claim of another method has them empty.
create function colunas_de_parametros() returns table (Coluna text) language sql stable as $$
    select distinct Coluna from Vrel.Sys_ModoCalcParam where lib.key(Coluna) <> 'INFO_ADICIONAL' order by 1
$$;
