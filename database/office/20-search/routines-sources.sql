-- The table functions behind quick searches, the selection dialog and the check of a typed text.

create function FN_PROC_Pesquisa_Fase(p_cod_carteira integer, p_argumento text)
returns table ("Nome" text, UtilizarBusca text, Codigo_Hide integer) language sql stable
as $$ select * from pesquisa_nomes('Tb_Fase', p_cod_carteira, p_argumento) $$;

create function FN_PROC_Pesquisa_Juizo(p_cod_carteira integer, p_argumento text)
returns table ("Nome" text, UtilizarBusca text, Codigo_Hide integer) language sql stable
as $$ select * from pesquisa_nomes('Tb_Juizo', p_cod_carteira, p_argumento) $$;

create function FN_PROC_Pesquisa_Acao(p_cod_carteira integer, p_argumento text)
returns table ("Nome" text, UtilizarBusca text, Codigo_Hide integer) language sql stable
as $$ select * from pesquisa_nomes('Tb_Acao', p_cod_carteira, p_argumento) $$;

create function FN_PROC_Pesquisa_Assunto(p_cod_carteira integer, p_argumento text)
returns table ("Nome" text, UtilizarBusca text, Codigo_Hide integer) language sql stable
as $$ select * from pesquisa_nomes('Tb_TpAssunto', p_cod_carteira, p_argumento) $$;

create function FN_PROC_Pesquisa_Origem(p_argumento text)
returns table ("Nome" text, UtilizarBusca text, Codigo_Hide integer) language sql stable
as $$ select * from pesquisa_nomes('Tb_Origem', null, p_argumento) $$;

-- Every user may work in every portfolio.
create function FN_PROC_Pesquisa_Carteira(p_cod_user integer, p_argumento text)
returns table ("Nome" text, UtilizarBusca text, Codigo_Hide integer) language sql stable
as $$ select * from pesquisa_nomes('Tb_Carteira', null, p_argumento) $$;

-- Only a table that has a search definition can be named.
create function FN_CAD_PesquisaArgumentoCadastro(p_cod_carteira integer, p_cod_pasta integer, p_tabela text,
                                                 p_argumento text, p_cod_user integer default null)
returns table ("Nome" text, UtilizarBusca text, Codigo_Hide integer) language sql stable as $$
    select n.*
    from (select distinct lower(Tabela_Commit) from Sys_Pesquisa
          where lib.key(Tabela_Commit) = lib.key(p_tabela)) p (tabela),
         pesquisa_nomes(p.tabela::regclass, p_cod_carteira, p_argumento) n
$$;

create function FN_PROC_Pesquisa_Usuario(p_argumento text)
returns table (Codigo_Hide integer, UtilizarBusca text, "Nome" text, "Tipo" text, "E-mail" text)
language sql stable as $$
    select u.Cod_User, u.Nome, u.Nome, t.Nome, u.Email
    from Tb_Usuario u join Tb_TpUsuario t using (Cod_TpUsuario)
    where u.Bit_Ativo and lib.contains(u.Nome, p_argumento)
    order by lib.fold(u.Nome), u.Cod_User
$$;

create function pesquisa_pessoas(p_argumento text, p_so_clientes boolean)
returns table ("Nome" text, "CPF/CNPJ" text, UtilizarBusca text, Codigo_Hide integer) language sql stable as $$
    select p.Nome, p.CPF, p.Nome, p.Cod_Pessoa
    from Db_Pessoa p
    where p.Bit_Ativo and (p.Bit_Cliente or not p_so_clientes)
      and (lib.contains(p.Nome, p_argumento) or lib.contains(p.Nome_Busca, p_argumento) or p.CPF = p_argumento)
    order by lib.fold(p.Nome), p.Cod_Pessoa
$$;

-- A client serves every portfolio.
create function FN_PROC_Pesquisa_Cliente(p_cod_carteira integer, p_argumento text)
returns table ("Nome" text, "CPF/CNPJ" text, UtilizarBusca text, Codigo_Hide integer) language sql stable
as $$ select * from pesquisa_pessoas(p_argumento, true) $$;

create function pesquisa_pastas(p_argumento text)
returns table ("Pasta" text, "Identificação" text, "Número" text, "Carteira" text, UtilizarBusca text,
               Codigo_Hide integer)
language sql stable as $$
    select p.Codigo_Pasta, p.Identificacao, p.Nr_Processo, c.Nome, p.Codigo_Pasta, p.Cod_Pasta
    from Db_Processo p left join Tb_Carteira c using (Cod_Carteira)
    where p.Bit_Ativo
      and (lib.texto_processo(p.Codigo_Pasta, p.Identificacao, p.Nr_Processo) like lib.pattern(p_argumento)
           or lib.digits(p.Nr_Processo) = p_argumento)
    order by p.Codigo_Pasta, p.Cod_Pasta
    limit 1000
$$;
