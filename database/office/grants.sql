-- The office login reads and writes rows. It owns nothing, changes no definition of a table or routine, and cannot
-- enter the schema "private".
grant connect, temporary on database :"database" to :"login";
revoke create on schema public from public;
grant usage on schema public, Vrel, lib to :"login";
grant select, insert, update, delete on all tables in schema public, Vrel to :"login";
grant usage on all sequences in schema public, Vrel to :"login";
