-- Enters the office database :database in the directory under :domain, with the office's logon login.
\include commands/office-access.sql

insert into Sys_Escritorio (Dominio, Host, Banco, Login, Senha)
values (ltrim(:'domain', '@ '), :'host', :'database', lib.login_de_logon(:'login'),
        lib.senha_de_logon(:'login', :'password'))
on conflict (Dominio) do update
    set (Host, Banco, Login, Senha) = (excluded.Host, excluded.Banco, excluded.Login, excluded.Senha);
