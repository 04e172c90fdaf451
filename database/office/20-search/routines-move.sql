-- Moving records to another case.

create procedure define_muda_pasta(p_tabela text, p_nome text, p_cod_regra integer, p_ajuste text default null)
language sql as $$
    insert into Sys_MudaPasta (Tabela, Nome, Cod_Regra, Ajuste) values (p_tabela, p_nome, p_cod_regra, p_ajuste)
    on conflict (Tabela) do update set (Nome, Cod_Regra, Ajuste) = (p_nome, p_cod_regra, p_ajuste)
$$;

-- p_codigos is one key or several joined by "|". Files belong to their record, so they go with it.
-- A record that cannot move stays, and the log says why.
create function PCD_PROC_MudaPasta(p_tabela text, p_codigos text, p_cod_pasta integer, p_cod_user integer default null)
returns table (Resultado text, Log text) language plpgsql as $$
declare
    v_regra constant Sys_MudaPasta := (select m from Sys_MudaPasta m where m.Tabela = lib.key(p_tabela));
    v_destino constant text :=
        (select coalesce(Codigo_Pasta, Cod_Pasta::text) from Db_Processo where Cod_Pasta = p_cod_pasta and Bit_Ativo);
    v_tabela constant regclass := v_regra.Tabela::text;
    v_codigo integer;
    v_origem integer;
    v_motivo text;
    v_movidos integer[] := '{}';
    v_log text[] := '{}';
begin
    if v_tabela is null then
        perform recusa(format('Os registros de %s não podem mudar de processo.', p_tabela));
    elsif v_destino is null then
        perform recusa('O processo de destino não foi encontrado.');
    elsif p_cod_user is not null and v_regra.Cod_Regra is not null then
        perform recusa(r.Mensagem) from FN_SYS_RegraValidacao(v_regra.Cod_Regra, p_cod_user, null) r
        where not r.Bit_Permitido;
    end if;

    for v_codigo in select item::integer from string_to_table(p_codigos, '|') item where btrim(item) <> '' loop
        execute format('select Cod_Pasta from %s where %I = $1 for update', v_tabela, coluna_chave(v_tabela))
            into v_origem using v_codigo;
        v_motivo := case when v_origem is null then 'Registro não encontrado.'
                         when v_origem = p_cod_pasta then 'Já pertence a este processo.'
                         else (select r.Mensagem from FN_SYS_RegraEdicao(p_tabela, v_codigo) r
                               where not r.Bit_Permitido) end;
        if v_motivo is null then
            v_movidos := v_movidos || v_codigo;
        end if;
        v_log := v_log || format('%s %s: %s', v_regra.Nome, v_codigo,
                                 coalesce('sem alteração. ' || v_motivo, format('agora na pasta %s.', v_destino)));
    end loop;

    execute format('update %s set Cod_Pasta = $2, Dt_Alterado = localtimestamp(0), Cod_UserAlterado = $3 '
                   'where %I = any ($1)', v_tabela, coluna_chave(v_tabela))
        using v_movidos, p_cod_pasta, p_cod_user;
    if v_regra.Ajuste is not null then
        execute v_regra.Ajuste using v_movidos, p_cod_pasta;
    end if;

    return query select case when cardinality(v_movidos) > 0 then 'OKPR' else 'ERRO' end,
                        coalesce(nullif(array_to_string(v_log, E'\r\n'), ''), 'Nenhum registro selecionado.');
end $$;

-- After entries have moved: the tasks that they gave rise to follow, with their subtasks, and whatever would now point
-- from one case into another lets go.
create procedure acompanha_andamentos(p_codigos integer[], p_cod_pasta integer) language plpgsql as $$
declare
    v_tarefas constant integer[] :=
        array(select Cod_Tarefa from Db_Tarefa where Cod_AndamentoOrigem = any (p_codigos) and Cod_TarefaPai is null);
begin
    update Db_Andamento a set Cod_OutroNumero = null
    from Db_OutroNumero n
    where a.Cod_Andamento = any (p_codigos) and n.Cod_OutroNumero = a.Cod_OutroNumero and n.Cod_Pasta <> p_cod_pasta;

    call acompanha_tarefas(v_tarefas, p_cod_pasta);
    update Db_Tarefa set Cod_AndamentoOrigem = null
    where Cod_AndamentoOrigem = any (p_codigos) and Cod_Pasta <> p_cod_pasta;
end $$;

-- Subtasks follow their task; a subtask that moves alone becomes a task. The entry that concluded a task stays named,
-- wherever it is: it is the proof that the deadline was met.
create procedure acompanha_tarefas(p_codigos integer[], p_cod_pasta integer) language plpgsql as $$
declare
    v_todas constant integer[] := array(
        with recursive familia (codigo) as (
            select unnest(p_codigos)
            union
            select t.Cod_Tarefa from Db_Tarefa t join familia on t.Cod_TarefaPai = familia.codigo)
        select codigo from familia);
begin
    update Db_Tarefa t
    set Cod_Pasta = p_cod_pasta,
        Cod_TarefaPai = (select p.Cod_Tarefa from Db_Tarefa p
                         where p.Cod_Tarefa = t.Cod_TarefaPai
                           and (p.Cod_Tarefa = any (v_todas) or p.Cod_Pasta = p_cod_pasta)),
        Cod_AndamentoOrigem = (select a.Cod_Andamento from Db_Andamento a
                               where a.Cod_Andamento = t.Cod_AndamentoOrigem and a.Cod_Pasta = p_cod_pasta)
    where t.Cod_Tarefa = any (v_todas);
end $$;

-- The entries filed under a number follow it.
create procedure acompanha_outros_numeros(p_codigos integer[], p_cod_pasta integer) language plpgsql as $$
declare
    v_andamentos constant integer[] :=
        array(select Cod_Andamento from Db_Andamento where Cod_OutroNumero = any (p_codigos));
begin
    update Db_OutroNumero set Bit_Principal = false where Cod_OutroNumero = any (p_codigos) and Bit_Principal;
    update Db_Andamento set Cod_Pasta = p_cod_pasta where Cod_Andamento = any (v_andamentos);
    call acompanha_andamentos(v_andamentos, p_cod_pasta);
end $$;
