-- The lists of the tasks tab and of the task module.

-- Every task with its names. An open task is late from the day after its deadline, and then shows status 9.
create view Vrel.Tarefa as
select t.Cod_Tarefa, t.Cod_Pasta, t.Cod_TarefaPai, t.Bit_Ativo, t.Dt_Limite, t.Descricao, t.Info_Adicional,
       t.Color_Font, t.Color_Background, situacao.Cod_StatusTarefa, situacao.Nome as Situacao,
       t.Cod_StatusTarefa not in (4, 5, 8) as Bit_Pendente, t.Dt_Limite::date - current_date as Dias,
       t.Cod_TpTarefa, tipo.Nome as Tipo, coalesce(nullif(tipo.Categoria, ''), 'Tarefa') as Categoria,
       tipo.Bit_Hora, tipo.Bit_Juizo, t.Cod_UserResponsavel, responsavel.Nome as Responsavel,
       t.Cod_UserSolicitacao, solicitante.Nome as Solicitante, t.Cod_Juizo, juizo.Nome as Juizo,
       t.Cod_AndamentoOrigem, origem.Cod_OutroNumero as Cod_NumeroOrigem,
       texto_data(origem.Dt_Andamento) || ' - ' || tipo_origem.Grupo || ' - ' || tipo_origem.Nome as Origem
from Db_Tarefa t
join Tb_TpTarefa tipo on tipo.Cod_TpTarefa = t.Cod_TpTarefa
join Tb_StatusTarefa situacao on situacao.Cod_StatusTarefa =
    case when t.Cod_StatusTarefa = 1 and t.Dt_Limite < current_date then 9 else t.Cod_StatusTarefa end
join Tb_Usuario responsavel on responsavel.Cod_User = t.Cod_UserResponsavel
left join Tb_Usuario solicitante on solicitante.Cod_User = t.Cod_UserSolicitacao
left join Tb_Juizo juizo on juizo.Cod_Juizo = t.Cod_Juizo
left join Db_Andamento origem on origem.Cod_Andamento = t.Cod_AndamentoOrigem
left join Vrel.TpAndamento tipo_origem on tipo_origem.Cod_TpAndamento = origem.Cod_TpAndamento;

create function texto_situacao_tarefa(t Vrel.Tarefa) returns text language sql stable
return case when not t.Bit_Pendente then t.Situacao
            else case when t.Dias < -1 then format('Vencida há %s dias', -t.Dias)
                      when t.Dias = -1 then 'Venceu ontem'
                      when t.Dias = 0 then 'Vence hoje'
                      when t.Dias = 1 then 'Vence amanhã'
                      else format('Vence em %s dias', t.Dias) end
              || case when t.Bit_Hora and t.Dias >= 0 then to_char(t.Dt_Limite, '", às "HH24:MI') else '' end end;

create function cor_situacao_tarefa(t Vrel.Tarefa) returns text language sql stable
return case when t.Cod_StatusTarefa = 4 then '#1E8E3E'
            when not t.Bit_Pendente then '#667085'
            when t.Dias < 0 then '#C42B1C'
            when t.Dias <= 1 then '#B86A00'
            else '#2A579A' end;

-- Mode 1: the main tasks of the case p_codigo, the pending ones first. Mode 0: the subtasks of the task p_codigo.
-- A folded card must not hide work, so it tells of its pending subtasks.
create function FN_PROC_GridTarefa(p_codigo integer, p_cod_user integer, p_modo integer)
returns table (Cod_Tarefa integer, Cod_Pasta integer, Cod_TarefaPai integer, Situacao text, Cor text, Cor_Texto text,
               Sigla text, Cod_TpTarefa integer, Tipo text, Categoria text, DtLimite timestamp, Responsavel text,
               Descricao text, Subtarefas integer, Sigla_Subtarefa text, Solicitante text, Juizo text,
               Cod_AndamentoOrigem integer, Origem text, Cod_NumeroOrigem integer, Info_Adicional text,
               Cod_UserResponsavel integer, Cod_UserSolicitacao integer, Cod_Juizo integer, Bit_Hora boolean,
               Bit_Juizo boolean)
language plpgsql stable as $$
begin
    return query
    select t.Cod_Tarefa, t.Cod_Pasta, t.Cod_TarefaPai,
           concat_ws(E'\n', texto_situacao_tarefa(t),
                     case when s.atrasadas > 0 then s.atrasadas || ' sub. em atraso'
                          when s.pendentes > 0 then s.pendentes || ' sub. em aberto' end),
           case when s.atrasadas > 0 then '#C42B1C' else cor_situacao_tarefa(t) end, '#FFFFFF',
           upper(left(t.Tipo, 1)), t.Cod_TpTarefa, t.Tipo, t.Categoria, t.Dt_Limite, t.Responsavel, t.Descricao,
           nullif(s.total, 0)::integer, 'S', t.Solicitante, t.Juizo, t.Cod_AndamentoOrigem, t.Origem,
           t.Cod_NumeroOrigem, t.Info_Adicional, t.Cod_UserResponsavel, t.Cod_UserSolicitacao, t.Cod_Juizo,
           t.Bit_Hora, t.Bit_Juizo
    from Vrel.Tarefa t
    cross join lateral (select count(*) as total, count(*) filter (where sub.Bit_Pendente) as pendentes,
                               count(*) filter (where sub.Bit_Pendente and sub.Dias < 0) as atrasadas
                        from Vrel.Tarefa sub where sub.Cod_TarefaPai = t.Cod_Tarefa and sub.Bit_Ativo) s
    where t.Bit_Ativo and (p_modo = 1 and t.Cod_Pasta = p_codigo and t.Cod_TarefaPai is null
                           or p_modo = 0 and t.Cod_TarefaPai = p_codigo)
    order by case when t.Bit_Pendente or s.pendentes > 0 then t.Dt_Limite end, t.Dt_Limite desc, t.Cod_Tarefa;
end $$;

-- The tasks due from p_inicio to the end of the day p_fim. The text is sought in the name of the requester (role 1) or
-- of the responsible user (role 0); a blank one lists everybody's. Every user may see every task.
create function FN_TAR_GridTarefa(p_inicio date, p_fim date, p_papel integer, p_cod_user integer, p_argumento text)
returns table ("Dt. Limite" timestamp, "Situação" text, "Tarefa" text, "Pasta" text, "Responsável" text,
               "Solicitante" text, "Subtarefa de" text, "Identificação" text, "Local" text, "Descrição" text,
               PK_Cod_Tarefa_Hide integer, PK_Cod_TarefaPai_Hide integer, Cod_TarefaPai_Hide integer,
               PK_Cod_Pasta_Hide integer, PK_Cod_Carteira_Hide integer, Codigo_Pasta_Hide text,
               Identificacao_Hide text, FK_Cod_StatusTarefa_Hide integer, Color_Font_Hide text,
               Color_Background_Hide text)
language sql stable as $$
    with usuario as (select array(select Cod_User from Tb_Usuario
                                  where lib.contains(regexp_replace(Nome, ' +', ' ', 'g'), p_argumento)) as codigos)
    select t.Dt_Limite, t.Situacao, t.Tipo, p.Codigo_Pasta, t.Responsavel, t.Solicitante, pai.Tipo, p.Identificacao,
           t.Juizo, t.Descricao, t.Cod_Tarefa, coalesce(t.Cod_TarefaPai, t.Cod_Tarefa), t.Cod_TarefaPai, p.Cod_Pasta,
           p.Cod_Carteira, p.Codigo_Pasta, p.Identificacao, t.Cod_StatusTarefa, t.Color_Font, t.Color_Background
    from usuario, Vrel.Tarefa t
    join Db_Processo p using (Cod_Pasta)
    left join Vrel.Tarefa pai on pai.Cod_Tarefa = t.Cod_TarefaPai
    where t.Bit_Ativo and p.Bit_Ativo and t.Dt_Limite >= p_inicio and t.Dt_Limite < p_fim + 1
      and (coalesce(btrim(p_argumento), '') = ''
           or case p_papel when 1 then t.Cod_UserSolicitacao else t.Cod_UserResponsavel end = any (usuario.codigos))
    order by t.Dt_Limite, t.Cod_Tarefa
$$;

-- A list may be hours old. A subtask of a task that has been removed or moved would be on no card of its case.
create function confere_tarefa_principal() returns trigger language plpgsql as $$
begin
    perform from Db_Tarefa where Cod_Tarefa = new.Cod_TarefaPai and Cod_Pasta = new.Cod_Pasta and Bit_Ativo for share;
    if not found then
        perform recusa('A tarefa principal foi removida ou mudou de processo. Nada foi salvo.');
    end if;
    return null;
end $$;

create trigger confere_tarefa_principal after insert on Db_Tarefa
for each row when (new.Cod_TarefaPai is not null and new.Bit_Ativo) execute function confere_tarefa_principal();

-- The module searches the active statuses only: without 9 it would list the open tasks and leave out the late ones.
create function protege_situacoes_pendentes() returns trigger language plpgsql as $$
begin
    perform recusa(format('A situação "%s" não pode ser removida: a pesquisa de prazos depende dela.', old.Nome));
    return null;
end $$;

create trigger protege_situacoes_pendentes before update of Bit_Ativo on Tb_StatusTarefa
for each row when (old.Cod_StatusTarefa in (1, 9) and not new.Bit_Ativo) execute function protege_situacoes_pendentes();

-- A task is concluded once: a conclusion that reaches a task that another workstation has concluded meanwhile, with an
-- entry or as having nothing to do, is refused, naming who concluded it, and the first conclusion stays whole. The
-- second waits for the first on the row, and the trigger then reads the row as the first left it. A save of the task,
-- which opens it, passes, and so does a conclusion after it. So does a routine that sets the status of the task on
-- purpose, which says so for that task in the setting "quorvan.muda_situacao" of its transaction.
create or replace function recusa_segunda_conclusao() returns trigger language plpgsql as $$
declare
    v_nome text;
    v_situacao text;
begin
    if current_setting('quorvan.muda_situacao', true) = old.Cod_Tarefa::text then
        return new;
    end if;
    select u.Nome into v_nome from Tb_Usuario u where u.Cod_User = old.Cod_UserBaixa;
    select s.Nome into v_situacao from Tb_StatusTarefa s where s.Cod_StatusTarefa = old.Cod_StatusTarefa;
    perform recusa(format('A tarefa %s já foi concluída por %s em %s (%s). Nada foi alterado.', old.Cod_Tarefa,
                          coalesce(v_nome, 'outro usuário'),
                          coalesce(to_char(old.Dt_Baixa, 'DD/MM/YYYY HH24:MI'), 'data não informada'),
                          coalesce(v_situacao, old.Cod_StatusTarefa::text)));
    return null;
end $$;

create trigger recusa_segunda_conclusao before update of Cod_StatusTarefa on Db_Tarefa
for each row when (old.Cod_StatusTarefa not in (1, 9) and new.Cod_StatusTarefa not in (1, 9))
execute function recusa_segunda_conclusao();
