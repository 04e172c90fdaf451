-- Record groups: how they are defined, and how the client reads them.

create procedure define_grupo(p_formulario integer, p_tipo text, p_caption text, p_linhas text,
                              p_dica text default null, p_dona text default null, p_insere integer default null,
                              p_edita integer default null, p_remove integer default null)
language sql as $$
    insert into Sys_Grupo (Cod_Formulario, Tipo, Caption, Dica, Linhas, Tabela_Dona,
                           Cod_RegraInsere, Cod_RegraEdita, Cod_RegraRemove)
    values (p_formulario, upper(p_tipo), p_caption, p_dica, p_linhas, p_dona, p_insere, p_edita, p_remove)
    on conflict (Cod_Formulario) do update
    set (Tipo, Caption, Dica, Linhas, Tabela_Dona, Cod_RegraInsere, Cod_RegraEdita, Cod_RegraRemove)
      = (upper(p_tipo), p_caption, p_dica, p_linhas, p_dona, p_insere, p_edita, p_remove)
$$;

create type definicao_grupo as (
    Tipo text, FnGrid text, Caption text, Dica text, Tabela_Commit text, Coluna_Where text, FnCampos text,
    Bit_Adiciona boolean, Bit_Edita boolean, Bit_Remove boolean, FnStep text);

-- Each kind of group has its own placeholder for the key of the row that is edited.
create function FN_TBPRO_Grupos(p_cod_user integer, p_grupos integer[]) returns setof definicao_grupo
language sql stable as $$
    select g.Tipo, g.Linhas, g.Caption, g.Dica, f.Tabela, coluna_chave(f.Tabela::regclass),
           case g.Tipo
               when 'FORMSTEP' then sql_do_formulario(Cod_Formulario)
               when 'FORMSELECIONA'
               then format('select * from FN_TBPRO_CamposSubForm(%s, @COD_FORMSELECIONA)', Cod_Formulario)
               else format('select * from FN_TBPRO_CamposSubForm(%s, '
                           'case when @modoCommit::text = ''EDIT'' then @COD_ATUAL::integer end)', Cod_Formulario)
           end,
           g.Cod_RegraInsere is null or tem_permissao(g.Cod_RegraInsere, p_cod_user),
           g.Cod_RegraEdita is null or tem_permissao(g.Cod_RegraEdita, p_cod_user),
           g.Cod_RegraRemove is null or tem_permissao(g.Cod_RegraRemove, p_cod_user),
           sql_dos_steps(Cod_Formulario)
    from Sys_Grupo g join Sys_Formulario f using (Cod_Formulario)
    where Cod_Formulario = any (p_grupos)
    order by array_position(p_grupos, Cod_Formulario)
$$;

-- The query of a field that shows those groups.
create function sql_dos_grupos(variadic p_grupos integer[]) returns text language sql immutable
return format('select * from FN_TBPRO_Grupos(@COD_USER, %L)', p_grupos);

-- No group of this database differs by record.
create function FN_SYS_Pesquisa_CTRLFORM(p_cod_user integer, p_tabela text, p_codigo integer)
returns setof definicao_grupo language sql stable as $$
    select * from FN_TBPRO_Grupos(p_cod_user, array(
        select Cod_Formulario from Sys_Grupo where Tabela_Dona = lib.key(p_tabela) order by Cod_Formulario))
$$;
