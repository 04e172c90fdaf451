-- citext ignores case but not blanks, and an owner's files must be found however its table was spelled.
create function apara_tabela_origem() returns trigger language plpgsql as $$
begin
    new.TabelaOrigem := lib.key(new.TabelaOrigem);
    return new;
end $$;

create trigger apara_tabela_origem before insert or update of TabelaOrigem on Db_Arquivo
for each row execute function apara_tabela_origem();
