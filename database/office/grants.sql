-- The office login reads and writes rows. It owns nothing, changes no definition of a table or routine, and cannot
-- enter the schema "private".
grant connect, temporary on database :"database" to :"login";
revoke create on schema public from public;
grant usage on schema public, Vrel, lib to :"login";
grant select, insert, update, delete on all tables in schema public, Vrel to :"login";
grant usage on all sequences in schema public, Vrel to :"login";
-- The rights and the rules of editing are the product's: only its definitions write them. Users, their types and
-- their grants are written by the office login only as confere_credenciais lets it.
revoke insert, update, delete on Sys_Regra, Sys_RegraItem, Sys_RegraEdicao from :"login";
-- Which documents of the inboxes were filed, and which publications left the inbox, by whom: a logged-on user reads
-- them, and writes them only through the routines that reserve and log (PCD_ARQ_ReservaDocumento,
-- PCD_PUB_ReservaPublicacao, PCD_PUB_LogPublicacao).
revoke insert, update, delete on Sys_ArquivoCaixa, sys_LogPublicacao from :"login";

-- The logon login, which the directory hands to whoever names the office's domain, may call FN_Sys_LogonUser and
-- nothing else of ours. commands/office-logon.sql sets its password.
select lib.login_de_logon(:'login') as logon \gset
select format('create role %I nologin', :'logon') where not exists (select from pg_roles where rolname = :'logon')
\gexec
select exists (select from pg_roles
               where rolname = :'logon'
                 and (rolsuper or rolcreaterole or rolcreatedb or rolreplication or rolbypassrls
                      or rolname = current_user))
           as privileged \gset
\if :privileged
    do $$ begin raise 'the logon login must be an ordinary role, not an administrator'; end $$;
\endif

select format('revoke all on routine %s from public', p.oid::regprocedure),
       format('grant execute on routine %s to %I', p.oid::regprocedure, :'login')
from pg_proc p
where p.pronamespace in ('public'::regnamespace, 'vrel'::regnamespace)
  and not exists (select from pg_depend d where d.objid = p.oid and d.deptype = 'e') \gexec

-- Extensions, lib and private give every role their functions, which need no table. The office login may run those of
-- extensions and lib, on which operators, indexes and routines rely; nobody else need run any.
select format('revoke all on routine %s from public', p.oid::regprocedure),
       case when p.pronamespace <> 'private'::regnamespace
            then format('grant execute on routine %s to %I', p.oid::regprocedure, :'login') end
from pg_proc p
where p.pronamespace in ('lib'::regnamespace, 'private'::regnamespace)
   or (p.pronamespace = 'public'::regnamespace and exists (select from pg_depend d where d.objid = p.oid and d.deptype = 'e'))
\gexec

grant connect on database :"database" to :"logon";
grant usage on schema public to :"logon";
grant execute on function FN_Sys_LogonUser(text, text) to :"logon";
