-- citext ignores case but not blanks, and an owner's files must be found however its table was spelled.
create function apara_tabela_origem() returns trigger language plpgsql as $$
begin
    new.TabelaOrigem := lib.key(new.TabelaOrigem);
    return new;
end $$;

create trigger apara_tabela_origem before insert or update of TabelaOrigem on Db_Arquivo
for each row execute function apara_tabela_origem();

-- A writer that does not know the file's type, such as a routine's link to a file already stored, writes 0.
create function tipo_nao_informado() returns trigger language plpgsql as $$
begin
    if new.Cod_TpArquivo = 0 then
        new.Cod_TpArquivo := 1;
    end if;
    return new;
end $$;

create trigger tipo_nao_informado before insert or update of Cod_TpArquivo on Db_Arquivo
for each row execute function tipo_nao_informado();

-- "Db_Andamento" gives "Cod_TpAndamento".
create function coluna_tipo_origem(p_tabela text) returns citext language sql immutable
return lib.key(regexp_replace(p_tabela, 'Db_', 'Cod_Tp', 'gi'));

-- What the files of a record need to know of it, found by the names of its table's columns, so that any table can own
-- files. All is null for an unknown table.
create function origem_dos_arquivos(p_tabela text, p_codigo integer,
    out coluna_chave text, out coluna_principal text, out cod_tipo integer, out cod_principal integer)
language plpgsql stable as $$
declare
    v_tabela regclass;
    v_registro jsonb;
begin
    select i.indrelid, a.attname into v_tabela, coluna_chave
    from pg_index i join pg_attribute a on (a.attrelid, a.attnum) = (i.indrelid, i.indkey[0])
    where i.indrelid = to_regclass(quote_ident(lower(btrim(coalesce(p_tabela, '')))))
      and i.indisprimary and a.atttypid = 'integer'::regtype;
    if not found then
        return;
    end if;

    select min(attname) into coluna_principal
    from pg_attribute where attrelid = v_tabela and attname in ('cod_arquivo', 'cod_arquivoguia');

    execute format('select to_jsonb(t) from %s t where %I = $1', v_tabela, coluna_chave) into v_registro using p_codigo;
    cod_tipo := v_registro ->> lower(coluna_tipo_origem(p_tabela)::text);
    cod_principal := coalesce(v_registro ->> 'cod_arquivo', v_registro ->> 'cod_arquivoguia');
end $$;

-- Every active document type, with what the filter of an origin type says of it. Without one, all are offered.
create function tipos_de_arquivo(p_tabela text, p_tipo integer)
returns table (codigo integer, nome text, oferecido boolean, padrao boolean, unico boolean) language sql stable as $$
    select t.Cod_TpArquivo, t.Nome, p_tipo is null or t.Bit_Geral or f.Cod_Filtro is not null,
           coalesce(f.Bit_Default, false), coalesce(f.Bit_Unico, false)
    from Tb_TpArquivo t
    left join FLT_TpArquivo_TpOrigem f on f.Cod_TpArquivo = t.Cod_TpArquivo and f.Bit_Ativo
        and f.Column_Name = coluna_tipo_origem(p_tabela) and f.Cod_TpOrigem = p_tipo
    where t.Bit_Ativo
$$;

create function FN_ARQ_Pesquisa_Arquivo(p_user integer, p_tabela text, p_codigo integer)
returns table (Cod_Arquivo integer, Caminho text, Nome text, Cod_TpArquivo integer, Bit_Principal boolean,
               "Caminho Origem" text, Dt_Cadastro timestamp, Bit_Ativo boolean, SEQ integer)
language sql stable as $$
    select a.Cod_Arquivo, a.Caminho, t.Nome, a.Cod_TpArquivo,
           a.Bit_Ativo and a.Cod_Arquivo is not distinct from o.cod_principal,
           a.Nome_Original, a.Dt_Cadastro, a.Bit_Ativo,
           row_number() over (order by not a.Bit_Ativo, a.Cod_Arquivo)::integer
    from Db_Arquivo a
    join Tb_TpArquivo t on t.Cod_TpArquivo = a.Cod_TpArquivo
    cross join origem_dos_arquivos(p_tabela, p_codigo) o
    where a.TabelaOrigem = lib.key(p_tabela) and a.CodigoOrigem = p_codigo
$$;

create function FN_ARQ_Pesquisa_TpArquivo(p_modulo text, p_codigo integer, p_tipo integer, p_tabela text,
                                          p_user integer, p_todos integer)
returns table (Cod_TpArquivo integer, Nm_TpArquivo text, Bit_Principal boolean,
               Tabela text, Coluna text, Coluna_Chave text, Chave integer)
language sql stable as $$
    select t.codigo, t.nome,
           o.coluna_principal is not null and not exists (
               select from Db_Arquivo a where a.Cod_Arquivo = o.cod_principal and a.Bit_Ativo),
           btrim(p_tabela), o.coluna_principal, o.coluna_chave, p_codigo
    from origem_dos_arquivos(p_tabela, p_codigo) o
    cross join tipos_de_arquivo(p_tabela, coalesce(nullif(p_tipo, 0), o.cod_tipo)) t
    where p_todos = 1 or t.oferecido or t.codigo = 1
    order by t.padrao desc, t.codigo <> 1, lib.fold(t.nome)
$$;

-- A type that the file's name mentions is proposed before the filter's default.
create function FN_ARQ_Lista_TpArquivo(p_modulo text, p_codigo integer, p_tipo integer, p_tabela text,
                                       p_user integer, p_arquivo text)
returns table (Cod_TpArquivo integer, Nm_TpArquivo text, Bit_Unico boolean, Bit_Default boolean, Bit_Salvo boolean)
language sql stable as $$
    with oferecidos as (
        select t.*, strpos(translate(lib.fold(regexp_replace(p_arquivo, '^.*[/\\]', '')), '-_', '  '),
                           lib.fold(t.nome)) > 0 as citado
        from tipos_de_arquivo(p_tabela, p_tipo) t
        where t.oferecido and t.codigo <> 1
    )
    select codigo, nome, unico,
           (citado or padrao) and row_number() over (order by citado desc, citado or padrao desc, length(nome) desc) = 1,
           p_codigo is not null
    from oferecidos
    order by lib.fold(nome)
$$;

-- The fields of a new row of FLT_TpArquivo_TpOrigem, in the sub-form layout.
create function PCD_TBPRO_CamposFormArquivo(p_user integer, p_coluna text, p_tipo integer)
returns table (Caption text, Bit_Visivel boolean, Dica text, Tipo text, Coluna text, Tamanho integer, Consulta text,
               Validacao text, Valor text, Codigo integer, Linha integer)
language sql stable as $$
    select caption, tipo = 'CHECKBOX', null, tipo, coluna, 0, null, null, valor, codigo, linha
    from (values (1, 'Tipo de arquivo', 'FORMSELECIONA', 'Cod_TpArquivo', null, null),
                 (2, 'Coluna de origem', 'STRING', 'Column_Name', p_coluna, null),
                 (3, 'Tipo de origem', 'CODIGO_EXTERNO', 'Cod_TpOrigem', null, p_tipo),
                 (4, 'Usuário', 'CODIGO_EXTERNO', 'Cod_UserCadastro', null, p_user),
                 (5, 'Padrão: já vem selecionado para um arquivo novo', 'CHECKBOX', 'Bit_Default', '0', null),
                 (6, 'Único: um arquivo novo substitui os anteriores deste tipo', 'CHECKBOX', 'Bit_Unico', '0', null)
         ) campo (linha, caption, tipo, coluna, valor, codigo)
    order by linha
$$;

-- A document of an inbox becomes a file of one record. The transaction that inserts the file's row takes the
-- document's row locked and makes it name that file, so a second filing of the same document, from any workstation,
-- waits for the first and is then refused, naming who filed it. A document whose file is no longer active (removed, or
-- a filing that was taken back) is filed again. Answers whether the document was filed for the first time. The
-- office login reads Sys_ArquivoCaixa and writes it only through here.
create or replace function PCD_ARQ_ReservaDocumento(p_container text, p_arquivo text, p_versao text,
                                                    p_cod_arquivo integer, p_cod_user integer)
returns boolean language plpgsql security definer set search_path = public, pg_temp as $$
declare
    v_reserva Sys_ArquivoCaixa;
    v_nome text;
begin
    insert into Sys_ArquivoCaixa (Container, Arquivo, Versao, Cod_Arquivo, Cod_User)
    values (p_container, p_arquivo, p_versao, p_cod_arquivo, p_cod_user)
    on conflict (Container, Arquivo, Versao) do nothing;
    if found then
        return true;
    end if;

    select * into v_reserva from Sys_ArquivoCaixa r
    where r.Container = p_container and r.Arquivo = p_arquivo and r.Versao = p_versao
    for update;
    if exists (select from Db_Arquivo a where a.Cod_Arquivo = v_reserva.Cod_Arquivo and a.Bit_Ativo) then
        select u.Nome into v_nome from Tb_Usuario u where u.Cod_User = v_reserva.Cod_User;
        perform recusa(format('O documento %s já foi arquivado por %s em %s. Ele não foi arquivado de novo.',
                              p_arquivo, coalesce(v_nome, 'outro usuário'),
                              to_char(v_reserva.Dt_Arquivado, 'DD/MM/YYYY HH24:MI')));
    end if;
    update Sys_ArquivoCaixa r
    set Cod_Arquivo = p_cod_arquivo, Cod_User = p_cod_user, Dt_Arquivado = localtimestamp(0)
    where r.Cod_ArquivoCaixa = v_reserva.Cod_ArquivoCaixa;
    return false;
end $$;
