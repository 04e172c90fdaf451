-- Search definitions: how they are added, and how the client reads them.

create procedure define_pesquisa(p_chave text, p_nome text, p_pesquisa text, p_detalhe text default null,
                                 p_campos text default null, p_step text default null, p_tabela text default null,
                                 p_coluna text default null, p_grupo text default null, p_insere integer default null,
                                 p_edita integer default null, p_remove integer default null)
language sql as $$
    insert into Sys_Pesquisa (Chave, Nome, FnPesquisa, FnDetalhe, FnCampos, FnStep, Tabela_Commit, Coluna_Where, Grupo,
                              Cod_RegraInsere, Cod_RegraEdita, Cod_RegraRemove)
    values (p_chave, p_nome, p_pesquisa, p_detalhe, p_campos, p_step, p_tabela, p_coluna, p_grupo,
            p_insere, p_edita, p_remove)
    on conflict (Chave) do update
    set (Nome, FnPesquisa, FnDetalhe, FnCampos, FnStep, Tabela_Commit, Coluna_Where, Grupo,
         Cod_RegraInsere, Cod_RegraEdita, Cod_RegraRemove)
      = (p_nome, p_pesquisa, p_detalhe, p_campos, p_step, p_tabela, p_coluna, p_grupo, p_insere, p_edita, p_remove)
$$;

create procedure define_sinonimos(p_chave text, variadic p_sinonimos text[]) language sql as $$
    insert into Sys_PesquisaSinonimo (Sinonimo, Chave) select unnest(p_sinonimos), p_chave
    on conflict (Sinonimo) do update set Chave = excluded.Chave
$$;

-- The whole key is tried before its column alone, and a search of its own before a synonym.
create function acha_pesquisa(p_chave text) returns setof Sys_Pesquisa language sql stable as $$
    select p.*
    from ltrim(btrim(p_chave), '.') inteira,
         unnest(array[inteira, substring(inteira from '\.(.*)')]) with ordinality tentativa (chave, ordem)
    left join Sys_PesquisaSinonimo s on s.Sinonimo = lib.key(tentativa.chave)
    join Sys_Pesquisa p on p.Chave in (lib.key(tentativa.chave), s.Chave)
    order by tentativa.ordem, p.Chave = s.Chave
    limit 1
$$;

create function pode_manter_tabela(p_cod_regra integer, p_cod_user integer) returns boolean language sql stable
return case when p_cod_regra is null then tem_permissao(1, p_cod_user, 3)
            else tem_permissao(p_cod_regra, p_cod_user) end;

-- No search of this database differs by module or by field.
create function FN_TBPRO_PesquisaTabela(p_chave text, p_cod_user integer, p_cod_modulo integer, p_cod_campo integer)
returns table (FnPesquisa text, FnDetalhe text, FnCampos text, FnStep text, BitInsere boolean, BitEdita boolean,
               BitRemove boolean, Nome text, Tabela_Commit text, Coluna_Where text)
language sql stable as $$
    select p.FnPesquisa, p.FnDetalhe, p.FnCampos, p.FnStep, pode_manter_tabela(p.Cod_RegraInsere, p_cod_user),
           pode_manter_tabela(p.Cod_RegraEdita, p_cod_user), pode_manter_tabela(p.Cod_RegraRemove, p_cod_user),
           p.Nome, p.Tabela_Commit, p.Coluna_Where
    from acha_pesquisa(p_chave) p
$$;

-- The highest Seq stands first.
create function FN_TBPRO_Menu(p_cod_user integer)
returns table (Seq integer, Grupo text, Nome text, Chave text) language sql stable as $$
    select row_number() over (order by lib.fold(p.Grupo) desc, lib.fold(p.Nome) desc)::integer,
           p.Grupo, p.Nome, p.Chave::text
    from Sys_Pesquisa p
    where p.Grupo is not null and pode_manter_tabela(null, p_cod_user)
$$;

-- Whether a lookup row may be used in a portfolio. Without a portfolio (null or 0) every row may.
create function serve_carteira(p_da_linha integer, p_cod_carteira integer) returns boolean language sql immutable
return p_da_linha is null or coalesce(p_cod_carteira, 0) in (0, p_da_linha);
