insert into Tb_Carteira (Cod_Carteira, Nome, Sigla) values
    (1, 'Geral', 'GER')
on conflict do nothing;

insert into Tb_Fase (Cod_Fase, Nome) values
    (1, 'Inicial'),
    (2, 'Instrução'),
    (3, 'Recursal'),
    (4, 'Execução'),
    (5, 'Suspenso'),
    (6, 'Arquivado')
on conflict do nothing;

insert into Tb_Origem (Cod_Origem, Nome) values
    (1, 'Cliente'),
    (2, 'Citação'),
    (3, 'Publicação'),
    (4, 'Indicação'),
    (5, 'Substabelecimento')
on conflict do nothing;

-- The client stores a case's previous number as type 18.
insert into Tb_TpOutroNumero (Cod_TpOutroNumero, Nome, Caption_Descricao,
                              Bit_Juizo, Bit_Link, Bit_RecebeAndamento) values
    (1, 'Recurso', 'Número do recurso', true, true, true),
    (2, 'Carta precatória', 'Número da carta', true, false, true),
    (3, 'Cumprimento de sentença', 'Número do cumprimento', true, true, true),
    (4, 'Processo administrativo', 'Número do processo', false, true, true),
    (5, 'Controle do cliente', 'Código no cliente', false, false, false),
    (18, 'Número antigo', 'Número antigo', true, true, true)
on conflict do nothing;

insert into Tb_TpParticipante (Cod_TpParticipante, Nome, Bit_Unico) values
    (1, 'Autor', false),
    (2, 'Réu', false),
    (3, 'Advogado responsável', true),
    (4, 'Advogado adverso', false),
    (5, 'Testemunha', false),
    (6, 'Perito', true),
    (7, 'Terceiro interessado', false)
on conflict do nothing;

call define_regra_edicao('Db_Processo', 10, 'Este processo foi removido e não pode ser alterado.',
    'select from Db_Processo where Cod_Pasta = $1 and not Bit_Ativo');

insert into Tb_MenuProcesso (Cod_MenuProcesso, Nome, Caption, Ordem) values
    (1, 'PnlProcesso', 'Processo', 10),
    (2, 'PnlProcAndamento', 'Andamentos', 20),
    (3, 'PnlProcTarefa', 'Tarefas', 30),
    (4, 'PnlProcParticipante', 'Participantes', 40),
    (5, 'PnlProcOutroNumero', 'Outros números', 50),
    (6, 'PnlProcLancamento', 'Lançamentos', 60),
    (7, 'PnlProcDeposito', 'Depósitos', 70),
    (8, 'PnlProcAvaliacao', 'Avaliações', 80),
    (9, 'PnlProcObjeto', 'Objeto', 90),
    (10, 'PnlProcRobot', 'Produção', 100)
on conflict do nothing;

insert into Tb_TpMarcador (Cod_TpMarcador, Nome, Posicao, Font_Color, Hint) values
    (1, 'Urgente', 10, '#C42B1C', 'Exige atenção imediata da equipe.'),
    (2, 'Estratégico', 20, '#2A579A', 'Acompanhado de perto pelos sócios.'),
    (3, 'Liminar', 30, '#B26A00', 'Há liminar ou tutela de urgência em vigor.'),
    (4, 'Acordo em negociação', 40, '#1E8E3E', 'As partes negociam um acordo.'),
    (5, 'Segredo de justiça', 50, '#6B3FA0', 'Os autos tramitam em segredo de justiça.')
on conflict do nothing;
