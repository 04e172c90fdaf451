-- Lifts the hold that wrong passwords put on the login :login, and clears its count.
select not exists (select from Tb_Usuario where Login = lib.key(:'login')) as missing \gset
\if :missing
    do $$ begin raise 'this office has no user of that login'; end $$;
\endif
select FN_SYS_LiberaLogin(Cod_User) from Tb_Usuario where Login = lib.key(:'login');
