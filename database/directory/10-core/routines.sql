-- The office of a login's domain or, without one, the office that this very login opened as a new account.
-- The client reads by position. It learns the office's logon login alone, and nothing at all of a suspended office.
create function FN_SYS_LogonBD(p_login text)
returns table (Host text, Dominio text, Banco text, Login text, Senha text, ContaStorage text, ChaveStorage text,
               Cod_Escritorio integer, Nome text, Titulo text, Dt_Cadastro timestamp, Dt_Suspensao timestamp,
               Bit_Suspenso boolean, LoginUsuario text, PastaLocal1 text, PastaLocal2 text,
               txtMessage text, bit_Stop boolean)
language sql stable security definer set search_path = public, pg_temp as $$
    select ativo.Host, e.Dominio::text, ativo.Banco, ativo.Login, ativo.Senha, null::text, null::text,
           e.Cod_Escritorio, e.Nome, e.Titulo, e.Dt_Cadastro, e.Dt_Suspensao,
           e.Bit_Suspenso, p_login, ativo.PastaLocal1, ativo.PastaLocal2,
           coalesce(nullif(e.Mensagem, ''),
                    case when e.Bit_Suspenso then 'Escritório suspenso. Entre em contato com o suporte.' end),
           e.Bit_Suspenso
    from Sys_Escritorio e
    left join Sys_Escritorio ativo on ativo.Cod_Escritorio = e.Cod_Escritorio and not e.Bit_Suspenso
    where p_login like '%@%' and e.Dominio in (lib.key(substring(p_login from '@([^@]*)$')), lib.key(p_login))
    order by e.Dominio like '%@%'
    limit 1
$$;
