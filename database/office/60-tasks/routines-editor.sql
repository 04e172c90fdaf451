-- What the task editor starts with, and what a type proposes.

-- Easter Sunday of that year of the Gregorian calendar.
create function pascoa(p_ano integer) returns date language sql immutable strict
return (with c as (select p_ano % 19 a, p_ano / 100 b, p_ano % 100 d),
             e as (select a, b, d, (19 * a + b - b / 4 - (b - (b + 8) / 25 + 1) / 3 + 15) % 30 h from c),
             f as (select a, h, (32 + 2 * (b % 4) + 2 * (d / 4) - h - d % 4) % 7 l from e),
             g as (select h, l, (a + 11 * h + 22 * l) / 451 m from f)
        select make_date(p_ano, (h + l - 7 * m + 114) / 31, (h + l - 7 * m + 114) % 31 + 1) from g);

create function dia_util(p_dia date) returns boolean language sql stable
return extract(isodow from p_dia) < 6
   and not exists (select from Tb_Feriado f
                   where f.Bit_Ativo
                     and case when f.Dias_Pascoa is not null
                              then p_dia = pascoa(extract(year from p_dia)::integer) + f.Dias_Pascoa
                              else f.Dt_Feriado = p_dia
                                   or f.Bit_Anual and to_char(f.Dt_Feriado, 'MMDD') = to_char(p_dia, 'MMDD') end);

-- The first day is not counted. A day off that the table lacks makes the answer early, never late.
create function calcula_prazo(p_inicio date, p_dias integer, p_dias_uteis boolean) returns date
language sql stable strict
return case when p_dias_uteis and p_dias > 0
            then (select p_inicio + n from generate_series(1, 2 * p_dias + 366) n
                  where dia_util(p_inicio + n) offset p_dias - 1 limit 1)
            else p_inicio + p_dias end;

create function pesquisa_tipos_de_tarefa(p_cod_carteira integer, p_argumento text, p_subtarefa boolean)
returns table ("Nome" text, "Categoria" text, "Prazo" text, UtilizarBusca text, Codigo_Hide integer)
language sql stable as $$
    select Nome, Categoria, Prazo_Dias || case when Bit_DiasUteis then ' dias úteis' else ' dias corridos' end,
           Nome, Cod_TpTarefa
    from Tb_TpTarefa
    where Bit_Ativo and Bit_Subtarefa = p_subtarefa and lib.contains(Nome, p_argumento)
      and serve_carteira(Cod_Carteira, p_cod_carteira)
    order by lib.fold(Nome), Cod_TpTarefa
$$;

-- A type proposes the same in every case, and for a task as for a subtask: p_cod_pasta and p_modo are not read.
create function FN_PROC_Pesquisa_Campos_TpTarefa(p_cod_pasta integer, p_cod_tipo integer, p_cod_user integer,
                                                 p_hoje date, p_modo text)
returns table (Cod_TpTarefa integer, Nome text, Categoria text, Prazo date, Prazo_Dias integer, Bit_DiasUteis boolean,
               Responsavel text, Cod_UserResponsavel_Hide integer, Descricao_Tarefa text, Bit_Subtarefa boolean,
               Bit_Hora boolean, Bit_Juizo boolean)
language sql stable as $$
    select t.Cod_TpTarefa, t.Nome, t.Categoria, calcula_prazo(p_hoje, t.Prazo_Dias, t.Bit_DiasUteis), t.Prazo_Dias,
           t.Bit_DiasUteis, u.Nome, u.Cod_User, t.Descricao_Tarefa, t.Bit_Subtarefa, t.Bit_Hora, t.Bit_Juizo
    from Tb_TpTarefa t
    left join Tb_Usuario titular on titular.Cod_User = t.Cod_UserResponsavel and titular.Bit_Ativo
    left join Tb_Usuario u on u.Cod_User = coalesce(titular.Cod_User, p_cod_user)
    where t.Cod_TpTarefa = p_cod_tipo
$$;

-- The description stays empty, so that the type the user then chooses can bring its own. A subtask is not proposed
-- for later than its main task, unless that one is past.
create function FN_TAR_CamposDefaultTarefa(p_cod_pasta integer, p_cod_user integer, p_cod_tarefa_pai integer)
returns table (Cod_TpTarefa integer, Tipo text, Dt_Limite date, Cod_UserResponsavel integer, Responsavel text,
               Cod_UserSolicitacao integer, Solicitante text, Cod_Juizo integer, Juizo text, Descricao text,
               Bit_Hora boolean, Bit_Juizo boolean)
language sql stable as $$
    select c.Cod_TpTarefa, c.Nome,
           least(coalesce(c.Prazo, current_date), case when pai.Dt_Limite >= current_date then pai.Dt_Limite::date end),
           coalesce(c.Cod_UserResponsavel_Hide, u.Cod_User), coalesce(c.Responsavel, u.Nome), u.Cod_User, u.Nome,
           j.Cod_Juizo, j.Nome, null, coalesce(c.Bit_Hora, false), coalesce(c.Bit_Juizo, false)
    from Db_Processo p
    join Tb_Usuario u on u.Cod_User = p_cod_user
    left join Db_Tarefa pai on pai.Cod_Tarefa = p_cod_tarefa_pai
    left join Tb_Juizo j on j.Cod_Juizo = coalesce(pai.Cod_Juizo, p.Cod_Juizo)
    left join lateral FN_PROC_Pesquisa_Campos_TpTarefa(
        p_cod_pasta,
        (select t.Cod_TpTarefa from Tb_TpTarefa t
         where t.Bit_Ativo and t.Bit_Padrao and t.Bit_Subtarefa = (p_cod_tarefa_pai is not null)
           and serve_carteira(t.Cod_Carteira, p.Cod_Carteira)
         order by t.Cod_Carteira nulls last, t.Cod_TpTarefa limit 1),
        p_cod_user, current_date, case when p_cod_tarefa_pai is null then 'TPTAREFA' else 'TPSUBTAREFA' end) c on true
    where p.Cod_Pasta = p_cod_pasta
$$;

create function FN_TAR_PesquisaDadosEdicao(p_cod_tarefa integer)
returns table (Dt_Limite timestamp, Tipo text, Responsavel text, Descricao text, Solicitante text, Juizo text,
               Cod_AndamentoOrigem integer, Origem text, Info_Adicional text, Cod_TpTarefa integer,
               Cod_NumeroOrigem integer, Cod_UserResponsavel integer, Cod_UserSolicitacao integer, Cod_Juizo integer,
               Cod_TarefaPai integer, Bit_Hora boolean, Bit_Juizo boolean)
language sql stable as $$
    select Dt_Limite, Tipo, Responsavel, Descricao, Solicitante, Juizo, Cod_AndamentoOrigem, Origem, Info_Adicional,
           Cod_TpTarefa, Cod_NumeroOrigem, Cod_UserResponsavel, Cod_UserSolicitacao, Cod_Juizo, Cod_TarefaPai,
           Bit_Hora, Bit_Juizo
    from Vrel.Tarefa where Cod_Tarefa = p_cod_tarefa
$$;
