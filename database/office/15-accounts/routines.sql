-- The directory calls this for a new account, with the hash of its password. An office that has a user, even a
-- removed one, answers false.
create function PCD_Sys_PrimeiroUsuario(p_login text, p_nome text, p_hash text) returns boolean
language plpgsql security definer set search_path = public, pg_temp as $$
declare
    v_cod_user integer;
begin
    lock table Tb_Usuario in share row exclusive mode;
    if exists (select from Tb_Usuario) then
        return false;
    end if;
    insert into Tb_Usuario (Login, Email, Nome, Cod_TpUsuario) values (p_login, p_login, p_nome, 1)
    returning Cod_User into v_cod_user;
    insert into private.Senha (Cod_User, Hash) values (v_cod_user, p_hash);
    return true;
end $$;
