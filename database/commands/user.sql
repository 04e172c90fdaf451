-- Adds the first administrator, :login, to an empty office.
\getenv password QUORVAN_USER_PASSWORD

do $$
begin
    if exists (select from Tb_Usuario) then
        raise 'this office already has users';
    end if;
end $$;

insert into Tb_Usuario (Cod_User, Login, Nome, Email, Cod_TpUsuario, Senha)
values (1, :'login', :'name', :'login', 1, :'password');
