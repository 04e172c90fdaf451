-- The dialogue with the user: notices, refusals and questions.

-- The workstation, as the client names it when it connects.
create function host_name() returns text language sql stable
return current_setting('application_name');

create function host_id() returns text language sql stable
return pg_backend_pid()::text;

-- A transaction whose commit went unanswered is asked after by its id, which the client reads inside it: true once it
-- was committed, false once it was rolled back, null while the server has not settled it yet.
create function transacao_atual() returns text language sql volatile
return pg_current_xact_id()::text;

create function transacao_gravada(p_transacao text) returns boolean language sql stable
return case pg_xact_status(p_transacao::xid8) when 'committed' then true when 'aborted' then false end;

-- A message often quotes what somebody typed, which must not pass for a tag.
create function marca_aviso(p_nivel integer, p_texto text) returns text language sql immutable
return format('<AVISO%1$s>%2$s</AVISO%1$s>', p_nivel, regexp_replace(p_texto, '<(?=/?AVISO)', '< ', 'gi'));

-- Shows a text; the statement stands.
create function aviso(p_texto text) returns void language plpgsql as $$
begin
    raise notice '%', marca_aviso(0, p_texto);
end $$;

-- Ends the statement and shows why.
create function recusa(p_texto text) returns void language plpgsql as $$
begin
    raise exception '%', marca_aviso(1, p_texto);
end $$;

-- Returns only when the user has said "Sim". Each question uses up one answer of the workstation; without one it ends
-- the statement, which gives back the answers used so far, and the client runs it again with one answer more.
-- A text is asked once per transaction, however many rows raise it.
create function pergunta(p_texto text) returns void language plpgsql as $$
declare
    v_respondidas constant text := coalesce(current_setting('quorvan.respondidas', true), '');
    v_marca constant text := md5(coalesce(p_texto, '')) || ' ';
begin
    if strpos(v_respondidas, v_marca) > 0 then
        return;
    end if;

    -- An answer whose statement never came back must not confirm some later question.
    delete from Sys_LogPrompt where host_name = host_name() and Dt_Cadastro < now() - interval '5 minutes';

    delete from Sys_LogPrompt
    where Cod_LogPrompt = (select min(Cod_LogPrompt) from Sys_LogPrompt where host_name = host_name());
    if not found then
        raise exception '%', marca_aviso(2, p_texto);
    end if;
    perform set_config('quorvan.respondidas', v_respondidas || v_marca, true);
end $$;
