-- Extra fields: their definitions, their stored values and their validation.

create procedure define_validacao(p_tabela text, p_codigo integer, p_expressao text, p_mensagem text) language sql as $$
    insert into Tb_Validacao (Tabela, Codigo, Expressao, Mensagem) values (p_tabela, p_codigo, p_expressao, p_mensagem)
    on conflict (Tabela, Codigo) do update set Expressao = excluded.Expressao, Mensagem = excluded.Mensagem
$$;

-- Adds an extra field after those that the type has, or replaces the one with that tag.
create procedure define_info_adicional(p_tabela text, p_cod_tipo integer, p_tipo text, p_nome text, p_coluna text,
                                       p_obrigatorio boolean default false, p_tamanho integer default 0,
                                       p_lista regclass default null, p_consulta text default null,
                                       p_padrao text default null, p_grupo integer default null,
                                       p_dica text default null, p_expressao text default null,
                                       p_mensagem text default null)
language plpgsql as $$
declare
    v_codigo integer;
begin
    insert into Tb_InfoAdicional (Tabela, Cod_Tipo, Ordem, Nome, Coluna, Tipo, Tamanho, Grupo, Dica, Lista, Consulta,
                                  Padrao, Bit_Obrigatorio)
    select p_tabela, p_cod_tipo, coalesce(max(Ordem), 0) + 1, p_nome, p_coluna, upper(p_tipo), p_tamanho, p_grupo,
           p_dica, p_lista::text, p_consulta, p_padrao, p_obrigatorio
    from Tb_InfoAdicional where Tabela = lib.key(p_tabela) and Cod_Tipo = p_cod_tipo
    on conflict (Tabela, Cod_Tipo, Coluna) do update
    set (Nome, Tipo, Tamanho, Grupo, Dica, Lista, Consulta, Padrao, Bit_Obrigatorio)
      = (p_nome, upper(p_tipo), p_tamanho, p_grupo, p_dica, p_lista::text, p_consulta, p_padrao, p_obrigatorio)
    returning Cod_InfoAdicional into v_codigo;

    if p_expressao is not null then
        call define_validacao('Tb_InfoAdicional', v_codigo, p_expressao,
                              coalesce(p_mensagem, format('O campo %s é inválido.', p_nome)));
    end if;
end $$;

-- The value of one tag, read item by item as the client reads the text, so that a tag inside another item's value is
-- part of that value. Tags compare in any case and without surplus blanks; the value's runs of blanks become one, and
-- it loses the blanks, tabs and line breaks around it; null when the text has no such item or it holds only those.
-- Every quantifier is lazy: the first one sets whether the whole match is the shortest or the longest.
create function valor_da_tag(p_texto text, p_tag text) returns text language sql immutable as $$
    select nullif(regexp_replace(regexp_replace(item[2], ' {2,}', ' ', 'g'), '^\s+|\s+$', '', 'g'), '')
    from regexp_matches(p_texto, '<([^<>/][^<>]*?)>(.*?)</\1>', 'gi') with ordinality as m(item, n)
    where lower(btrim(regexp_replace(item[1], '\s+', ' ', 'g'))) = lower(btrim(regexp_replace(p_tag, '\s+', ' ', 'g')))
    order by n
    limit 1
$$;

-- The keys and names of a table, for a list or a search. A stored key is found even when its row was removed.
create function itens_da_lista(p_tabela regclass, p_argumento text, p_codigo integer)
returns table (Codigo_Hide integer, UtilizarBusca text, "Nome" text) language plpgsql stable as $$
begin
    return query execute format(
        'select %1$I, Nome, Nome from %2$s where case when $2 is null then %3$s and lib.contains(Nome, $1) '
        'else %1$I = $2 end order by lib.fold(Nome), 1',
        coluna_chave(p_tabela), p_tabela, case when tem_coluna(p_tabela, 'Bit_Ativo') then 'Bit_Ativo' else 'true' end)
        using p_argumento, p_codigo;
end $$;

-- Guardado is the value as Info_Adicional holds it; Codigo and Valor are the same as a control starts with it.
-- Defaults serve a new record, and one that is being given another type.
create function FN_SYS_InfoAdicionalCampos(p_tabela text, p_cod_tipo integer, p_codigo integer)
returns table (Cod_InfoAdicional integer, Tabela text, Dica text, Nome text, Tipo text, Tamanho integer, Grupo integer,
               Ordem integer, Bit_Obrigatorio boolean, Guardado text, Coluna text, Consulta text, Cod_Tipo integer,
               Codigo integer, Valor text)
language sql stable as $$
    select i.Cod_InfoAdicional, i.Tabela::text, i.Dica, i.Nome, i.Tipo, i.Tamanho, coalesce(i.Grupo, -i.Ordem), i.Ordem,
           i.Bit_Obrigatorio, guardado, i.Coluna::text,
           coalesce(i.Consulta,
                    case when i.Lista is not null
                         then format('select * from itens_da_lista(%L, %s)', i.Lista,
                                     case i.Tipo when 'COMBOBOX' then 'null, null' else '@ARGUMENTO, @CODIGO_HIDE' end)
                    end),
           i.Cod_Tipo, chave,
           case when i.Tipo in ('COMBO_SQL', 'FORM_BUSCA', 'COMBOBOX') and i.Lista is not null
                then linha_da_tabela(i.Lista::regclass, chave) ->> 'nome'
                when i.Tipo in ('COMBO_SQL', 'FORM_BUSCA') then null
                when i.Tipo = 'PERCENT' and guardado ~ '^-?\d+(\.\d+)?$' then valor_do_campo('PERCENT', guardado)
                else guardado end
    from regexp_replace(btrim(p_tabela), '^(Tb_Tp|Db_)', '', 'i') entidade
    cross join lateral (select case when p_codigo is not null and to_regclass('Db_' || entidade) is not null
                                    then linha_da_tabela(to_regclass('Db_' || entidade), p_codigo) end) r (registro)
    join Tb_InfoAdicional i on i.Tabela = lib.key(p_tabela) and i.Cod_Tipo = p_cod_tipo and i.Bit_Ativo
    cross join lateral coalesce(
        valor_da_tag(registro ->> 'info_adicional', i.Coluna), valor_da_tag(registro ->> 'info_adicional', i.Nome),
        case when registro ->> lower('Cod_Tp' || entidade) is distinct from p_cod_tipo::text then i.Padrao end) guardado
    cross join lateral (select case when i.Tipo in ('COMBO_SQL', 'FORM_BUSCA', 'COMBOBOX') and guardado ~ '^\d{1,9}$'
                                    then guardado::integer end) k (chave)
$$;

-- Judges the value of an extra field, or a text that goes with a type such as the number of an other-number type.
create function PCD_sys_validationpath(p_tabela text, p_codigo integer, p_valor text)
returns table (Bit_Valido boolean, Mensagem text) language sql stable as $$
    select motivo is null, coalesce(motivo, '')
    from coalesce(
        (select format('Informe o campo %s.', i.Nome)
         from Tb_InfoAdicional i
         where lib.key(p_tabela) = 'Tb_InfoAdicional' and i.Cod_InfoAdicional = p_codigo and i.Bit_Obrigatorio
           and (coalesce(btrim(p_valor), '') = '' or (i.Tipo = 'COMBOBOX' and p_valor = '0'))),
        (select v.Mensagem
         from Tb_Validacao v
         where v.Tabela = lib.key(p_tabela) and v.Codigo = p_codigo and btrim(p_valor) <> ''
           and btrim(p_valor) !~ ('^(?:' || v.Expressao || ')$'))) motivo
$$;
