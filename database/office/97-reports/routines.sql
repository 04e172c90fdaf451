-- The report module: which reports a user sees, and the rows of the reports that every office gets.
--
-- A report's columns follow the grid's conventions: a name that holds "HIDE", "PK_", "CAMPO_", "LINK", "INFO" or
-- "FORM" is never shown; one that holds "NIVEL" and "CAPTION" groups the rows; COLOR_FONT_HIDE and COLOR_BACK_HIDE
-- colour the row. Codigo_origem_hide and Tabela_origem_hide name the record behind the row, whose files are shown
-- when Bit_Arquivo_hide is true; Codigo_Pasta_hide names its case.

create function FN_ZUNT_PesquisaReport(p_busca text, p_cod_user integer)
returns table (Nome text, Grupo text, cod_report integer, Descricao text) language sql stable as $$
    select r.Nome, r.Grupo, r.cod_report, r.Descricao
    from Sys_ZUnt_report r
    where r.Bit_Ativo and lib.contains(r.Nome, p_busca)
      and (not exists (select from Tb_ZUnt_reportUsuario u where u.cod_report = r.cod_report)
           or exists (select from Tb_ZUnt_reportUsuario u where u.cod_report = r.cod_report and u.Cod_User = p_cod_user))
    order by r.Ordem, r.Nome
$$;

create function FN_ZUNT_TarefasAbertas(p_cod_user integer)
returns table ("Nivel1_Caption" text, "Nivel2_Caption" text, "Pasta" text, "Tipo" text, "Prazo" timestamp,
               "Dias" integer, "Situação" text, "Descrição" text, "Solicitante" text, "PK_COD_TAREFA" integer,
               "Codigo_origem_hide" integer, "Tabela_origem_hide" text, "tipo_origem_hide" text,
               "Bit_Arquivo_hide" boolean, "codigo_digi_hide" text, "Codigo_Pasta_hide" integer,
               "COLOR_FONT_HIDE" text, "COLOR_BACK_HIDE" text, "Mostra_Log_Hide" text)
language sql stable as $$
    select 'Responsável: ' || t.Responsavel,
           case when t.Dias < 0 then '1 - Em atraso' when t.Dias <= 1 then '2 - Vence até amanhã' else '3 - No prazo' end,
           p.Codigo_Pasta, t.Tipo, t.Dt_Limite, t.Dias, texto_situacao_tarefa(t),
           t.Descricao, t.Solicitante, t.Cod_Tarefa, t.Cod_Tarefa, 'Db_Tarefa', t.Tipo, true, 'T' || t.Cod_Tarefa,
           t.Cod_Pasta,
           case when t.Cod_UserResponsavel = p_cod_user then '#1F4E9A' end,
           case when t.Dias < 0 then '#FBE3E1' end,
           'Pasta ' || p.Codigo_Pasta || ' - tarefa ' || t.Cod_Tarefa || ' (' || t.Tipo || ')'
    from Vrel.Tarefa t
    join Db_Processo p on p.Cod_Pasta = t.Cod_Pasta
    where t.Bit_Ativo and t.Bit_Pendente and p.Bit_Ativo
    order by t.Responsavel, t.Dias, t.Cod_Tarefa
$$;

create function FN_ZUNT_DepositosPorBanco(p_cod_user integer)
returns table ("Nivel_Banco_Caption" text, "Pasta" text, "Tipo" text, "Data" date, "Identificação" text,
               "Agência" text, "Conta" text, "Total" numeric, "Saldo" numeric, "PK_COD_DEPOSITO" integer,
               "Codigo_origem_hide" integer, "Tabela_origem_hide" text, "tipo_origem_hide" text,
               "Bit_Arquivo_hide" boolean, "codigo_digi_hide" text, "Codigo_Pasta_hide" integer,
               "COLOR_FONT_HIDE" text)
language sql stable as $$
    select 'Banco: ' || coalesce(b.Nome, 'Não informado'), p.Codigo_Pasta, t.Nome, d.Dt_Deposito, d.Id_Deposito,
           d.Agencia, d.Conta, total_do_deposito(d), d.Vlr_Saldo, d.Cod_Deposito, d.Cod_Deposito, 'Db_Deposito',
           t.Nome, true, 'D' || d.Cod_Deposito, d.Cod_Pasta,
           case when d.Vlr_Saldo <= 0 then '#667085' end
    from Db_Deposito d
    join Tb_TpDeposito t on t.Cod_TpDeposito = d.Cod_TpDeposito
    join Db_Processo p on p.Cod_Pasta = d.Cod_Pasta
    left join Tb_Banco b on b.Cod_Banco = d.Cod_Banco
    where d.Bit_Ativo and p.Bit_Ativo
    order by b.Nome nulls last, d.Dt_Deposito, d.Cod_Deposito
$$;

create function FN_ZUNT_AndamentosPorMes(p_cod_user integer)
returns table ("Nivel_Mes_Caption" text, "Pasta" text, "Data" date, "Tipo" text, "Descrição" text,
               "PK_COD_ANDAMENTO" integer, "Codigo_origem_hide" integer, "Tabela_origem_hide" text,
               "tipo_origem_hide" text, "Bit_Arquivo_hide" boolean, "codigo_digi_hide" text,
               "Codigo_Pasta_hide" integer)
language sql stable as $$
    select 'Mês: ' || to_char(a.Dt_Andamento, 'YYYY/MM'), p.Codigo_Pasta, a.Dt_Andamento, t.Nome, a.Descricao,
           a.Cod_Andamento, a.Cod_Andamento, 'Db_Andamento', t.Nome, true, a.Codigo_Digi, a.Cod_Pasta
    from Db_Andamento a
    join Tb_TpAndamento t on t.Cod_TpAndamento = a.Cod_TpAndamento
    join Db_Processo p on p.Cod_Pasta = a.Cod_Pasta
    where a.Bit_Ativo and p.Bit_Ativo and a.Dt_Andamento > current_date - interval '12 months'
    order by a.Dt_Andamento desc, a.Cod_Andamento desc
$$;

-- A routine as the picker lists it.
create type Rotina_Listada as (Cod_RotinaOpcoes integer, Cor text, Nome text, Descricao text, Fn_Campos text,
                               Procedimento text);

-- The active routines of the list that match the typed text, in their order.
create function lista_rotinas(p_busca text, p_codigos integer[]) returns setof Rotina_Listada
language sql stable as $$
    select o.Cod_RotinaOpcoes, o.Cor, o.Nome, o.Descricao, o.Fn_Campos, o.Procedimento
    from Sys_ZUnt_RotinaOpcoes o
    where o.Bit_Ativo and o.Cod_RotinaOpcoes = any (p_codigos)
      and (lib.contains(o.Nome, p_busca) or lib.contains(o.Descricao, p_busca))
    order by o.Ordem, o.Nome
$$;

-- The routines that apply to a report's rows.
create function FN_ZUNT_PesquisaRotinaOpcoes(p_busca text, p_cod_user integer, p_cod_report integer)
returns setof Rotina_Listada language sql stable as $$
    select * from lista_rotinas(p_busca, array(select Cod_RotinaOpcoes from Tb_ZUnt_RotinaReport
                                                where cod_report = p_cod_report))
$$;

-- The routines that apply to the rows of a menu tab of the finance grid.
create function FN_KOLM_PesquisaRotinaOpcoes(p_busca text, p_cod_user integer, p_cod_menu integer)
returns setof Rotina_Listada language sql stable as $$
    select * from lista_rotinas(p_busca, array(select Cod_RotinaOpcoes from Tb_Kolm_RotinaMenu
                                                where Cod_Menu = p_cod_menu))
$$;

-- The parameters of a routine, in the columns that its form reads by position.
create function FN_ZUNT_CamposRotina(p_cod_rotina integer, p_cod_user integer)
returns table (Caption text, Ordem integer, Parametro text, Tipo text, Tamanho integer, Restricao text,
               Linha integer, Valor_Inicial text, Chave_Inicial integer, Bit_Arquivo boolean, Tabela_Arquivo text,
               Consulta text, Extra text)
language sql stable as $$
    select c.Caption, c.Ordem, c.Parametro, c.Tipo, c.Tamanho, c.Restricao, c.Linha, c.Valor_Inicial,
           c.Chave_Inicial, c.Bit_Arquivo, c.Tabela_Arquivo, c.Consulta, c.Extra
    from Sys_ZUnt_RotinaCampo c
    where c.Cod_RotinaOpcoes = p_cod_rotina and c.Bit_Ativo
    order by c.Ordem
$$;

-- A routine's answer for one row: "OKPR" or the reason of a refusal, a message for the log, and the record that the
-- row's files go to.
create type Resposta_Rotina as (Status text, Mensagem text, Codigo integer, Tabela text);

-- Sets the status of a task. A task that has that status already is refused; one that is concluded gets the
-- user and the moment of its conclusion, and one that is opened again loses them.
create function FN_ZUNT_RotinaSituacaoTarefa(p_cod_tarefa integer, p_cod_status integer, p_cod_user integer)
returns setof Resposta_Rotina language plpgsql as $$
declare
    v_atual integer;
    v_nome text;
begin
    select Cod_StatusTarefa into v_atual from Db_Tarefa where Cod_Tarefa = p_cod_tarefa and Bit_Ativo for update;
    if not found then
        return query select 'RECUSADO', 'A tarefa foi removida.', p_cod_tarefa, 'Db_Tarefa';
        return;
    end if;
    select Nome into v_nome from Tb_StatusTarefa where Cod_StatusTarefa = p_cod_status and Bit_Ativo;
    if v_nome is null or p_cod_status = 9 then
        return query select 'RECUSADO', 'Situação inválida.', p_cod_tarefa, 'Db_Tarefa';
    elsif v_atual = p_cod_status then
        return query select 'RECUSADO', format('A tarefa já está na situação "%s".', v_nome), p_cod_tarefa, 'Db_Tarefa';
    else
        perform set_config('quorvan.muda_situacao', p_cod_tarefa::text, true);
        update Db_Tarefa
        set Cod_StatusTarefa = p_cod_status,
            Dt_Baixa = case when p_cod_status in (4, 5, 8) then localtimestamp(0) end,
            Cod_UserBaixa = case when p_cod_status in (4, 5, 8) then p_cod_user end,
            Dt_Alterado = localtimestamp(0), Cod_UserAlterado = p_cod_user
        where Cod_Tarefa = p_cod_tarefa;
        return query select 'OKPR', format('Situação alterada para "%s".', v_nome), p_cod_tarefa, 'Db_Tarefa';
    end if;
end $$;

-- Writes a progress entry of the chosen type into the case of a task, with the expense in its description. A case
-- that has an entry of that type on that day already is refused, so that a routine run twice writes nothing twice.
create function FN_ZUNT_RotinaAndamentoTarefa(p_cod_tarefa integer, p_data date, p_valor numeric,
                                              p_cod_tpandamento integer, p_observacao text, p_cod_user integer)
returns setof Resposta_Rotina language plpgsql as $$
declare
    v_tarefa Vrel.Tarefa;
    v_tipo text;
    v_codigo integer;
begin
    select * into v_tarefa from Vrel.Tarefa where Cod_Tarefa = p_cod_tarefa and Bit_Ativo;
    if not found then
        return query select 'RECUSADO', 'A tarefa foi removida.', null::integer, null::text;
        return;
    end if;
    select Nome into v_tipo from Tb_TpAndamento where Cod_TpAndamento = p_cod_tpandamento and Bit_Ativo;
    if v_tipo is null then
        return query select 'RECUSADO', 'Tipo de andamento inválido.', null::integer, null::text;
        return;
    end if;
    perform from Db_Processo where Cod_Pasta = v_tarefa.Cod_Pasta for update;
    if exists (select from Db_Andamento a
               where a.Cod_Pasta = v_tarefa.Cod_Pasta and a.Cod_TpAndamento = p_cod_tpandamento
                 and a.Dt_Andamento = p_data and a.Bit_Ativo) then
        return query select 'RECUSADO',
                            format('A pasta já tem um andamento "%s" em %s.', v_tipo, to_char(p_data, 'DD/MM/YYYY')),
                            null::integer, null::text;
        return;
    end if;
    insert into Db_Andamento (Cod_Pasta, Cod_TpAndamento, Dt_Andamento, Descricao, Cod_UserCadastro)
    values (v_tarefa.Cod_Pasta, p_cod_tpandamento, p_data,
            concat_ws(E'\r\n', v_tarefa.Tipo || ': ' || coalesce(v_tarefa.Descricao, ''),
                      'Despesa: ' || texto_moeda(p_valor),
                      nullif(btrim(p_observacao), '')),
            p_cod_user)
    returning Cod_Andamento into v_codigo;
    return query select 'OKPR', format('Andamento %s lançado.', v_codigo), v_codigo, 'Db_Andamento';
end $$;
