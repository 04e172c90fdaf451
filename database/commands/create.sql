-- Creates the database :database and the role :login when missing, and sets the role's password.
\getenv password QUORVAN_ROLE_PASSWORD

select exists (select from pg_roles
               where rolname = :'login'
                 and (rolsuper or rolcreaterole or rolcreatedb or rolreplication or rolname = current_user))
           as privileged \gset
\if :privileged
    do $$ begin raise 'the client''s login must be an ordinary role, not an administrator'; end $$;
\endif

select format('create role %I', :'login')
where not exists (select from pg_roles where rolname = :'login') \gexec
alter role :"login" login password :'password';

select format($$create database %I template template0 encoding 'UTF8' locale 'C'
                locale_provider icu icu_locale 'pt-BR'$$, :'database')
where not exists (select from pg_database where datname = :'database') \gexec

-- Every role may connect to a new database, the logins of other offices included.
revoke all on database :"database" from public;
