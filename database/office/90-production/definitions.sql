insert into Tb_RotinaProducao (Cod_RotinaProducao, Nome, Sigla, Cor, Cor_Texto, Descricao, Origem) values
    (1, 'Consulta processual', 'CP', '#2A579A', '#FFFFFF',
     'Consulta o processo no tribunal e devolve a íntegra dos autos.', 'PROCESSO'),
    (2, 'Acompanhamento de número', 'AN', '#0F7686', '#FFFFFF',
     'Acompanha o recurso ou incidente e devolve as últimas movimentações.', 'NUMERO'),
    (3, 'Levantamento de depósito', 'LD', '#237A4B', '#FFFFFF',
     'Prepara o pedido de levantamento e devolve o alvará.', 'DEPOSITO')
on conflict do nothing;

insert into Tb_StatusProducao (Cod_StatusProducao, Nome, Sigla, Cor, Cor_Texto, Grupo) values
    (1, 'Enviado', 'EN', '#248FD0', '#FFFFFF', 1),
    (2, 'Em processamento', 'PR', '#F48E33', '#FFFFFF', 1),
    (3, 'Processado', 'OK', '#237A4B', '#FFFFFF', 2),
    (4, 'Recusado pelo robô', 'RE', '#C0392B', '#FFFFFF', 3),
    (5, 'Falha no processamento', 'FA', '#8E2A21', '#FFFFFF', 3),
    (6, 'Aguardando documentos', 'AD', '#F2C14E', '#000000', 1),
    (7, 'Cancelado', 'CA', '#7F8C8D', '#FFFFFF', 0),
    (8, 'Enviado manualmente', 'EM', '#5B8C5A', '#FFFFFF', 2)
on conflict (Cod_StatusProducao) do update
set Nome = excluded.Nome, Sigla = excluded.Sigla, Cor = excluded.Cor, Cor_Texto = excluded.Cor_Texto,
    Grupo = excluded.Grupo;

insert into Tb_TpArquivo (Cod_TpArquivo, Nome, Bit_Geral) values
    (19, 'Íntegra dos autos', false),
    (20, 'Relatório do robô', false)
on conflict do nothing;
