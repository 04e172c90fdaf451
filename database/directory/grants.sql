-- The directory login reads the lists of the self-update and no other table; it may call the "security definer"
-- functions.
grant connect on database :"database" to :"login";
revoke create on schema public from public;
grant usage on schema Vrel to :"login";
grant select on Sys_Versao, Vrel.Sys_ListaArquivosVCL to :"login";

select format('revoke all on routine %s from public', p.oid::regprocedure),
       case when p.prosecdef then format('grant execute on routine %s to %I', p.oid::regprocedure, :'login') end
from pg_proc p
where p.pronamespace = 'public'::regnamespace
  and not exists (select from pg_depend d where d.objid = p.oid and d.deptype = 'e') \gexec
