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
