-- The script module: the form of a script, the copy of a script's fields, and the routines of the module's grid.

-- Whether a script's field may store its value in that column of Db_Kolm: one of the entry's own values, or a tag of
-- its additional information.
create function kolm_coluna_do_campo(p_coluna text) returns boolean language sql immutable
return p_coluna ~* '^InfoAdicional_[A-Za-z0-9_]+$'
    or lower(p_coluna) in ('dt_lcto', 'dt_vcto', 'vlr_lcto', 'cod_favorecido', 'codigo_barras', 'historico', 'bit_pago',
                           'descricao');

-- The kinds of field that a script offers, with the names that its form shows, in the order of its list.
create function kolm_tipos_de_campo() returns table (Ordem integer, Tipo text, Nome text) language sql immutable as $$
    values (1, 'STRING', 'Texto'), (2, 'MEMO', 'Texto longo'), (3, 'INTEGER', 'Número inteiro'),
           (4, 'MONEY', 'Valor (R$)'), (5, 'DATE', 'Data'), (6, 'CHECKBOX', 'Marcação'), (7, 'COMBOBOX', 'Lista'),
           (8, 'COMBO_SQL', 'Pesquisa'), (9, 'CODIGOBARRA', 'Linha digitável'), (10, 'TITULO', 'Título'),
           (11, 'SHAPE', 'Barra')
$$;

-- The details of a script, its fields' kinds by the names that its form shows.
create function FN_Kolm_DadosRoteiro(p_cod_user integer, p_cod_roteiro integer)
returns table (Html text, Cabecalho text) language sql stable as $$
    select html_titulo(r.Nm_RoteiroKolm, case r.Tipo when 'RECEBER' then 'A receber' else 'A pagar' end)
        || html_tabela(html_linha('Aprovador', u.Nome) || html_linha('Cadastro', texto_data(r.Dt_Cadastro)))
        || coalesce(html_secao('Descrição', html_paragrafo(r.Descricao)), '')
        || coalesce(html_secao('Campos', html_tabela((
               select string_agg(html_linha(c.Legenda, coalesce(t.Nome, c.Tipo)), '' order by c.Seq)
               from Tb_RoteiroKolmCampo c left join kolm_tipos_de_campo() t on t.Tipo = upper(c.Tipo)
               where c.Cod_RoteiroKolm = r.Cod_RoteiroKolm))), ''),
           null::text
    from Tb_RoteiroKolm r left join Tb_Usuario u on u.Cod_User = r.Cod_UserAprovador
    where r.Cod_RoteiroKolm = p_cod_roteiro
$$;

-- The form of a script: caption, hint, column, type, length, lookup or item statement, rule, value, key (a title's
-- size), line and an extra value. Without a script, an empty new one. The script's fields are a group of the form.
create function FN_KOLM_CampoRoteiro(p_cod_user integer, p_cod_roteiro integer)
returns table (Legenda text, Dica text, Coluna text, Tipo text, Tamanho integer, Consulta text, Regra text, Valor text,
               Chave integer, Linha integer, Extra text)
language sql stable as $$
    with r as (select r.*, u.Nome Aprovador
               from Tb_RoteiroKolm r left join Tb_Usuario u on u.Cod_User = r.Cod_UserAprovador
               where r.Cod_RoteiroKolm = p_cod_roteiro)
    select c.* from (
        select 'Nome', 'Como o roteiro aparece na escolha do lançamento', 'Nm_RoteiroKolm', 'STRING', 120,
               null::text, 'NOT NULL', (select Nm_RoteiroKolm from r), null::integer, 2, null::text
        union all
        select 'Tipo', null, 'Tipo', 'COMBOBOX', null,
               $q$select n, k, t from (values (1, 'PAGAR', 'A pagar'), (2, 'RECEBER', 'A receber')) i (n, k, t)$q$,
               'NOT NULL', coalesce((select Tipo from r), 'PAGAR'), null, 2, null
        union all
        select 'Aprovador', 'Quem aprova cada novo lançamento; em branco, nenhuma aprovação', 'Cod_UserAprovador',
               'COMBO_SQL', null,
               $q$select u.Nome as UtilizarBusca, u.Cod_User as Codigo_Hide from Tb_Usuario u
                  where not u.Bit_Bloqueado and lib.contains(u.Nome, @ARGUMENTO) order by u.Nome$q$,
               null, (select Aprovador from r), (select Cod_UserAprovador from r), 3, null
        union all
        select 'Descrição', null, 'Descricao', 'MEMO', 500, null, null, (select Descricao from r), null, 4, null
        union all
        select 'Campos de cada lançamento', null, null, 'TITULO', null, null, null, '#2A579A', 12, 5, null
        union all
        select 'Campos', 'Os campos que cada lançamento do roteiro pede', null, 'SUBFORM', null, sql_dos_grupos(930),
               null, null, null, 6, null
    ) c
$$;

-- A copy of a script starts with the fields of the script that it was made from.
create function kolm_copia_campos() returns trigger language plpgsql as $$
begin
    insert into Tb_RoteiroKolmCampo (Cod_RoteiroKolm, Seq, Legenda, Dica, Coluna, Tipo, Tamanho, Consulta, Validacao,
                                     Linha, Cod_Campo, Cod_UserCadastro)
    select new.Cod_RoteiroKolm, c.Seq, c.Legenda, c.Dica, c.Coluna, c.Tipo, c.Tamanho, c.Consulta, c.Validacao,
           c.Linha, c.Cod_Campo, new.Cod_UserCadastro
    from Tb_RoteiroKolmCampo c where c.Cod_RoteiroKolm = new.Cod_RoteiroOrigem;
    return null;
end $$;
create trigger Tb_RoteiroKolm_Copia after insert on Tb_RoteiroKolm for each row
    when (new.Cod_RoteiroOrigem is not null) execute function kolm_copia_campos();

-- Routines of the module's grid, run once for each selected entry. Each answers as every routine does: "OKPR" or
-- "RECUSADO", a message for the log, and the entry.

-- Marks an entry paid on a day. One that is paid already, or removed, is refused.
create function FN_KOLM_RotinaBaixa(p_cod_kolm integer, p_dt_pagamento date, p_cod_user integer)
returns table (Status text, Mensagem text, Codigo integer, Tabela text) language plpgsql as $$
declare
    v_pago boolean;
begin
    select Bit_Pago into v_pago from Db_Kolm where Cod_Kolm = p_cod_kolm and Bit_Ativo for update;
    if not found then
        return query select 'RECUSADO', 'O lançamento foi removido.', p_cod_kolm, 'Db_Kolm';
    elsif v_pago then
        return query select 'RECUSADO', 'O lançamento já está pago.', p_cod_kolm, 'Db_Kolm';
    else
        update Db_Kolm
        set Bit_Pago = true,
            Info_Adicional = coalesce(Info_Adicional, '') || '<Pagamento>' || to_char(p_dt_pagamento, 'DD/MM/YYYY')
                             || '</Pagamento>',
            Dt_Alterado = localtimestamp(0), Cod_UserAlterado = p_cod_user
        where Cod_Kolm = p_cod_kolm;
        return query select 'OKPR', 'Pago em ' || to_char(p_dt_pagamento, 'DD/MM/YYYY') || '.', p_cod_kolm, 'Db_Kolm';
    end if;
end $$;

-- Decides the user's pending approval of an entry. An entry that does not wait for the user is refused.
create function FN_KOLM_RotinaAprovacao(p_cod_kolm integer, p_aprovado boolean, p_cod_user integer)
returns table (Status text, Mensagem text, Codigo integer, Tabela text) language plpgsql as $$
begin
    update Db_KolmAprovacao a
    set Dt_Decisao = localtimestamp(0), Bit_Aprovado = p_aprovado, Dt_Alterado = localtimestamp(0),
        Cod_UserAlterado = p_cod_user
    where a.Cod_Kolm = p_cod_kolm and a.Cod_UserAprovador = p_cod_user and a.Dt_Decisao is null and a.Bit_Ativo
      and exists (select from Db_Kolm k where k.Cod_Kolm = a.Cod_Kolm and k.Bit_Ativo);
    if not found then
        return query select 'RECUSADO', 'O lançamento não aguarda a sua aprovação.', p_cod_kolm, 'Db_Kolm';
    else
        return query select 'OKPR', case when p_aprovado then 'Aprovado.' else 'Recusado.' end, p_cod_kolm, 'Db_Kolm';
    end if;
end $$;
