-- The directory login reads no table: it may only call the "security definer" functions.
grant connect on database :"database" to :"login";
revoke create on schema public from public;

select format('revoke all on routine %s from public', p.oid::regprocedure),
       case when p.prosecdef then format('grant execute on routine %s to %I', p.oid::regprocedure, :'login') end
from pg_proc p
where p.pronamespace = 'public'::regnamespace
  and not exists (select from pg_depend d where d.objid = p.oid and d.deptype = 'e') \gexec
