-- What the document models read of a record.
--
-- FN_REPO_Pesquisa_Variaveis lists the markers that a model of an origin table may carry, such as @PROCESSO, which a
-- model writes @PROCESSO<MEMO1>@. FN_REPO_Dados<origin> answers one row for a record, whose column i is the value of
-- the i-th marker: the order of both is the contract, and repo_variaveis holds it for all of them.
--
-- What a job calls is PL/pgSQL with a generic plan, planned once for each connection: a SQL function is planned again
-- at every call, which took longer than running it.

create function repo_variaveis()
returns table (Tabela citext, Ordem integer, Variavel text, Descricao text) language sql immutable as $$
    select t.tabela, v.ordem, v.variavel, v.descricao
    from (values ('Db_Andamento'::citext), ('Db_Lancamento'), ('Db_Objeto')) t (tabela)
    cross join (values
        (1, '@PASTA', 'Código da pasta'),
        (2, '@PROCESSO', 'Número do processo'),
        (3, '@CLIENTE', 'Nome do cliente'),
        (4, '@CPF_CLIENTE', 'CPF ou CNPJ do cliente'),
        (5, '@JUIZO', 'Juízo'),
        (6, '@VLR_CAUSA', 'Valor da causa'),
        (7, '@DT_INICIO', 'Data de início do processo'),
        (8, '@HOJE', 'Data e hora em que o documento é gerado')) v (ordem, variavel, descricao)
    union all
    select 'Db_Andamento', ordem, variavel, descricao from (values
        (9, '@TP_ANDAMENTO', 'Tipo do andamento'),
        (10, '@DT_ANDAMENTO', 'Data do andamento'),
        (11, '@DESCRICAO', 'Descrição do andamento')) a (ordem, variavel, descricao)
    union all
    select 'Db_Lancamento', ordem, variavel, descricao from (values
        (9, '@TP_LANCAMENTO', 'Tipo do lançamento'),
        (10, '@DT_LANCAMENTO', 'Data do lançamento'),
        (11, '@VLR_LANCAMENTO', 'Valor do lançamento'),
        (12, '@DESCRICAO', 'Descrição do lançamento')) l (ordem, variavel, descricao)
    union all
    select 'Db_Objeto', ordem, variavel, descricao from (values
        (9, '@TP_OBJETO', 'Tipo do objeto'),
        (10, '@DESCRICAO', 'Descrição do objeto')) o (ordem, variavel, descricao)
    -- A batch and a receipt belong to no case.
    union all
    select 'Db_LoteFin', ordem, variavel, descricao from (values
        (1, '@LOTE', 'Nome do lote'),
        (2, '@TP_LOTE', 'Tipo do lote'),
        (3, '@DT_LOTE', 'Data do lote'),
        (4, '@DT_FECHAMENTO', 'Data de fechamento do lote'),
        (5, '@VLR_LOTE', 'Soma dos lançamentos do lote'),
        (6, '@DESCRICAO', 'Descrição do lote'),
        (7, '@HOJE', 'Data e hora em que o documento é gerado')) t (ordem, variavel, descricao)
    union all
    select 'Db_Recibo', ordem, variavel, descricao from (values
        (1, '@RECIBO', 'Número do recibo'),
        (2, '@TP_RECIBO', 'Tipo do recibo'),
        (3, '@DT_RECIBO', 'Data do recibo'),
        (4, '@CLIENTE', 'Nome do cliente'),
        (5, '@CPF_CLIENTE', 'CPF ou CNPJ do cliente'),
        (6, '@VLR_RECIBO', 'Valor do recibo'),
        (7, '@DESCRICAO', 'Descrição do recibo'),
        (8, '@HOJE', 'Data e hora em que o documento é gerado')) r (ordem, variavel, descricao)
$$;

create function FN_REPO_Pesquisa_Variaveis(p_tabela text)
returns table (Variavel text, Descricao text) language sql immutable as $$
    select Variavel, Descricao from repo_variaveis() where Tabela = p_tabela::citext order by Ordem
$$;

-- What a model job reads before the record's data, in one round trip: the model's row, once for each variable of
-- p_tabela in their order, with the variable's marker last; once with none when p_tabela has none or is null. No row
-- when there is no such model.
create function FN_REPO_Modelo(p_cod_repositorio integer, p_tabela text)
returns table (Caminho text, Fn_Dados text, CampoInicioExcel text, Bit_nomeColunaExcel boolean, Versao_Arquivo text,
               Variavel text)
language plpgsql stable set plan_cache_mode = force_generic_plan as $$
#variable_conflict use_column
begin
    return query
        select r.Caminho, r.Fn_Dados, r.CampoInicioExcel, r.Bit_nomeColunaExcel, r.Versao_Arquivo::text, v.Variavel
        from Tb_Repositorio r
        left join FN_REPO_Pesquisa_Variaveis(p_tabela) with ordinality v (Variavel, Descricao, Ordem) on true
        where r.Cod_Repositorio = p_cod_repositorio
        order by v.Ordem;
end $$;

-- The first eight columns of every data row: the case's.
create function repo_dados_processo(p_cod_pasta integer)
returns table (Pasta text, Processo text, Cliente text, CPF_Cliente text, Juizo text, Vlr_Causa numeric,
               Dt_Inicio date, Hoje timestamp)
language sql stable as $$
    select p.Codigo_Pasta, p.Nr_Processo, c.Nome, c.CPF, j.Nome, p.Vlr_Causa, p.Dt_Inicio,
           date_trunc('second', localtimestamp)
    from Db_Processo p
    left join Db_Pessoa c on c.Cod_Pessoa = p.Cod_Cliente
    left join Tb_Juizo j on j.Cod_Juizo = p.Cod_Juizo
    where p.Cod_Pasta = p_cod_pasta
$$;

create function FN_REPO_DadosAndamento(p_cod_andamento integer)
returns table (Pasta text, Processo text, Cliente text, CPF_Cliente text, Juizo text, Vlr_Causa numeric,
               Dt_Inicio date, Hoje timestamp, Tp_Andamento text, Dt_Andamento date, Descricao text)
language plpgsql stable set plan_cache_mode = force_generic_plan as $$
#variable_conflict use_column
begin
    return query
        select d.*, t.Nome, a.Dt_Andamento, a.Descricao
        from Db_Andamento a
        join Tb_TpAndamento t using (Cod_TpAndamento)
        cross join lateral repo_dados_processo(a.Cod_Pasta) d
        where a.Cod_Andamento = p_cod_andamento;
end $$;

create function FN_REPO_DadosLctoFin(p_cod_lancamento integer)
returns table (Pasta text, Processo text, Cliente text, CPF_Cliente text, Juizo text, Vlr_Causa numeric,
               Dt_Inicio date, Hoje timestamp, Tp_Lancamento text, Dt_Lancamento date, Vlr_Lancamento numeric,
               Descricao text)
language plpgsql stable set plan_cache_mode = force_generic_plan as $$
#variable_conflict use_column
begin
    return query
        select d.*, t.Nome, l.Dt_Lancamento, l.Vlr_Lancamento, l.Descricao
        from Db_Lancamento l
        join Tb_TpLancamento t using (Cod_TpLancamento)
        cross join lateral repo_dados_processo(l.Cod_Pasta) d
        where l.Cod_Lancamento = p_cod_lancamento;
end $$;

create function FN_REPO_DadosObjeto(p_cod_objeto integer)
returns table (Pasta text, Processo text, Cliente text, CPF_Cliente text, Juizo text, Vlr_Causa numeric,
               Dt_Inicio date, Hoje timestamp, Tp_Objeto text, Descricao text)
language plpgsql stable set plan_cache_mode = force_generic_plan as $$
#variable_conflict use_column
begin
    return query
        select d.*, t.Nome, o.Descricao
        from Db_Objeto o
        join Tb_TpObjeto t using (Cod_TpObjeto)
        cross join lateral repo_dados_processo(o.Cod_Pasta) d
        where o.Cod_Objeto = p_cod_objeto;
end $$;

create function FN_REPO_DadosLoteFin(p_cod_lotefin integer)
returns table (Lote text, Tp_Lote text, Dt_Lote date, Dt_Fechamento date, Vlr_Lote numeric, Descricao text,
               Hoje timestamp)
language plpgsql stable set plan_cache_mode = force_generic_plan as $$
#variable_conflict use_column
begin
    return query
        select b.Nm_Lote, t.Nome, b.Dt_Lote, b.Dt_Fechamento,
               (select coalesce(sum(l.Vlr_Lancamento), 0) from Db_Lancamento l
                where l.Cod_LoteFin = b.Cod_LoteFin and l.Bit_Ativo),
               b.Descricao, date_trunc('second', localtimestamp)
        from Db_LoteFin b
        join Tb_TpLoteFin t using (Cod_TpLoteFin)
        where b.Cod_LoteFin = p_cod_lotefin;
end $$;

create function FN_REPO_DadosRecibo(p_cod_recibo integer)
returns table (Recibo text, Tp_Recibo text, Dt_Recibo date, Cliente text, CPF_Cliente text, Vlr_Recibo numeric,
               Descricao text, Hoje timestamp)
language plpgsql stable set plan_cache_mode = force_generic_plan as $$
#variable_conflict use_column
begin
    return query
        select r.Nr_Recibo, t.Nome, r.Dt_Recibo, c.Nome, c.CPF, r.Vlr_Recibo, r.Descricao,
               date_trunc('second', localtimestamp)
        from Db_Recibo r
        join Tb_TpRecibo t using (Cod_TpRecibo)
        left join Db_Pessoa c on c.Cod_Pessoa = r.Cod_Cliente
        where r.Cod_Recibo = p_cod_recibo;
end $$;

-- The data table of the demo workbook model: the progress entries of the entry's case, newest first, each typed as it
-- is stored. BLOBFILE_Tipo makes the type's cell a link to the case's page at the court.
create function FN_REPO_PlanilhaAndamentos(p_cod_andamento integer)
returns table ("Data" date, "Tipo" text, "BLOBFILE_Tipo" text, "Descrição" text, "Valor da causa" numeric(18, 2),
               "Código" bigint, "Cadastro" timestamp, "Principal" boolean)
language sql stable as $$
    select a.Dt_Andamento, t.Nome, coalesce(p.Link_NrProcesso, ''), a.Descricao, p.Vlr_Causa, a.Cod_Andamento,
           a.Dt_Cadastro, a.Cod_Arquivo is not null
    from Db_Andamento origem
    join Db_Processo p using (Cod_Pasta)
    join Db_Andamento a on a.Cod_Pasta = origem.Cod_Pasta and a.Bit_Ativo
    join Tb_TpAndamento t on t.Cod_TpAndamento = a.Cod_TpAndamento
    where origem.Cod_Andamento = p_cod_andamento
    order by a.Dt_Andamento desc, a.Cod_Andamento desc
$$;
