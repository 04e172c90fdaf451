-- The client writes 1, 4, 5 and 8. No task is stored with 9: the lists show it for an open task that is late.
insert into Tb_StatusTarefa (Cod_StatusTarefa, Nome) values
    (1, 'Em aberto'),
    (4, 'Concluída no prazo'),
    (5, 'Concluída fora do prazo'),
    (8, 'Nada a fazer'),
    (9, 'Em atraso')
on conflict do nothing;

insert into Tb_TpTarefa as t (Cod_TpTarefa, Nome, Categoria, Bit_Hora, Bit_Juizo, Bit_Subtarefa, Bit_Padrao, Prazo_Dias,
                              Bit_DiasUteis, Descricao_Tarefa) values
    (1, 'Contestação', 'Prazo', false, false, false, false, 15, true, 'Elaborar e protocolar a contestação.'),
    (2, 'Manifestação', 'Prazo', false, false, false, false, 5, true, 'Manifestar-se nos autos.'),
    (3, 'Recurso', 'Prazo', false, false, false, false, 15, true, 'Elaborar as razões e recolher o preparo.'),
    (4, 'Audiência', 'Compromisso', true, true, false, false, null, false, null),
    (5, 'Diligência', 'Externa', false, true, false, false, 3, true, null),
    (6, 'Reunião com o cliente', 'Compromisso', true, false, false, false, null, false, null),
    (7, 'Providência interna', 'Escritório', false, false, false, true, 2, true, null),
    (8, 'Elaborar minuta', 'Etapa', false, false, true, true, 3, true, null),
    (9, 'Revisar minuta', 'Etapa', false, false, true, false, 2, true, null),
    (10, 'Reunir documentos', 'Etapa', false, false, true, false, 5, false, null),
    (11, 'Recolher custas', 'Etapa', false, false, true, false, 2, true, 'Emitir a guia e juntar o comprovante.')
on conflict (Cod_TpTarefa) do update
set (Categoria, Bit_Padrao, Prazo_Dias, Bit_DiasUteis, Descricao_Tarefa)
  = (excluded.Categoria, excluded.Bit_Padrao, excluded.Prazo_Dias, excluded.Bit_DiasUteis, excluded.Descricao_Tarefa)
where t.Categoria is null and t.Prazo_Dias is null and t.Dt_Alterado is null;

-- Good Friday, on which no court sits.
insert into Tb_Feriado (Cod_Feriado, Nome, Dt_Feriado, Dias_Pascoa) values (10, 'Paixão de Cristo', '2024-03-29', -2)
on conflict do nothing;

-- The national holidays of fixed date. The office adds the local ones and the other days that its courts close.
insert into Tb_Feriado (Cod_Feriado, Nome, Dt_Feriado, Bit_Anual) values
    (1, 'Confraternização Universal', '2024-01-01', true),
    (2, 'Tiradentes', '2024-04-21', true),
    (3, 'Dia do Trabalho', '2024-05-01', true),
    (4, 'Independência', '2024-09-07', true),
    (5, 'Nossa Senhora Aparecida', '2024-10-12', true),
    (6, 'Finados', '2024-11-02', true),
    (7, 'Proclamação da República', '2024-11-15', true),
    (8, 'Consciência Negra', '2024-11-20', true),
    (9, 'Natal', '2024-12-25', true)
on conflict do nothing;

call define_regra_edicao('Db_Tarefa', 10, 'Esta tarefa foi removida e não pode ser alterada.',
    'select from Db_Tarefa where Cod_Tarefa = $1 and not Bit_Ativo');

call define_tabela('Tb_StatusTarefa', 'Situação de tarefa', 'Tarefas');
call define_tabela('Tb_Feriado', 'Feriado', 'Tarefas', '{Dt_Feriado=Data, Bit_Anual=Todo ano, Dias_Pascoa=Dias após a Páscoa}');
call define_tabela('Tb_TpTarefa', 'Tipo de tarefa', 'Tarefas',
    '{Categoria=Categoria, Prazo_Dias=Prazo (dias), Bit_DiasUteis=Dias úteis, Cod_UserResponsavel=Responsável,
      Bit_Hora=Pede hora, Bit_Juizo=Pede local, Bit_Subtarefa=Subtarefa, Bit_Padrao=Padrão,
      Descricao_Tarefa=Descrição}');

-- The editor searches the types of main tasks or those of subtasks, with the details and the form of the whole table.
do $$
declare
    v_tabela constant Sys_Pesquisa := (select p from Sys_Pesquisa p where p.Chave = 'Cod_TpTarefa');
    v_pesquisa constant text := 'select * from pesquisa_tipos_de_tarefa(@COD_CARTEIRA, @ARGUMENTO, %s)';
begin
    call define_pesquisa('Db_Tarefa.Cod_TpTarefa', 'Tipo de tarefa', format(v_pesquisa, 'false'), v_tabela.FnDetalhe,
        v_tabela.FnCampos, p_tabela => v_tabela.Tabela_Commit, p_coluna => v_tabela.Coluna_Where);
    call define_pesquisa('Db_Tarefa.Cod_TpSubTarefa', 'Tipo de subtarefa', format(v_pesquisa, 'true'),
        v_tabela.FnDetalhe, v_tabela.FnCampos, p_tabela => v_tabela.Tabela_Commit, p_coluna => v_tabela.Coluna_Where);
end $$;
