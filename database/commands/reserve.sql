-- Offers the empty office database :database to the next new account. One that was used is not offered again.
\include commands/office-access.sql

insert into Sys_EscritorioReserva (Host, Banco, Login, Senha, ContaStorage, ChaveStorage)
values (:'host', :'database', :'login', :'password', :'account', :'key')
on conflict (Host, Banco) do update
    set (Login, Senha, ContaStorage, ChaveStorage) =
        (excluded.Login, excluded.Senha, excluded.ContaStorage, excluded.ChaveStorage);
