-- The decision dashboard. Chart SQL calls kpi_inicio() for the first day of its period.

-- The first day that a period covers; a period that is unknown or null covers all the history.
create function kpi_inicio(p_cod_periodo integer) returns date language sql stable as $$
    select coalesce((select (current_date - make_interval(months => Meses))::date
                     from Vrel.Sys_PeriodoChart where Cod_PeriodoChart = p_cod_periodo and Meses is not null),
                    date '1900-01-01')
$$;

-- The share of the user's tasks concluded in the window that were concluded in time, from 0 to 100, or null when none
-- was concluded then.
create function kpi_prazos(p_cod_user integer, p_de date, p_ate date) returns integer language sql stable as $$
    select (100 * count(*) filter (where Cod_StatusTarefa = 4) / nullif(count(*), 0))::integer
    from Db_Tarefa
    where Bit_Ativo and Cod_UserResponsavel = p_cod_user and Cod_StatusTarefa in (4, 5)
      and Dt_Baixa >= p_de and Dt_Baixa < p_ate
$$;

-- The user's indicators with the figures of their rings, from 0 to 100. The figures come from one pass over the user's
-- tasks and one over the cases: PRAZOS is the share of kpi_prazos over the last 12 months, EM_DIA the share of the open
-- tasks whose deadline has not passed, ANDAMENTOS the share of active cases with an entry in the last 365 days. A
-- figure with nothing to count, or an unknown Tipo_Valor, reads 0.
create function FN_KPI_Indicador(p_cod_user integer)
returns table (Cod_Indicador integer, Titulo text, Cor text, Descricao text, Tipo_Valor text, Ordem integer,
               Valor integer)
language sql stable as $$
    with tarefas as (
        select count(*) filter (where Cod_StatusTarefa in (4, 5) and Dt_Baixa >= de and Dt_Baixa < current_date + 1)
                   as concluidas,
               count(*) filter (where Cod_StatusTarefa = 4 and Dt_Baixa >= de and Dt_Baixa < current_date + 1)
                   as no_prazo,
               count(*) filter (where Cod_StatusTarefa = 1) as abertas,
               count(*) filter (where Cod_StatusTarefa = 1 and Dt_Limite >= current_date) as em_dia
        from Db_Tarefa, (select (current_date - interval '12 months')::date) janela (de)
        where Bit_Ativo and Cod_UserResponsavel = p_cod_user
    ),
    processos as (
        select count(*) as ativos, count(recentes.Cod_Pasta) as com_andamento
        from Db_Processo p
        left join (select distinct a.Cod_Pasta from Db_Andamento a
                   where a.Bit_Ativo and a.Dt_Andamento >= current_date - 365) recentes using (Cod_Pasta)
        where p.Bit_Ativo
    )
    select i.Cod_Indicador, i.Titulo, i.Cor, i.Descricao, i.Tipo_Valor, i.Ordem,
           coalesce(case upper(i.Tipo_Valor)
               when 'PRAZOS' then 100 * t.no_prazo / nullif(t.concluidas, 0)
               when 'EM_DIA' then 100 * t.em_dia / nullif(t.abertas, 0)
               when 'ANDAMENTOS' then 100 * p.com_andamento / nullif(p.ativos, 0)
           end, 0)::integer
    from Tb_KPIIndicador i
    join Tb_KPIIndicadorUsuario u on u.Cod_Indicador = i.Cod_Indicador and u.Cod_User = p_cod_user
    cross join tarefas t
    cross join processos p
    where i.Bit_Ativo
$$;

create function Fn_KPI_Chart(p_cod_indicador integer, p_cod_user integer)
returns table (Cod_Chart integer, Titulo text, Cod_Indicador integer, Descricao text, SQL_Chart text, Tipo text,
               bit_Duplo boolean, Ordem integer)
language sql stable as $$
    select c.Cod_Chart, c.Titulo, c.Cod_Indicador, c.Descricao, c.SQL_Chart, c.Tipo, c.Bit_Duplo, c.Ordem
    from Tb_KPIChart c
    where c.Cod_Indicador = p_cod_indicador and c.Bit_Ativo
      and exists (select from Tb_KPIIndicadorUsuario u
                  where u.Cod_Indicador = c.Cod_Indicador and u.Cod_User = p_cod_user)
$$;

-- The users whose score the user may look at: an administrator sees every active user, anyone else only themself.
-- The score, from 0 to 10, is the share of tasks concluded in time over the last 90 days; the trend compares it with
-- the 90 days before, and is null when there is nothing to compare.
create function FN_KPI_SCOREUSER(p_cod_user integer)
returns table (cod_User integer, Nome text, Grupo text, Foto bytea, Nota text, Tendencia text, Cor text)
language sql stable as $$
    with quem as (
        select u.Cod_User, u.Nome, coalesce(k.Grupo, t.Nome) as Grupo, k.Foto,
               kpi_prazos(u.Cod_User, current_date - 89, current_date + 1) as agora,
               kpi_prazos(u.Cod_User, current_date - 179, current_date - 89) as antes
        from Tb_Usuario u
        join Tb_TpUsuario t using (Cod_TpUsuario)
        left join Tb_KPIPerfil k on k.Cod_User = u.Cod_User
        where u.Bit_Ativo and not u.Bit_Bloqueado
          and (u.Cod_User = p_cod_user
               or exists (select from Tb_Usuario eu where eu.Cod_User = p_cod_user and eu.Cod_TpUsuario = 1))
    )
    select Cod_User, Nome, Grupo, Foto,
           coalesce(replace(to_char(agora / 10.0, 'FM990.0'), '.', ','), '-'),
           case when agora is null or antes is null then null
                when agora - antes >= 5 then 'UP'
                when antes - agora >= 5 then 'DOWN'
                else 'MIDDLE' end,
           case when agora >= 80 then '#228B22' when agora >= 50 then '#FF8C00' else '#C0392B' end
    from quem
    order by Cod_User <> p_cod_user, lib.fold(Nome)
$$;
