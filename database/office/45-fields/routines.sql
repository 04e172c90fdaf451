-- Dynamic forms: how they are defined, and the three row layouts in which the client reads them.

-- Starts the definition of a form afresh; define_campo adds its fields in order.
create procedure define_formulario(p_formulario integer, p_tabela regclass, p_steps text[] default '{}')
language sql as $$
    delete from Sys_Formulario where Cod_Formulario = p_formulario;
    insert into Sys_Formulario (Cod_Formulario, Tabela, Steps) values (p_formulario, p_tabela::text, p_steps);
$$;

create procedure define_campo(p_formulario integer, p_linha integer, p_tipo text, p_caption text default '',
                              p_coluna text default null, p_obrigatorio boolean default false,
                              p_tamanho integer default 0, p_consulta text default null, p_validacao text default null,
                              p_dica text default null, p_padrao text default null, p_texto text default null,
                              p_step integer default 1, p_condicao text default null, p_visivel boolean default true,
                              p_habilitado boolean default true, p_proximo boolean default false)
language sql as $$
    insert into Sys_Campo (Cod_TBPRO_Campo, Cod_Formulario, Step, Linha, Caption, Coluna, Tipo, Tamanho, Consulta,
                           Validacao, Dica, Texto, Padrao, Condicao, Bit_Visivel, Bit_Habilitado, Bit_Proximo)
    select p_formulario * 100 + count(*) + 1, p_formulario, p_step, p_linha, p_caption, p_coluna, upper(p_tipo),
           p_tamanho, p_consulta,
           case when p_obrigatorio
                then format('select coalesce(btrim(@VALOR_CAMPO::text), '''') <> '''', %L',
                            format('Informe o campo %s.', p_caption))
                else p_validacao end,
           p_dica, p_texto, p_padrao, p_condicao, p_visivel, p_habilitado, p_proximo
    from Sys_Campo where Cod_Formulario = p_formulario
$$;

-- The query of a COMBOBOX over fixed items, each given as 'key=Text' or, where the two are the same, as 'Text'.
create function sql_de_itens(variadic p_itens text[]) returns text language sql immutable
return format('select n, split_part(item, ''='', 1), split_part(item, ''='', -1) '
              'from unnest(%L::text[]) with ordinality itens (item, n)', p_itens);

-- The query of a file field.
create function sql_de_arquivo(p_container text, p_filtro text) returns text language sql immutable
return format('select %L, %L', p_container, p_filtro);

-- The statement by which the client asks for a form's fields. A wizard's carries the answers that a client sends;
-- that of a wizard of a case's records (p_da_pasta) also the case that the client opens it for.
create function sql_do_formulario(p_formulario integer, p_da_pasta boolean default false) returns text
language sql stable as $$
    select case when cardinality(f.Steps) = 0
                then format('select * from PCD_TBPRO_Campos(%s, @COD_USER, @CODIGO_HIDE, null)', p_formulario)
                else format('select * from %s(%s, @STEP, @CODIGO_HIDE, %sjsonb_object(array[%s]::text[]))',
                            case when p_da_pasta then 'FN_TBPRO_CamposStepPasta' else 'FN_TBPRO_CamposStep' end,
                            p_formulario, case when p_da_pasta then '@COD_PASTA, ' else '' end,
                            (select string_agg(format('%L, @COLUMN_%s', lower(coluna), coluna), ', ')
                             from (select coluna_chave(f.Tabela::regclass)
                                   union all
                                   select c.Coluna from Sys_Campo c
                                   where c.Cod_Formulario = p_formulario and c.Step < 99 and c.Coluna is not null
                                     and c.Tipo in ('STRING', 'INTEGER', 'FLOAT', 'MONEY', 'PERCENT', 'DATE', 'DATETIME',
                                                    'CHECKBOX', 'COMBOBOX', 'COMBO_SQL', 'FORM_BUSCA')) enviadas (coluna)))
           end
    from Sys_Formulario f where f.Cod_Formulario = p_formulario
$$;

create function sql_dos_steps(p_formulario integer) returns text language sql stable as $$
    select format('select * from FN_TBPRO_Steps(%s)', p_formulario)
    from Sys_Formulario where Cod_Formulario = p_formulario and cardinality(Steps) > 0
$$;

-- Makes a search add and edit its rows with that form.
create procedure usa_formulario(p_chave text, p_formulario integer) language sql as $$
    update Sys_Pesquisa set FnCampos = sql_do_formulario(p_formulario), FnStep = sql_dos_steps(p_formulario)
    where Chave = lib.key(p_chave)
$$;

-- A stored row with lower-case keys; null when there is none.
create function linha_da_tabela(p_tabela regclass, p_codigo integer) returns jsonb language plpgsql stable as $$
declare
    v_linha jsonb;
begin
    execute format('select to_jsonb(t) from %s t where %I = $1', p_tabela, coluna_chave(p_tabela))
        into v_linha using p_codigo;
    return v_linha;
end $$;

-- What a form starts from: the stored row, or the defaults of a new one.
create function dados_do_formulario(p_formulario integer, p_codigo integer) returns jsonb language plpgsql stable as $$
declare
    v_dados jsonb;
begin
    if p_codigo is null then
        return (select coalesce(jsonb_object_agg(lower(Coluna), Padrao), '{}')
                from Sys_Campo where Cod_Formulario = p_formulario and Coluna is not null);
    end if;
    select linha_da_tabela(Tabela::regclass, p_codigo) into v_dados from Sys_Formulario where Cod_Formulario = p_formulario;
    if v_dados is null then
        raise exception 'Registro % não encontrado.', p_codigo;
    end if;
    return v_dados;
end $$;

-- A column's value as a definition row gives it: numbers with a decimal comma, a percent as the percentage.
create function valor_do_campo(p_tipo text, p_valor text) returns text language sql stable
return case when p_tipo in ('FLOAT', 'MONEY') then replace(trim_scale(p_valor::numeric)::text, '.', ',')
            when p_tipo = 'PERCENT' then replace(trim_scale(p_valor::numeric * 100)::text, '.', ',')
            when p_tipo = 'DATE' then texto_data(p_valor::timestamp)
            when p_tipo = 'DATETIME' then to_char(p_valor::timestamp, 'DD/MM/YYYY HH24:MI:SS')
            when p_tipo = 'CHECKBOX' then p_valor::boolean::integer::text
            else p_valor end;

-- The current value and key of a field.
create function conteudo_do_campo(c Sys_Campo, p_dados jsonb, out Valor text, out Codigo text)
language plpgsql stable as $$
declare
    v_valor constant text := case when c.Coluna is null then c.Padrao else p_dados ->> lower(c.Coluna) end;
begin
    if c.Tipo not in ('COMBO_SQL', 'FORM_BUSCA', 'FORM_PESSOA', 'FORMSELECIONA', 'CODIGO_EXTERNO') then
        Valor := valor_do_campo(c.Tipo, v_valor);
        Codigo := case when c.Tipo = 'COMBOBOX' then v_valor end;
        return;
    end if;

    Codigo := v_valor;
    if c.Texto is not null then
        execute c.Texto into Valor using p_dados;
    else
        select linha_da_tabela(k.confrelid, v_valor::integer) ->> 'nome' into Valor
        from Sys_Formulario f
        join pg_attribute a on a.attrelid = f.Tabela::regclass and a.attname = lower(c.Coluna)
        join pg_constraint k on k.conrelid = a.attrelid and k.contype = 'f' and k.conkey = array[a.attnum]
        where f.Cod_Formulario = c.Cod_Formulario;
    end if;
    Valor := coalesce(Valor, Codigo);
end $$;

-- The single-page layout. No form of this database differs by user or by module.
create function PCD_TBPRO_Campos(p_formulario integer, p_cod_user integer, p_codigo integer, p_cod_modulo integer)
returns table (Cod_TBPRO_Campo integer, Step integer, Caption text, Coluna text, Tipo text, Tamanho integer,
               Validacao text, Linha integer, Consulta text, Dica text, Bit_Visivel boolean, Valor text, Codigo text,
               Bit_Habilitado boolean)
language sql stable as $$
    select c.Cod_TBPRO_Campo, c.Step, c.Caption, c.Coluna, c.Tipo, c.Tamanho, c.Validacao, c.Linha, c.Consulta, c.Dica,
           c.Bit_Visivel, v.Valor, v.Codigo, c.Bit_Habilitado
    from dados_do_formulario(p_formulario, p_codigo) dados, Sys_Campo c, conteudo_do_campo(c, dados) v
    where c.Cod_Formulario = p_formulario
    order by c.Cod_TBPRO_Campo
$$;

-- The sub-form layout, for the rows of a record group.
create function FN_TBPRO_CamposSubForm(p_formulario integer, p_codigo integer)
returns table (Caption text, Bit_Visivel boolean, Dica text, Tipo text, Coluna text, Tamanho integer, Consulta text,
               Validacao text, Valor text, Codigo text, Linha integer, Cod_TBPRO_Campo integer)
language sql stable as $$
    select Caption, Bit_Visivel, Dica, Tipo, Coluna, Tamanho, Consulta, Validacao, Valor, Codigo, Linha, Cod_TBPRO_Campo
    from PCD_TBPRO_Campos(p_formulario, null, p_codigo, null)
$$;

create function FN_TBPRO_Steps(p_formulario integer) returns table (Step integer, Nome text) language sql stable as $$
    select s.numero::integer, s.nome
    from Sys_Formulario f, unnest(f.Steps) with ordinality s (nome, numero)
    where f.Cod_Formulario = p_formulario
$$;

-- The step layout. With a key: the stored record, whole or up to p_step. Without: the steps answered so far and the
-- next one, or with p_inteiro every step. The key then comes among the answers, from a hidden row, so that later steps
-- still show what is stored. A field whose condition fails is hidden and null, which clears its column.
create function FN_TBPRO_CamposStep(p_formulario integer, p_step integer, p_codigo integer, p_respostas jsonb,
                                    p_inteiro boolean default false)
returns table (Linha integer, Step integer, Caption text, Coluna text, Tipo text, Bit_Habilitado boolean,
               Validacao text, Consulta text, Tamanho integer, Dica text, Codigo text, Valor text, Bit_Visivel boolean,
               Bit_Proximo boolean)
language plpgsql stable as $$
declare
    v_chave constant text :=
        (select coluna_chave(f.Tabela::regclass) from Sys_Formulario f where f.Cod_Formulario = p_formulario);
    v_codigo constant integer := coalesce(p_codigo, (p_respostas ->> v_chave)::integer);
    v_dados jsonb := dados_do_formulario(p_formulario, v_codigo);
    v_ate integer := case when p_step > 0 then p_step else 99 end;
    v_pede boolean;
    c Sys_Campo;
begin
    if p_codigo is null then
        select v_dados || coalesce(jsonb_object_agg(r.key, r.value), '{}') into v_dados
        from jsonb_each(p_respostas) r
        join Sys_Campo k on k.Cod_Formulario = p_formulario and lower(k.Coluna) = r.key and k.Step <= p_step;
        if not p_inteiro then
            select min(k.Step) into v_ate from Sys_Campo k where k.Cod_Formulario = p_formulario and k.Step > p_step;
        end if;
    end if;

    if v_codigo is not null then
        return query select 0, 1, '', v_chave, 'INTEGER', true, null, null, 0, null, null, v_codigo::text, false, false;
    end if;
    for c in select * from Sys_Campo k where k.Cod_Formulario = p_formulario and k.Step <= v_ate
             order by k.Step, k.Cod_TBPRO_Campo loop
        execute format('select coalesce(%s, false)', coalesce(c.Condicao, 'true')) into v_pede using v_dados;
        return query select c.Linha, c.Step, c.Caption, c.Coluna, c.Tipo, c.Bit_Habilitado, c.Validacao,
                            coalesce(c.Consulta, case when c.Tipo = 'MONEY' then 'R$ ' end), c.Tamanho, c.Dica,
                            v.Codigo, v.Valor, c.Bit_Visivel and v_pede, c.Bit_Proximo
                     from conteudo_do_campo(c, case when v_pede then v_dados end) v;
    end loop;
end $$;

-- The step layout of a wizard of a case's records: its hidden Cod_Pasta starts with the case. Such a wizard has no
-- header to walk, so a new record's first view holds every step; a changed answer still asks for the steps after it.
create function FN_TBPRO_CamposStepPasta(p_formulario integer, p_step integer, p_codigo integer, p_cod_pasta integer,
                                         p_respostas jsonb)
returns table (Linha integer, Step integer, Caption text, Coluna text, Tipo text, Bit_Habilitado boolean,
               Validacao text, Consulta text, Tamanho integer, Dica text, Codigo text, Valor text, Bit_Visivel boolean,
               Bit_Proximo boolean)
language sql stable as $$
    select c.Linha, c.Step, c.Caption, c.Coluna, c.Tipo, c.Bit_Habilitado, c.Validacao, c.Consulta, c.Tamanho, c.Dica,
           c.Codigo, case when lib.key(c.Coluna) = 'Cod_Pasta' then coalesce(c.Valor, p_cod_pasta::text) else c.Valor end,
           c.Bit_Visivel, c.Bit_Proximo
    from FN_TBPRO_CamposStep(p_formulario, p_step, p_codigo, p_respostas, p_inteiro => p_step = 0) c
$$;

-- Whether the client is to write the audit columns of an insert (0) or an update (1).
create function FN_Sys_LogTabelas(p_tabela text, p_operacao integer, p_cod_user integer) returns boolean
language sql stable
return tem_coluna(to_regclass(btrim(p_tabela)), case p_operacao when 0 then 'Dt_Cadastro' else 'Dt_Alterado' end);

-- A form writes null for a box that was unticked. The arguments name the bits that take it for false.
create function nulo_e_falso() returns trigger language plpgsql as $$
begin
    return jsonb_populate_record(new, (select jsonb_object_agg(coluna, false) from unnest(tg_argv) coluna
                                       where to_jsonb(new) ->> coluna is null));
end $$;

-- Gives that trigger to every table of ours with such bits that lacks it; the demo calls it again for its own tables,
-- which come after the routines.
create procedure private.cria_nulo_e_falso() language plpgsql as $$
declare
    v_comando text;
begin
    for v_comando in
        select format('create trigger a_nulo_e_falso before update on %s for each row when (%s) '
                      'execute function nulo_e_falso(%s)', a.attrelid::regclass,
                      string_agg(format('new.%I is null', a.attname), ' or ' order by a.attnum),
                      string_agg(quote_literal(a.attname), ', ' order by a.attnum))
        from pg_attribute a join pg_class t on t.oid = a.attrelid
        where t.relkind = 'r' and t.relnamespace in ('public'::regnamespace, 'vrel'::regnamespace)
          and a.atttypid = 'boolean'::regtype and a.attnotnull and a.attname <> 'bit_ativo' and not a.attisdropped
          and not exists (select from pg_trigger g where g.tgrelid = a.attrelid and g.tgname = 'a_nulo_e_falso')
        group by a.attrelid
    loop
        execute v_comando;
    end loop;
end $$;
call private.cria_nulo_e_falso();
