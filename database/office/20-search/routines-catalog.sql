-- Plain lookup tables: search, detail and form all follow from the catalog and a list of captions.

create function coluna_chave(p_tabela regclass) returns text language sql stable as $$
    select a.attname::text
    from pg_constraint c join pg_attribute a on (a.attrelid, a.attnum) = (c.conrelid, c.conkey[1])
    where c.conrelid = p_tabela and c.contype = 'p'
$$;

create function tem_coluna(p_tabela regclass, p_coluna text) returns boolean language sql stable
return exists (select from pg_attribute where attrelid = p_tabela and attname = lower(p_coluna) and not attisdropped);

-- Valor and Texto are SQL over the row "t": the value as a grid wants it, and as a person reads it.
create function colunas_da_tabela(p_chave text, p_tabela regclass)
returns table (Ordem integer, Coluna text, Caption text, Tipo text, Obrigatoria boolean, Valor text, Texto text)
language sql stable as $$
    select c.Ordem, c.Coluna, c.Caption, k.tipo, a.attnotnull and k.tipo <> 'CHECKBOX', v.valor,
           format(case k.tipo when 'CHECKBOX' then 'case when %s then ''Sim'' else ''Não'' end'
                              when 'FLOAT' then 'texto_numero(%s)'
                              when 'DATE' then 'texto_data(%s)'
                              else '%s::text' end, v.valor)
    from Sys_PesquisaColuna c
    join pg_attribute a on a.attrelid = p_tabela and a.attname = lower(c.Coluna)
    left join pg_constraint f on f.conrelid = p_tabela and f.contype = 'f' and f.conkey = array[a.attnum]
    cross join lateral (select case when f.oid is not null then 'FORM_BUSCA'
                                    when a.attname = 'cor' then 'COMBO_COLOR'
                                    when a.atttypid = 'boolean'::regtype then 'CHECKBOX'
                                    when a.atttypid = 'integer'::regtype then 'INTEGER'
                                    when a.atttypid = 'numeric'::regtype then 'FLOAT'
                                    when a.atttypid = 'date'::regtype then 'DATE'
                                    else 'STRING' end) k (tipo)
    cross join lateral (select case when f.oid is null then format('t.%I', a.attname)
                                    else format('(select r.Nome from %s r where r.%I = t.%I)',
                                                f.confrelid::regclass, coluna_chave(f.confrelid), a.attname)
                               end) v (valor)
    where c.Chave = lib.key(p_chave)
    order by c.Ordem
$$;

-- The single-page form of a row, or with a null key of a new one.
create function FN_TBPRO_CamposTabela(p_chave text, p_codigo integer)
returns table (Cod_TBPRO_Campo integer, Step integer, Caption text, Coluna text, Tipo text, Tamanho integer,
               Validacao text, Linha integer, Consulta text, Dica text, Bit_Visivel boolean, Valor text, Codigo text,
               Bit_Habilitado boolean)
language plpgsql stable as $$
declare
    v_tabela constant regclass := (select Tabela_Commit from acha_pesquisa(p_chave));
    c record;
begin
    for c in select * from colunas_da_tabela(p_chave, v_tabela) loop
        execute format('select %s, %s::text from %s t where %I = $1',
                       case c.Tipo when 'CHECKBOX' then c.Valor || '::integer::text'
                                   when 'FLOAT' then c.Valor || '::text' else c.Texto end,
                       case c.Tipo when 'FORM_BUSCA' then format('t.%I', lower(c.Coluna)) else 'null' end,
                       v_tabela, coluna_chave(v_tabela))
            into Valor, Codigo using p_codigo;
        Validacao := case when c.Obrigatoria
                          then format('select coalesce(btrim(@VALOR_CAMPO::text), '''') <> '''', %L',
                                      format('Informe o campo %s.', c.Caption)) end;
        return query select 0, 1, c.Caption, c.Coluna, c.Tipo, 200, Validacao, c.Ordem, null, null, true,
                            Valor, Codigo, true;
    end loop;
end $$;

-- Defines the search of a table with a column Nome under the name of its key column, and lists the table in a group
-- of the browser. p_colunas names what to show besides the name and the portfolio, each as 'Column=Caption'.
create procedure define_tabela(p_tabela regclass, p_nome text, p_grupo text, p_colunas text[] default '{}',
                               p_insere integer default null)
language plpgsql as $$
declare
    v_chave constant text := coluna_chave(p_tabela);
    v_por_carteira constant boolean := v_chave <> 'cod_carteira' and tem_coluna(p_tabela, 'Cod_Carteira');
    v_filtro constant text := concat_ws(' and ', 'lib.contains(t.Nome, @ARGUMENTO)',
        case when tem_coluna(p_tabela, 'Bit_Ativo') then 't.Bit_Ativo' end,
        case when v_por_carteira then 'serve_carteira(t.Cod_Carteira, @COD_CARTEIRA)' end);
begin
    call define_pesquisa(v_chave, p_nome, '', p_tabela => p_tabela::text, p_coluna => v_chave, p_grupo => p_grupo,
        p_campos => format('select * from FN_TBPRO_CamposTabela(%L, @CODIGO_HIDE)', v_chave), p_insere => p_insere);

    delete from Sys_PesquisaColuna where Chave = lib.key(v_chave);
    insert into Sys_PesquisaColuna (Chave, Ordem, Coluna, Caption)
    select v_chave, ordem, split_part(item, '=', 1), split_part(item, '=', 2)
    from unnest(array['Nome=Nome'] || case when v_por_carteira then array['Cod_Carteira=Carteira'] end || p_colunas)
         with ordinality lista (item, ordem);
    if exists (select from Sys_PesquisaColuna where Chave = lib.key(v_chave) and not tem_coluna(p_tabela, Coluna)) then
        raise exception '% lacks one of the columns %', p_tabela, p_colunas;
    end if;

    update Sys_Pesquisa
    set (FnPesquisa, FnDetalhe) = (
        select format('select %1$s, t.%2$I as "Código", t.Nome as UtilizarBusca, t.%2$I as Codigo_Hide '
                      'from %3$s t where %4$s order by lib.fold(t.Nome), t.%2$I',
                      string_agg(format('%s as %I', c.Valor, c.Caption), ', '), v_chave, p_tabela, v_filtro),
               format('select html_titulo(t.Nome, %1$L) || html_tabela(concat_ws('''', %2$s)) '
                      'from %3$s t where t.%4$I = @CODIGO_HIDE',
                      p_nome,
                      concat_ws(', ', format('html_linha(''Código'', t.%I::text)', v_chave),
                                string_agg(format('html_linha(%L, %s)', c.Caption, c.Texto), ', ')
                                    filter (where c.Ordem > 1),
                                case when tem_coluna(p_tabela, 'Dt_Cadastro')
                                     then 'html_linha(''Cadastro'', texto_data(t.Dt_Cadastro)), '
                                          'html_linha(''Alteração'', texto_data(t.Dt_Alterado))' end),
                      p_tabela, v_chave)
        from colunas_da_tabela(v_chave, p_tabela) c)
    where Chave = lib.key(v_chave);
end $$;

-- The rows of a table with the columns Nome and Bit_Ativo, as a quick search wants them.
create function pesquisa_nomes(p_tabela regclass, p_cod_carteira integer, p_argumento text)
returns table ("Nome" text, UtilizarBusca text, Codigo_Hide integer) language plpgsql stable as $$
begin
    return query execute format(
        'select Nome, Nome, %I from %s where Bit_Ativo and lib.contains(Nome, $2) and serve_carteira(%s, $1) '
        'order by lib.fold(Nome), 3',
        coluna_chave(p_tabela), p_tabela,
        case when tem_coluna(p_tabela, 'Cod_Carteira') then 'Cod_Carteira' else 'null' end)
        using p_cod_carteira, p_argumento;
end $$;
