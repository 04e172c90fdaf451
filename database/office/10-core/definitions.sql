-- The client names these numbers in src/shared/regra.h.
insert into Sys_Regra (Cod_Regra, Nome) values
    (1, 'abrir o módulo'),
    (3, 'ver a aba'),
    (4, 'editar processos'),
    (5, 'cadastrar pessoas'),
    (8, 'editar a pessoa de um participante'),
    (21, 'alterar os participantes do processo'),
    (22, 'adicionar andamentos'),
    (23, 'alterar a fase do processo'),
    (24, 'abrir o protocolo de um andamento'),
    (25, 'editar andamentos ou definir a guia de um lançamento'),
    (26, 'remover ou mesclar andamentos'),
    (27, 'adicionar objetos'),
    (28, 'editar objetos'),
    (29, 'remover objetos'),
    (30, 'adicionar tarefas'),
    (31, 'adicionar subtarefas'),
    (32, 'editar tarefas'),
    (33, 'remover tarefas'),
    (34, 'concluir tarefas'),
    (36, 'adicionar avaliações'),
    (37, 'editar avaliações'),
    (38, 'remover avaliações'),
    (39, 'aprovar avaliações'),
    (40, 'adicionar lançamentos'),
    (41, 'editar lançamentos'),
    (42, 'remover lançamentos'),
    (43, 'adicionar depósitos'),
    (44, 'editar depósitos'),
    (45, 'remover depósitos'),
    (46, 'alterar os marcadores do processo'),
    (56, 'editar outros números'),
    (57, 'adicionar outros números'),
    (59, 'remover outros números'),
    (63, 'gerar o relatório de uma avaliação'),
    (64, 'abrir um protocolo pendente'),
    (66, 'usar o cronômetro de honorários'),
    (67, 'remover processos'),
    (68, 'editar lotes financeiros'),
    (70, 'editar lançamentos no módulo financeiro'),
    (71, 'remover lançamentos no módulo financeiro'),
    (72, 'editar recibos'),
    (75, 'remover participantes'),
    (76, 'enviar e-mails'),
    (78, 'baixar protocolos'),
    (79, 'gerar protocolos'),
    (80, 'cancelar protocolos'),
    (82, 'enviar itens para a produção'),
    (83, 'cancelar itens da produção'),
    (84, 'marcar itens da produção como enviados manualmente'),
    (85, 'editar pessoas'),
    (86, 'remover pessoas'),
    (87, 'ver os dados de uma pessoa'),
    (88, 'digitalizar documentos'),
    (89, 'adicionar documentos ao módulo de cadastro'),
    (90, 'sincronizar os documentos do módulo de cadastro'),
    (91, 'descartar documentos do módulo de cadastro'),
    (92, 'buscar um número de digitalização'),
    (93, 'alternar documentos entre públicos e privados'),
    (94, 'buscar processos no módulo de cadastro'),
    (96, 'carregar publicações'),
    (97, 'sincronizar publicações'),
    (98, 'mover publicações para o módulo de cadastro'),
    (99, 'descartar publicações'),
    (100, 'alternar publicações entre públicas e privadas'),
    (101, 'processar publicações'),
    (109, 'abrir o módulo Kolm'),
    (110, 'adicionar lançamentos no módulo Kolm'),
    (111, 'editar lançamentos no módulo Kolm'),
    (112, 'remover lançamentos no módulo Kolm'),
    (116, 'restaurar arquivos removidos'),
    (117, 'adicionar tipos de arquivo'),
    (121, 'cadastrar processos'),
    (122, 'remover arquivos'),
    (123, 'alterar o tipo de um arquivo'),
    (124, 'adicionar arquivos')
on conflict (Cod_Regra) do update set Nome = excluded.Nome;

insert into Sys_RegraItem (Cod_Regra, Cod_Item, Nome) values
    (1, 1, 'de consulta de processos'),
    (1, 2, 'de publicações'),
    (1, 3, 'de tabelas'),
    (1, 4, 'de pessoas'),
    (1, 5, 'financeiro'),
    (1, 6, 'de relatórios'),
    (1, 8, 'de tarefas'),
    (1, 9, 'de cadastro'),
    (1, 10, 'de indicadores'),
    (1, 13, 'de produção'),
    (3, 1, 'de resumo do processo'),
    (3, 2, 'de outros números'),
    (3, 3, 'de objetos'),
    (3, 4, 'de participantes'),
    (3, 5, 'de andamentos'),
    (3, 6, 'de tarefas'),
    (3, 7, 'de avaliações'),
    (3, 8, 'de lançamentos'),
    (3, 9, 'de depósitos'),
    (3, 10, 'de produção')
on conflict (Cod_Regra, Cod_Item) do update set Nome = excluded.Nome;

insert into Tb_Escritorio default values on conflict do nothing;

-- A type gets its rights only together with its own row, so that an upgrade never grants again what was taken away.
with novo as (
    insert into Tb_TpUsuario (Cod_TpUsuario, Nome, Bit_PermitePadrao) values
        (1, 'Administrador', true),
        (2, 'Advogado', true),
        (3, 'Estagiário', false)
    on conflict do nothing
    returning Cod_TpUsuario
)
insert into Tb_Permissao (Cod_TpUsuario, Cod_Regra, Cod_Item, Bit_Permitido)
select *
from (values
    -- Lawyers: everything but the tables, the office's own finances and removing a case.
    (2, 1, 3, false), (2, 109, null, false), (2, 67, null, false),
    -- Interns: consult cases and tasks, record entries, conclude tasks.
    (3, 1, 1, true), (3, 1, 8, true),
    (3, 3, 1, true), (3, 3, 2, true), (3, 3, 4, true), (3, 3, 5, true), (3, 3, 6, true),
    (3, 22, null, true), (3, 34, null, true)
) permissao (Cod_TpUsuario, Cod_Regra, Cod_Item, Bit_Permitido)
where Cod_TpUsuario in (select Cod_TpUsuario from novo);
