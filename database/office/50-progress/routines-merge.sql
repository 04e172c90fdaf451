-- Merging entries.

-- Whatever points at one entry, in any table, points at the other from now on. The publication log, which the office
-- login writes only through its routines, is moved by its own (troca_andamento_do_log).
create procedure troca_referencias_andamento(p_de integer, p_para integer) language plpgsql as $$
declare
    r record;
begin
    for r in select c.conrelid::regclass as tabela, a.attname as coluna
             from pg_constraint c join pg_attribute a on (a.attrelid, a.attnum) = (c.conrelid, c.conkey[1])
             where c.contype = 'f' and c.confrelid = 'Db_Andamento'::regclass
               and c.conrelid <> 'sys_LogPublicacao'::regclass loop
        execute format('update %s set %2$I = $2 where %2$I = $1', r.tabela, r.coluna) using p_de, p_para;
    end loop;
    call troca_andamento_do_log(p_de, p_para);
end $$;

-- The origin's text and extra fields are appended to the target's description, so that nothing is overwritten. Lines
-- end in CR LF, as in every stored text.
create procedure mescla_andamento(p_destino integer, p_origem Db_Andamento, p_cod_user integer) language plpgsql as $$
declare
    v_texto constant text := concat_ws(E'\r\n',
        (select format('[%s - %s]', texto_data(p_origem.Dt_Andamento), Nome)
         from Tb_TpAndamento where Cod_TpAndamento = p_origem.Cod_TpAndamento),
        nullif(btrim(p_origem.Descricao), ''),
        (select string_agg(nome || ': ' || texto, E'\r\n')
         from infos_adicionais('Tb_TpAndamento', p_origem.Cod_TpAndamento, p_origem.Cod_Andamento)));
begin
    call troca_referencias_andamento(p_origem.Cod_Andamento, p_destino);
    update Db_Arquivo set CodigoOrigem = p_destino
    where TabelaOrigem = 'Db_Andamento' and CodigoOrigem = p_origem.Cod_Andamento;

    update Db_Andamento
    set Descricao = concat_ws(E'\r\n\r\n', nullif(btrim(Descricao), ''), v_texto),
        Cod_Arquivo = coalesce(Cod_Arquivo, p_origem.Cod_Arquivo),
        Dt_Alterado = localtimestamp(0), Cod_UserAlterado = p_cod_user
    where Cod_Andamento = p_destino;

    update Db_Andamento set Bit_Ativo = false, Dt_Removido = localtimestamp(0), Cod_UserRemovido = p_cod_user
    where Cod_Andamento = p_origem.Cod_Andamento;
end $$;

-- p_outros is one key or several joined by "|". An entry that cannot be merged stays, and the log says why.
create function PCD_PROC_MesclaAndamento(p_destino integer, p_outros text, p_cod_user integer)
returns table (Resultado text, Log text) language plpgsql as $$
declare
    v_cod_pasta integer;
    v_codigo integer;
    v_origem Db_Andamento;
    v_motivo text;
    v_log text[] := '{}';
begin
    select Cod_Pasta into v_cod_pasta from Db_Andamento where Cod_Andamento = p_destino and Bit_Ativo for update;
    if not found then
        perform recusa('O andamento de destino não foi encontrado.');
    end if;

    Resultado := 'ERRO';
    for v_codigo in select item::integer from string_to_table(p_outros, '|') item where btrim(item) <> '' loop
        select * into v_origem from Db_Andamento where Cod_Andamento = v_codigo for update;
        v_motivo := case when v_origem.Cod_Pasta is distinct from v_cod_pasta then 'Não pertence a este processo.'
                         when v_codigo = p_destino then 'É o próprio destino.'
                         when (select count(*) from Db_Protocolo where Cod_Andamento in (v_codigo, p_destino)) = 2
                         then 'Os dois andamentos têm protocolo.'
                         else (select r.Mensagem from FN_SYS_RegraEdicao('Db_Andamento', v_codigo) r
                               where not r.Bit_Permitido) end;
        if v_motivo is null then
            call mescla_andamento(p_destino, v_origem, p_cod_user);
            Resultado := 'OKPR';
        end if;
        v_log := v_log || format('Andamento %s: %s', v_codigo,
                                 coalesce('sem alteração. ' || v_motivo, format('mesclado no andamento %s.', p_destino)));
    end loop;

    Log := coalesce(nullif(array_to_string(v_log, E'\r\n'), ''), 'Nenhum registro selecionado.');
    return next;
end $$;
