-- Enters the office database :database in the directory under :domain.
\include commands/office-access.sql

insert into Sys_Escritorio (Dominio, Host, Banco, Login, Senha, ContaStorage, ChaveStorage)
values (ltrim(:'domain', '@ '), :'host', :'database', :'login', :'password', :'account', :'key')
on conflict (Dominio) do update
    set (Host, Banco, Login, Senha, ContaStorage, ChaveStorage) =
        (excluded.Host, excluded.Banco, excluded.Login, excluded.Senha, excluded.ContaStorage, excluded.ChaveStorage);
