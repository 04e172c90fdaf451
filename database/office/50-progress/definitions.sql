insert into Tb_GrupoAndamento (Cod_GrupoAndamento, Nome) values
    (1, 'Judicial'),
    (2, 'Petição'),
    (3, 'Audiência'),
    (4, 'Interno')
on conflict do nothing;

insert into Tb_TpAndamento (Cod_TpAndamento, Nome, Cod_GrupoAndamento) values
    (1, 'Distribuição', 1),
    (2, 'Citação', 1),
    (3, 'Publicação', 1),
    (4, 'Despacho', 1),
    (5, 'Sentença', 1),
    (6, 'Acórdão', 1),
    (7, 'Petição inicial', 2),
    (8, 'Contestação', 2),
    (9, 'Manifestação', 2),
    (10, 'Recurso', 2),
    (11, 'Audiência de conciliação', 3),
    (12, 'Audiência de instrução', 3),
    (13, 'Contato com o cliente', 4),
    (14, 'Anotação', 4)
on conflict do nothing;

call define_regra_edicao('Db_Andamento', 10, 'Este andamento foi removido e não pode ser alterado.',
    'select from Db_Andamento where Cod_Andamento = $1 and not Bit_Ativo');
