-- Enters the office database :database in the directory under :domain.
\set account ''
\set key ''
\getenv host QUORVAN_OFFICE_HOST
\getenv login QUORVAN_OFFICE_LOGIN
\getenv password QUORVAN_OFFICE_PASSWORD
\getenv account QUORVAN_STORAGE_ACCOUNT
\getenv key QUORVAN_STORAGE_KEY

insert into Sys_Escritorio (Dominio, Host, Banco, Login, Senha, ContaStorage, ChaveStorage)
values (ltrim(:'domain', '@ '), :'host', :'database', :'login', :'password', :'account', :'key')
on conflict (Dominio) do update
    set (Host, Banco, Login, Senha, ContaStorage, ChaveStorage) =
        (excluded.Host, excluded.Banco, excluded.Login, excluded.Senha, excluded.ContaStorage, excluded.ChaveStorage);
