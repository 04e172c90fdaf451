-- The client writes these four codes.
insert into Tb_StatusTarefa (Cod_StatusTarefa, Nome) values
    (1, 'Em aberto'),
    (4, 'Concluída no prazo'),
    (5, 'Concluída fora do prazo'),
    (8, 'Nada a fazer')
on conflict do nothing;

insert into Tb_TpTarefa (Cod_TpTarefa, Nome, Bit_Hora, Bit_Juizo) values
    (1, 'Contestação', false, false),
    (2, 'Manifestação', false, false),
    (3, 'Recurso', false, false),
    (4, 'Audiência', true, true),
    (5, 'Diligência', false, true),
    (6, 'Reunião com o cliente', true, false),
    (7, 'Providência interna', false, false)
on conflict do nothing;

call define_regra_edicao('Db_Tarefa', 10, 'Esta tarefa foi removida e não pode ser alterada.',
    'select from Db_Tarefa where Cod_Tarefa = $1 and not Bit_Ativo');
