-- Keeps in the office :database what its users receive once their password is verified, and opens its logon login.
\getenv password QUORVAN_OFFICE_PASSWORD
\set account ''
\set key ''
\getenv account QUORVAN_STORAGE_ACCOUNT
\getenv key QUORVAN_STORAGE_KEY

-- An upgrade that names no storage account keeps the one that the office has.
insert into private.Acesso as a (Login, Senha, ContaStorage, ChaveStorage)
values (:'login', :'password', :'account', :'key')
on conflict (Unico) do update
    set (Login, Senha) = (excluded.Login, excluded.Senha),
        (ContaStorage, ChaveStorage) =
            (coalesce(nullif(excluded.ContaStorage, ''), a.ContaStorage),
             case when excluded.ContaStorage = '' then a.ChaveStorage else excluded.ChaveStorage end);

select format('alter role %I login password %L', lib.login_de_logon(:'login'),
              lib.senha_de_logon(:'login', :'password')) \gexec
