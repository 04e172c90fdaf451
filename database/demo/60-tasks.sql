-- The office's agenda around the day on which the demo is created: some tasks late, some due, some done.

update Tb_TpTarefa set Cod_UserResponsavel = 7 where Cod_TpTarefa = 4;
update Tb_TpTarefa set Cod_UserResponsavel = 6 where Cod_TpTarefa in (5, 10, 11);

insert into Db_Tarefa (Cod_Tarefa, Cod_Pasta, Cod_TarefaPai, Cod_TpTarefa, Cod_StatusTarefa, Dt_Limite,
                       Cod_UserResponsavel, Cod_UserSolicitacao, Cod_Juizo, Descricao, Dt_Cadastro, Cod_UserCadastro,
                       Dt_Baixa, Cod_UserBaixa)
select t.codigo, t.pasta, t.pai, t.tipo, t.situacao, current_date + t.dias + coalesce(t.hora::time, '00:00'),
       t.responsavel, t.solicitante, case when tipo.Bit_Juizo then p.Cod_Juizo end, t.descricao,
       current_date + least(t.dias, 0) - 9 + time '09:40', t.solicitante,
       case when t.situacao <> 1
            then current_date + least(t.dias, 0) + case t.situacao when 5 then 2 else -1 end + time '17:15' end,
       case when t.situacao <> 1 then t.responsavel end
from (values
    (1, 1, null, 3, 1, 6, null, 1, 7, 'Agravar da decisão que homologou os cálculos da sentença.'),
    (2, 1, 1, 8, 4, -1, null, 8, 1, 'Minuta das razões do agravo.'),
    (3, 1, 1, 9, 1, 3, null, 1, 8, 'Conferir os precedentes citados e o pedido de efeito suspensivo.'),
    (4, 1, 1, 11, 1, 4, null, 6, 1, 'Emitir a guia do preparo e juntar o comprovante.'),
    (5, 1, null, 6, 1, 1, '10:30', 1, 1, 'Explicar os cálculos e colher a autorização para recorrer.'),
    (6, 1, null, 2, 4, -30, null, 7, 1, 'Razões finais.'),
    (7, 2, null, 2, 1, -2, null, 1, 7, 'Manifestar-se sobre o laudo pericial contábil.'),
    (8, 2, null, 5, 1, 5, null, 6, 1, 'Retirar no cartório a certidão de objeto e pé.'),
    (9, 3, null, 4, 1, 12, '14:00', 7, 1, 'Audiência de instrução. Levar as duas testemunhas.'),
    (10, 3, 9, 10, 1, 8, null, 6, 7, 'Separar os originais dos laudos médicos.'),
    (11, 4, null, 2, 1, 0, null, 1, 9, 'Especificar as provas que pretendemos produzir.'),
    (12, 5, null, 7, 8, -6, null, 9, 1, 'O cliente já havia enviado a procuração atualizada.'),
    (13, 6, null, 1, 1, 14, null, 8, 1, 'Contestar, com preliminar de prescrição.'),
    (14, 7, null, 2, 5, -15, null, 10, 7, 'Indicar bens à penhora.'),
    (15, 8, null, 3, 1, 9, null, 1, 1, 'Contrarrazões de apelação.'),
    (16, 9, null, 7, 1, -5, null, 9, 1, 'Cobrar da seguradora a cópia integral da apólice.'),
    (17, 10, null, 5, 1, 2, null, 6, 10, 'Acompanhar o oficial de justiça na avaliação do imóvel.'),
    (18, 12, null, 2, 1, 4, null, 10, 1, 'Atualizar a memória de cálculo do débito.'),
    (19, 13, null, 6, 1, 7, '16:00', 1, 8, 'Apresentar a proposta de acordo do banco.'),
    (20, 15, null, 4, 1, 20, '09:20', 1, 7, 'Audiência una. Confirmar o preposto.'),
    (21, 16, null, 3, 1, 3, null, 7, 1, 'Recurso ordinário quanto às verbas rescisórias.'),
    (22, 16, 21, 11, 1, -1, null, 6, 7, 'Recolher o depósito recursal e as custas.'),
    (23, 17, null, 2, 1, 1, null, 8, 7, 'Apresentar quesitos e indicar assistente técnico.'),
    (24, 20, null, 7, 1, 16, null, 1, 1, 'Enviar ao cliente o relatório trimestral.'),
    (25, 23, null, 1, 1, 25, null, 9, 1, 'Preparar a defesa e pedir os comprovantes de recolhimento.'),
    (26, 27, null, 4, 1, 33, '13:30', 10, 1, 'Sessão de mediação.')
) t (codigo, pasta, pai, tipo, situacao, dias, hora, responsavel, solicitante, descricao)
join Db_Processo p on p.Cod_Pasta = t.pasta
join Tb_TpTarefa tipo on tipo.Cod_TpTarefa = t.tipo;

update Db_Tarefa set Info_Adicional = '<Sala>Sala 612, 6º andar</Sala><Virtual>Não</Virtual><Avisado>Sim</Avisado>'
where Cod_Tarefa = 9;

-- The appeal arose from the judgment; what was done was concluded by the case's last pleading.
update Db_Tarefa t
set Cod_AndamentoOrigem = (select max(a.Cod_Andamento) from Db_Andamento a
                           where a.Cod_Pasta = t.Cod_Pasta and a.Cod_TpAndamento = 5)
where t.Cod_Tarefa = 1;

update Db_Tarefa t
set Cod_AndamentoBaixa = (select max(a.Cod_Andamento) from Db_Andamento a
                          where a.Cod_Pasta = t.Cod_Pasta and a.Cod_TpAndamento = 9)
where t.Cod_StatusTarefa in (4, 5);
