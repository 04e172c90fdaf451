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
               "COLOR_FONT_HIDE" text, "COLOR_BACK_HIDE" text)
language sql stable as $$
    select 'Responsável: ' || t.Responsavel,
           case when t.Dias < 0 then '1 - Em atraso' when t.Dias <= 1 then '2 - Vence até amanhã' else '3 - No prazo' end,
           p.Codigo_Pasta, t.Tipo, t.Dt_Limite, t.Dias, texto_situacao_tarefa(t),
           t.Descricao, t.Solicitante, t.Cod_Tarefa, t.Cod_Tarefa, 'Db_Tarefa', t.Tipo, true, 'T' || t.Cod_Tarefa,
           t.Cod_Pasta,
           case when t.Cod_UserResponsavel = p_cod_user then '#1F4E9A' end,
           case when t.Dias < 0 then '#FBE3E1' end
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
