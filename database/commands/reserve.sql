-- Offers the empty office database :database to the next new account. One that was used is not offered again.
\include commands/office-access.sql

insert into Sys_EscritorioReserva (Host, Banco, Login, Senha)
values (:'host', :'database', :'login', :'password')
on conflict (Host, Banco) do update set (Login, Senha) = (excluded.Login, excluded.Senha);
