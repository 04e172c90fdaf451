-- Passwords, logon and rights.

-- The hash of the session that this connection names in the setting quorvan.sessao ('' names none).
create function private.sessao_da_conexao() returns text language sql stable set search_path = public, pg_temp as $$
    select encode(digest(coalesce(current_setting('quorvan.sessao', true), ''), 'sha256'), 'hex')
$$;

create function guarda_senha() returns trigger language plpgsql security definer set search_path = public, pg_temp as $$
begin
    if new.Senha = '' then
        perform recusa('A senha não pode ficar em branco.');
    end if;
    insert into private.Senha (Cod_User, Hash) values (new.Cod_User, lib.hash_senha(new.Senha, lib.novo_sal()))
    on conflict (Cod_User) do update set Hash = excluded.Hash;
    -- Whoever held the old password is out: every session of the user ends but the one that changes it, when the user
    -- changes their own.
    if tg_op = 'UPDATE' then
        delete from private.Sessao s where s.Cod_User = new.Cod_User and s.Hash <> private.sessao_da_conexao();
    end if;
    new.Senha := null;
    return new;
end $$;

create trigger guarda_senha before insert or update of Senha on Tb_Usuario
for each row when (new.Senha is not null) execute function guarda_senha();

-- A user blocked or made inactive loses every session: being let in again later takes a new logon.
create function encerra_sessoes() returns trigger language plpgsql security definer set search_path = public, pg_temp
as $$
begin
    delete from private.Sessao s where s.Cod_User = new.Cod_User;
    return null;
end $$;

create trigger encerra_sessoes after update of Bit_Bloqueado, Bit_Ativo on Tb_Usuario
for each row when ((new.Bit_Bloqueado and not old.Bit_Bloqueado) or (old.Bit_Ativo and not new.Bit_Ativo))
execute function encerra_sessoes();

-- Failed logons are counted per user in a sequence of its own, private.tentativas_logon_<Cod_User>, since a sequence
-- changes whatever becomes of the transaction: whoever holds the logon login may roll back, or drop the connection
-- before the commit, once the answer is read. Its value is the count times 10^10 plus the second (since the epoch)
-- until which the login is held, or 0. Guesses at logins that the office does not have are counted alike, in one of
-- 64 sequences private.tentativas_logon_x<N> chosen by the login, so that a login is not told from an unknown one by
-- the hold either.
create or replace function private.sequencia_de_tentativas(p_sufixo text) returns regclass
language plpgsql security definer set search_path = public, pg_temp as $$
declare
    v_nome constant text := format('private.%I', 'tentativas_logon_' || p_sufixo);
begin
    if to_regclass(v_nome) is null then
        execute format('create sequence %s as bigint minvalue 0 start 0', v_nome);
    end if;
    return v_nome::regclass;
end $$;

-- A user's sequence and turn stand before anybody can guess the user's password.
create function cria_tentativas() returns trigger language plpgsql security definer set search_path = public, pg_temp
as $$
begin
    perform private.sequencia_de_tentativas(new.Cod_User::text);
    insert into private.Vez_Logon (Cod_User) values (new.Cod_User) on conflict do nothing;
    return null;
end $$;

create trigger cria_tentativas after insert on Tb_Usuario for each row execute function cria_tentativas();

-- Also for the users of an office that is upgraded, and for the logins that it does not have.
do $$
begin
    perform private.sequencia_de_tentativas(Cod_User::text) from Tb_Usuario;
    insert into private.Vez_Logon (Cod_User) select Cod_User from Tb_Usuario on conflict do nothing;
    perform private.sequencia_de_tentativas('x' || n) from generate_series(0, 63) n;
end $$;

-- Replaced by private.confere_palpite, which also answers for logins that the office does not have.
drop function if exists private.confere_contando(integer, text);

-- Checks a guess at a user's password, or at a login that the office does not have (p_cod_user null), which takes as
-- long and is counted alike. Five wrong guesses in a row hold the login for a minute, and each further one, once the
-- hold is over, for twice as long as the one before, up to a quarter of an hour; while it is held no password is
-- checked. A right guess clears the count, and so does an administrator (FN_SYS_LiberaLogin). Guesses at one login are
-- checked one at a time, from whatever connection they come: each takes the row of private.Vez_Logon, which nobody
-- else can lock, and gives it back as it ends, so that no caller keeps it by leaving its transaction open.
-- "valida" says whether the guess matched; "aviso" why it was not checked, or that the login is held now, and until when.
create or replace function private.confere_palpite(p_cod_user integer, p_login text, p_senha text,
                                                   out valida boolean, out aviso text)
language plpgsql volatile set search_path = public, pg_temp as $$
declare
    c_livres constant integer := 5;
    c_maximo constant bigint := 900;
    c_escala constant bigint := 10000000000;
    -- The cost of every user's hash, for the guess at a login that has none.
    c_sal_ficticio constant text := '$2a$10$Qy1ZtZ9Q0cKfWm3rG7ZxKe';
    v_sequencia regclass;
    v_estado bigint;
    v_falhas bigint;
    v_ate bigint;
    v_agora bigint := extract(epoch from clock_timestamp())::bigint;
begin
    valida := false;
    -- Made, when missing, outside the block below, which is always rolled back.
    if p_cod_user is null then
        v_sequencia := private.sequencia_de_tentativas('x' || (hashtext(lower(btrim(p_login))) & 63));
    else
        v_sequencia := private.sequencia_de_tentativas(p_cod_user::text);
        if not exists (select from private.Vez_Logon v where v.Cod_User = p_cod_user) then
            insert into private.Vez_Logon (Cod_User) values (p_cod_user) on conflict do nothing;
        end if;
    end if;
    begin
        if p_cod_user is not null then
            perform from private.Vez_Logon v where v.Cod_User = p_cod_user for update nowait;
        end if;
        execute format('select last_value from %s', v_sequencia) into v_estado;
        v_falhas := v_estado / c_escala;
        v_ate := v_estado % c_escala;

        if v_ate <= v_agora then
            if p_cod_user is null then
                perform lib.hash_senha(p_senha, c_sal_ficticio);
            elsif exists (select from private.Senha s
                          where s.Cod_User = p_cod_user and s.Hash = lib.hash_senha(p_senha, s.Hash)) then
                valida := true;
            end if;
            if valida then
                if v_estado <> 0 then
                    perform setval(v_sequencia, 0);
                end if;
            else
                v_falhas := v_falhas + 1;
                v_ate := case when v_falhas < c_livres then 0
                              else v_agora + least(60 * power(2, least(v_falhas - c_livres, 12))::bigint, c_maximo) end;
                perform setval(v_sequencia, v_falhas * c_escala + v_ate);
            end if;
        end if;
        if v_ate > v_agora then
            -- The minute after the hold ends, in the caller's time zone.
            aviso := format('Muitas tentativas com senha incorreta. O login está retido até %s. Tente novamente '
                            'depois, ou peça ao administrador do escritório que o libere.',
                            to_char(to_timestamp(ceil(v_ate / 60.0) * 60), 'DD/MM/YYYY "às" HH24:MI'));
        end if;
        -- Gives the turn back: what the sequence holds stays, whatever becomes of this block.
        raise sqlstate 'QV001';
    exception
        when lock_not_available then
            raise log 'a guess at the password of user % came while another was being checked', p_cod_user;
            aviso := 'Outra tentativa de entrar com este login está em andamento. Tente novamente.';
        when sqlstate 'QV001' then
            null;
    end;
end $$;

-- Whether a password is the user's, for the windows that ask it again of a user who has logged on. Its guesses count
-- with those of the logon: one that is not checked, or that holds the login, ends the statement and says why.
create function FN_SYS_ConfereSenha(p_cod_user integer, p_senha text) returns boolean
language plpgsql volatile security definer set search_path = public, pg_temp as $$
declare
    v_valida boolean;
    v_aviso text;
begin
    if not exists (select from Tb_Usuario u where u.Cod_User = p_cod_user) then
        return false;
    end if;
    select c.valida, c.aviso into v_valida, v_aviso from private.confere_palpite(p_cod_user, null, p_senha) c;
    if v_aviso is not null then
        raise exception '%', v_aviso;
    end if;
    return v_valida;
end $$;

-- The one function that the office's logon login may call. Only a user whose password matches, and who is not
-- blocked, receives the office's own login, the key of its files and a session (see usuario_da_sessao); a wrong
-- password, and a login that the office does not have, receive the same refusal alone, in the same time, and count as
-- private.confere_palpite says.
create function FN_Sys_LogonUser(p_login text, p_senha text)
returns table (Nome text, TpUsuario text, Cod_User integer, Bit_SenhaValida boolean, Login text, Email text,
               caminho_foto text, dt_fotoAlterada timestamp, Escritorio text, txtMessage text, bit_Stop boolean,
               Login_Sql text, Senha_Sql text, Conta_Storage text, Chave_Storage text, Sessao text)
language plpgsql volatile security definer set search_path = public, pg_temp as $$
declare
    v_cod_user integer;
    v_valida boolean;
    v_aviso text;
    v_sessao text;
begin
    select u.Cod_User into v_cod_user from Tb_Usuario u where u.Login = lib.key(p_login) and u.Bit_Ativo;
    select c.valida, c.aviso into v_valida, v_aviso from private.confere_palpite(v_cod_user, p_login, p_senha) c;
    if v_valida then
        if not exists (select from Tb_Usuario u where u.Cod_User = v_cod_user and u.Bit_Bloqueado) then
            v_sessao := encode(gen_random_bytes(32), 'hex');
            delete from private.Sessao s where s.Dt_Inicio < now() - interval '30 days';
            insert into private.Sessao (Hash, Cod_User) values (encode(digest(v_sessao, 'sha256'), 'hex'), v_cod_user);
        end if;
        return query
        select u.Nome, t.Nome, u.Cod_User, true, u.Login::text, u.Email,
               u.Caminho_Foto, u.Dt_FotoAlterada, (select e.Nome from Tb_Escritorio e),
               coalesce(nullif(u.Mensagem, ''),
                        case when u.Bit_Bloqueado then 'Usuário bloqueado. Procure o administrador do escritório.' end),
               u.Bit_Bloqueado,
               a.Login, a.Senha, a.ContaStorage, a.ChaveStorage, v_sessao
        from Tb_Usuario u
        join Tb_TpUsuario t using (Cod_TpUsuario)
        left join private.Acesso a on not u.Bit_Bloqueado
        where u.Cod_User = v_cod_user;
        return;
    end if;
    return query select null::text, null::text, null::integer, false, null::text, null::text, null::text,
                        null::timestamp, null::text, v_aviso, v_aviso is not null,
                        null::text, null::text, null::text, null::text, null::text;
end $$;

-- The user of the session that this connection names in the setting quorvan.sessao, while that user is active and
-- not blocked; null for none. The office's login is shared by all its users: this is how the database knows which
-- of them asks.
create function usuario_da_sessao() returns integer
language sql stable security definer set search_path = public, pg_temp as $$
    select s.Cod_User
    from private.Sessao s
    join Tb_Usuario u on u.Cod_User = s.Cod_User and u.Bit_Ativo and not u.Bit_Bloqueado
    where s.Hash = private.sessao_da_conexao()
$$;

-- Whether the caller may keep users, their types and rights: an administrator of the database, or, over the office
-- login, the user of its session with the right 900.
create function pode_manter_usuarios(p_papel name) returns boolean
language plpgsql stable set search_path = public, pg_temp as $$
begin
    return (select pg_has_role(p_papel, c.relowner, 'member') from pg_class c where c.oid = 'Tb_Usuario'::regclass)
        or coalesce(tem_permissao(900, usuario_da_sessao()), false);
end $$;

-- Users, user types and rights change only by their keepers. The function runs with its caller's rights, so that a
-- routine of the owner's, such as FN_SYS_AlteraSenha, may write what it has checked itself.
create function confere_credenciais() returns trigger language plpgsql set search_path = public, pg_temp as $$
begin
    if not pode_manter_usuarios(current_user) then
        perform recusa('Somente quem mantém usuários e permissões pode alterar senhas, logins, tipos de usuário e '
                       'permissões.');
    end if;
    return coalesce(new, old);
end $$;

create trigger confere_credenciais before insert or delete on Tb_Usuario
for each row execute function confere_credenciais();
create trigger confere_credenciais_alteradas before update on Tb_Usuario
for each row when (new.Senha is not null or new.Bit_LiberaLogin
                   or (old.Login, old.Cod_TpUsuario, old.Bit_Bloqueado, old.Bit_Ativo)
                      is distinct from (new.Login, new.Cod_TpUsuario, new.Bit_Bloqueado, new.Bit_Ativo))
execute function confere_credenciais();
create trigger confere_credenciais before insert or update or delete on Tb_TpUsuario
for each row execute function confere_credenciais();
create trigger confere_credenciais before insert or update or delete on Tb_Permissao
for each row execute function confere_credenciais();

-- Lifts the hold of a user's login and clears its count, for the keepers of users.
create function FN_SYS_LiberaLogin(p_cod_user integer) returns void
language plpgsql volatile security definer set search_path = public, pg_temp as $$
begin
    if not pode_manter_usuarios(session_user) then
        perform recusa('Somente quem mantém usuários e permissões pode liberar um login.');
    end if;
    if not exists (select from Tb_Usuario u where u.Cod_User = p_cod_user) then
        perform recusa('Usuário não encontrado.');
    end if;
    perform setval(private.sequencia_de_tentativas(p_cod_user::text), 0);
end $$;

-- The users' window writes true to Bit_LiberaLogin to lift the hold; confere_credenciais has checked the caller. A new
-- user has no hold to lift.
create function libera_login() returns trigger language plpgsql as $$
begin
    if tg_op = 'UPDATE' then
        perform FN_SYS_LiberaLogin(new.Cod_User);
    end if;
    new.Bit_LiberaLogin := false;
    return new;
end $$;

create trigger libera_login before insert or update of Bit_LiberaLogin on Tb_Usuario
for each row when (new.Bit_LiberaLogin) execute function libera_login();

-- Until when a user's login is held, or null when it is not.
create function login_retido_ate(p_cod_user integer) returns timestamp
language plpgsql stable security definer set search_path = public, pg_temp as $$
declare
    v_sequencia constant regclass := to_regclass(format('private.%I', 'tentativas_logon_' || p_cod_user));
    v_ate bigint;
begin
    if v_sequencia is null then
        return null;
    end if;
    execute format('select last_value %% 10000000000 from %s', v_sequencia) into v_ate;
    return case when v_ate > extract(epoch from clock_timestamp()) then to_timestamp(v_ate)::timestamp end;
end $$;

-- A user's own change of password: the current one is checked, and counted, as at the logon.
create function FN_SYS_AlteraSenha(p_cod_user integer, p_atual text, p_nova text) returns boolean
language plpgsql volatile security definer set search_path = public, pg_temp as $$
declare
    v_valida boolean;
    v_aviso text;
begin
    if not exists (select from Tb_Usuario u where u.Cod_User = p_cod_user and u.Bit_Ativo) then
        return false;
    end if;
    select c.valida, c.aviso into v_valida, v_aviso from private.confere_palpite(p_cod_user, null, p_atual) c;
    if v_aviso is not null then
        perform recusa(v_aviso);
    end if;
    if v_valida then
        update Tb_Usuario u set Senha = p_nova where u.Cod_User = p_cod_user;
    end if;
    return v_valida;
end $$;

-- The most specific row of Tb_Permissao decides: the user's before the type's, an item's before the whole right's.
create function tem_permissao(p_cod_regra integer, p_cod_user integer, p_cod_item integer default null)
returns boolean language sql stable as $$
    select exists (
        select
        from Tb_Usuario u
        join Tb_TpUsuario t using (Cod_TpUsuario)
        join Sys_Regra r on r.Cod_Regra = p_cod_regra
        where u.Cod_User = p_cod_user and u.Bit_Ativo and not u.Bit_Bloqueado
          and coalesce((select p.Bit_Permitido
                        from Tb_Permissao p
                        where p.Cod_Regra = r.Cod_Regra
                          and (p.Cod_User = u.Cod_User or p.Cod_TpUsuario = u.Cod_TpUsuario)
                          and (p.Cod_Item is null or p.Cod_Item = p_cod_item)
                        order by p.Cod_User nulls last, p.Cod_Item nulls last
                        limit 1),
                       t.Bit_PermitePadrao))
$$;

create function FN_SYS_RegraValidacao(p_cod_regra integer, p_cod_user integer, p_cod_validacao integer)
returns table (Bit_Permitido boolean, Mensagem text) language sql stable as $$
    select permitido,
           case when permitido then ''
                when r.Cod_Regra is null then format('Regra %s não cadastrada.', p_cod_regra)
                else format('Usuário sem permissão para %s.', concat_ws(' ', r.Nome, i.Nome)) end
    from tem_permissao(p_cod_regra, p_cod_user, p_cod_validacao) permitido
    left join Sys_Regra r on r.Cod_Regra = p_cod_regra
    left join Sys_RegraItem i on i.Cod_Regra = p_cod_regra and i.Cod_Item = p_cod_validacao
$$;

create function FN_SYS_RegraEdicao(p_tabela text, p_codigo integer)
returns table (Bit_Permitido boolean, Mensagem text) language plpgsql stable as $$
declare
    v_regra Sys_RegraEdicao;
    v_bloqueado boolean;
begin
    for v_regra in select * from Sys_RegraEdicao r where r.Tabela = lib.key(p_tabela) order by r.Ordem loop
        execute format('select exists (%s)', v_regra.Consulta) into v_bloqueado using p_codigo;
        if v_bloqueado then
            return query select false, v_regra.Mensagem;
            return;
        end if;
    end loop;
    return query select true, '';
end $$;

-- For definitions files: adds or replaces one reason why a record of p_tabela may not be changed.
create procedure define_regra_edicao(p_tabela text, p_ordem integer, p_mensagem text, p_consulta text)
language sql as $$
    insert into Sys_RegraEdicao (Tabela, Ordem, Mensagem, Consulta) values (p_tabela, p_ordem, p_mensagem, p_consulta)
    on conflict (Tabela, Ordem) do update set Mensagem = excluded.Mensagem, Consulta = excluded.Consulta
$$;
