-- Passwords, logon and rights.

create function guarda_senha() returns trigger language plpgsql security definer set search_path = public, pg_temp as $$
begin
    if new.Senha = '' then
        perform recusa('A senha não pode ficar em branco.');
    end if;
    insert into private.Senha (Cod_User, Hash) values (new.Cod_User, lib.hash_senha(new.Senha, lib.novo_sal()))
    on conflict (Cod_User) do update set Hash = excluded.Hash;
    new.Senha := null;
    return new;
end $$;

create trigger guarda_senha before insert or update of Senha on Tb_Usuario
for each row when (new.Senha is not null) execute function guarda_senha();

-- Failed logons are counted per user in a sequence of its own, private.tentativas_logon_<Cod_User>, since a sequence
-- changes whatever becomes of the transaction: whoever holds the logon login may roll back, or drop the connection
-- before the commit, once the answer is read. Its value is the count times 10^10 plus the second (since the epoch)
-- until which the login is held, or 0.
create function sequencia_de_tentativas(p_cod_user integer) returns regclass
language plpgsql security definer set search_path = public, pg_temp as $$
declare
    v_nome constant text := format('private.%I', 'tentativas_logon_' || p_cod_user);
begin
    if to_regclass(v_nome) is null then
        execute format('create sequence %s as bigint minvalue 0 start 0', v_nome);
    end if;
    return v_nome::regclass;
end $$;

-- A user's sequence stands before anybody can guess the user's password.
create function cria_tentativas() returns trigger language plpgsql security definer set search_path = public, pg_temp
as $$
begin
    perform sequencia_de_tentativas(new.Cod_User);
    return null;
end $$;

create trigger cria_tentativas after insert on Tb_Usuario for each row execute function cria_tentativas();

-- Also for the users of an office that is upgraded.
do $$ begin perform sequencia_de_tentativas(Cod_User) from Tb_Usuario; end $$;

-- Checks a guess at a user's password. Five wrong guesses in a row hold the login for a minute, and each further one,
-- once the hold is over, for twice as long as the one before, up to a day; while it is held no password is checked.
-- A right guess clears the count. Guesses at one login are checked one at a time, from whatever connection they come.
-- "valida" says whether the guess matched; "aviso" why it was not checked, or that the login is held now.
create function private.confere_contando(p_cod_user integer, p_senha text, out valida boolean, out aviso text)
language plpgsql volatile set search_path = public, pg_temp as $$
declare
    c_livres constant integer := 5;
    c_escala constant bigint := 10000000000;
    v_sequencia regclass;
    v_estado bigint;
    v_falhas bigint;
    v_ate bigint;
    v_agora bigint := extract(epoch from clock_timestamp())::bigint;
begin
    valida := false;
    if not pg_try_advisory_xact_lock(hashtext('FN_Sys_LogonUser'), p_cod_user) then
        aviso := 'Outra tentativa de entrar com este login está em andamento. Tente novamente.';
        return;
    end if;
    v_sequencia := sequencia_de_tentativas(p_cod_user);
    execute format('select last_value from %s', v_sequencia) into v_estado;
    v_falhas := v_estado / c_escala;
    v_ate := v_estado % c_escala;

    if v_ate <= v_agora then
        if exists (select from private.Senha s
                   where s.Cod_User = p_cod_user and s.Hash = lib.hash_senha(p_senha, s.Hash)) then
            if v_estado <> 0 then
                perform setval(v_sequencia, 0);
            end if;
            valida := true;
            return;
        end if;
        v_falhas := v_falhas + 1;
        v_ate := case when v_falhas < c_livres then 0
                      else v_agora + (60 * power(2, least(v_falhas - c_livres, 12)))::bigint end;
        v_ate := least(v_ate, v_agora + 86400);
        perform setval(v_sequencia, v_falhas * c_escala + v_ate);
    end if;
    if v_ate > v_agora then
        aviso := format('Muitas tentativas com senha incorreta. Aguarde %s minuto(s) e tente novamente.',
                        ceil((v_ate - v_agora) / 60.0));
    end if;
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
    select c.valida, c.aviso into v_valida, v_aviso from private.confere_contando(p_cod_user, p_senha) c;
    if v_aviso is not null then
        raise exception '%', v_aviso;
    end if;
    return v_valida;
end $$;

-- The one function that the office's logon login may call. Only a user whose password matches, and who is not
-- blocked, receives the office's own login and the key of its files; a wrong password receives the refusal alone, and
-- counts as private.confere_contando says.
create function FN_Sys_LogonUser(p_login text, p_senha text)
returns table (Nome text, TpUsuario text, Cod_User integer, Bit_SenhaValida boolean, Login text, Email text,
               caminho_foto text, dt_fotoAlterada timestamp, Escritorio text, txtMessage text, bit_Stop boolean,
               Login_Sql text, Senha_Sql text, Conta_Storage text, Chave_Storage text)
language plpgsql volatile security definer set search_path = public, pg_temp as $$
declare
    v_cod_user integer;
    v_valida boolean;
    v_aviso text;
begin
    select u.Cod_User into v_cod_user from Tb_Usuario u where u.Login = lib.key(p_login) and u.Bit_Ativo;
    if not found then
        return;
    end if;
    select c.valida, c.aviso into v_valida, v_aviso from private.confere_contando(v_cod_user, p_senha) c;
    if v_valida then
        return query
        select u.Nome, t.Nome, u.Cod_User, true, u.Login::text, u.Email,
               u.Caminho_Foto, u.Dt_FotoAlterada, (select e.Nome from Tb_Escritorio e),
               coalesce(nullif(u.Mensagem, ''),
                        case when u.Bit_Bloqueado then 'Usuário bloqueado. Procure o administrador do escritório.' end),
               u.Bit_Bloqueado,
               a.Login, a.Senha, a.ContaStorage, a.ChaveStorage
        from Tb_Usuario u
        join Tb_TpUsuario t using (Cod_TpUsuario)
        left join private.Acesso a on not u.Bit_Bloqueado
        where u.Cod_User = v_cod_user;
        return;
    end if;
    return query select null::text, null::text, null::integer, false, null::text, null::text, null::text,
                        null::timestamp, null::text, v_aviso, v_aviso is not null,
                        null::text, null::text, null::text, null::text;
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
