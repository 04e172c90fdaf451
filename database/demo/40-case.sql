insert into Tb_Carteira (Cod_Carteira, Nome, Sigla) values
    (101, 'Cível', 'CIV'),
    (102, 'Trabalhista', 'TRB'),
    (103, 'Tributária', 'TRI'),
    (104, 'Família', 'FAM');

insert into Tb_Fase (Cod_Fase, Nome, Cod_Carteira) values
    (101, 'Saneamento', 101),
    (102, 'Liquidação trabalhista', 102),
    (103, 'Garantia do juízo', 103);

insert into Tb_Juizo (Cod_Juizo, Nome, Cod_Carteira, Cod_Municipio) values
    (101, '3ª Vara Cível de São Paulo', 101, 101),
    (102, '12ª Vara Cível de São Paulo', 101, 101),
    (103, '2ª Vara Cível de Campinas', 101, 102),
    (104, '5ª Vara Cível do Rio de Janeiro', 101, 104),
    (105, '8ª Vara do Trabalho de São Paulo', 102, 101),
    (106, '1ª Vara do Trabalho de Santos', 102, 103),
    (107, '4ª Vara do Trabalho de Campinas', 102, 102),
    (108, '2ª Vara da Fazenda Pública de São Paulo', 103, 101),
    (109, '1ª Vara de Família de São Paulo', 104, 101),
    (110, 'Tribunal de Justiça de São Paulo', null, 101),
    (111, 'Tribunal Regional do Trabalho da 2ª Região', 102, 101),
    (112, 'Superior Tribunal de Justiça', null, 107),
    (113, '7ª Vara Cível de Curitiba', 101, 106);

insert into Tb_Acao (Cod_Acao, Nome, Cod_Carteira) values
    (101, 'Ação de cobrança', 101),
    (102, 'Ação de indenização', 101),
    (103, 'Execução de título extrajudicial', 101),
    (104, 'Ação revisional', 101),
    (105, 'Reclamação trabalhista', 102),
    (106, 'Execução fiscal', 103),
    (107, 'Ação anulatória', 103),
    (108, 'Divórcio', 104),
    (109, 'Ação de alimentos', 104),
    (110, 'Mandado de segurança', null);

insert into Tb_TpAssunto (Cod_TpAssunto, Nome, Cod_Carteira) values
    (101, 'Inadimplemento contratual', 101),
    (102, 'Dano moral', null),
    (103, 'Contrato bancário', 101),
    (104, 'Seguro', 101),
    (105, 'Horas extras', 102),
    (106, 'Verbas rescisórias', 102),
    (107, 'Adicional de insalubridade', 102),
    (108, 'ICMS', 103),
    (109, 'Partilha de bens', 104),
    (110, 'Pensão alimentícia', 104);

insert into Tb_TpParticipante (Cod_TpParticipante, Nome, Cod_Carteira) values
    (101, 'Reclamante', 102),
    (102, 'Reclamada', 102);

create temporary table caso (pasta integer, carteira integer, fase integer, numero text, juizo integer,
                             autor integer, reu integer, cliente integer, acao integer, assunto integer,
                             valor numeric, inicio date);
insert into caso values
    (1, 101, 101, '1014007-34.2024.8.26.0100', 101, 1, 3, 1, 101, 101, 196004.00, '2024-02-09'),
    (2, 101, 2, '1005631-59.2024.8.26.0100', 102, 13, 7, 13, 104, 103, 267127.50, '2024-03-18'),
    (3, 101, 3, '1073726-44.2024.8.26.0100', 101, 16, 11, 16, 102, 102, 17350.00, '2024-03-16'),
    (4, 101, 1, '1066363-27.2025.8.26.0114', 103, 2, 8, 2, 101, 104, 211386.00, '2025-10-08'),
    (5, 101, 4, '1036431-37.2025.8.19.0001', 104, 14, 9, 14, 102, 102, 159782.00, '2025-10-19'),
    (6, 101, 101, '1066652-36.2024.8.26.0100', 102, 10, 15, 15, 101, 101, 91099.00, '2024-10-10'),
    (7, 101, 2, '1026653-97.2025.8.26.0114', 103, 6, 21, 6, 103, 101, 289857.00, '2025-09-06'),
    (8, 101, 3, '1051527-62.2023.8.26.0100', 101, 22, 4, 4, 102, 102, 156350.00, '2023-07-04'),
    (9, 101, 1, '1056243-35.2023.8.26.0100', 102, 5, 8, 5, 101, 104, 32535.00, '2023-05-23'),
    (10, 101, 4, '1016136-13.2024.8.19.0001', 104, 7, 17, 17, 103, 103, 268695.00, '2024-04-24'),
    (11, 101, 101, '1086641-91.2025.8.26.0100', 101, 18, 11, 18, 102, 102, 130870.50, '2025-04-10'),
    (12, 101, 2, '1061407-36.2023.8.26.0114', 103, 2, 23, 2, 103, 101, 81681.00, '2023-03-14'),
    (13, 101, 3, '1021437-37.2024.8.26.0100', 102, 19, 7, 19, 104, 103, 232087.50, '2024-05-07'),
    (14, 101, 1, '1067681-24.2024.8.26.0100', 101, 24, 5, 5, 102, 102, 143496.00, '2024-07-15'),
    (15, 102, 1, '1046842-15.2023.5.02.0008', 105, 23, 1, 1, 105, 105, 114879.00, '2023-03-25'),
    (16, 102, 3, '1002653-74.2024.5.02.0441', 106, 24, 2, 2, 105, 106, 121407.00, '2024-10-16'),
    (17, 102, 2, '1002470-09.2025.5.15.0053', 107, 25, 3, 3, 105, 107, 136964.50, '2025-07-18'),
    (18, 102, 102, '1038825-19.2025.5.02.0008', 105, 26, 4, 4, 105, 105, 179886.50, '2025-03-05'),
    (19, 102, 1, '1013833-24.2023.5.02.0441', 106, 27, 5, 5, 105, 106, 36206.00, '2023-06-10'),
    (20, 102, 3, '1023896-48.2023.5.15.0053', 107, 28, 6, 6, 105, 107, 98746.50, '2023-04-15'),
    (21, 102, 2, '1053308-88.2024.5.02.0008', 105, 29, 1, 1, 105, 105, 58119.50, '2024-10-18'),
    (22, 102, 102, '1064929-10.2025.5.02.0441', 106, 30, 2, 2, 105, 106, 243021.00, '2025-07-04'),
    (23, 102, 1, '1007640-93.2024.5.15.0053', 107, 31, 3, 3, 105, 107, 276297.00, '2024-04-15'),
    (24, 103, 2, '1035348-97.2023.8.26.0053', 108, 12, 1, 1, 106, 108, 13647.50, '2023-03-27'),
    (25, 103, 103, '1011076-05.2024.8.26.0053', 108, 4, 12, 4, 107, 108, 212070.00, '2024-05-04'),
    (26, 103, 1, '1016048-18.2024.8.26.0053', 108, 6, 12, 6, 110, 108, 160261.00, '2024-02-12'),
    (27, 103, 3, '1054856-58.2025.8.26.0053', 108, 12, 2, 2, 106, 108, 97878.50, '2025-11-06'),
    (28, 104, 2, '1093100-12.2025.8.26.0100', 109, 20, 31, 20, 108, 109, 88005.50, '2025-03-07'),
    (29, 104, 1, '1006703-81.2024.8.26.0100', 109, 32, 19, 19, 109, 110, 68782.50, '2024-05-11'),
    (30, 104, 2, '1040077-54.2025.8.26.0100', 109, 14, 25, 14, 108, 109, 186202.50, '2025-05-11');

insert into Db_Processo (Cod_Pasta, Codigo_Pasta, Cod_Carteira, Cod_Fase, Identificacao, Nr_Processo, Cod_Juizo,
                         Cod_Cliente, Cod_Acao, Cod_TpAssunto, Cod_Origem, Descricao, Vlr_Causa,
                         Dt_Fato, Dt_Inicio, Dt_Entrada, Dt_Cadastro, Cod_UserCadastro)
select c.pasta, carteira.Sigla || to_char(c.pasta, 'FM"-"0000'), c.carteira, c.fase, autor.Nome || ' x ' || reu.Nome,
       c.numero, c.juizo, c.cliente, c.acao, c.assunto, case when c.cliente = c.autor then 1 else 2 end,
       format('%s. Assunto: %s. Atuamos pelo polo %s.', acao.Nome, assunto.Nome,
              case when c.cliente = c.autor then 'ativo' else 'passivo' end),
       c.valor, c.inicio - 90 - 7 * c.pasta, c.inicio, c.inicio + 3, c.inicio + 3 + time '10:30', 1
from caso c
join Tb_Carteira carteira on carteira.Cod_Carteira = c.carteira
join Tb_Acao acao on acao.Cod_Acao = c.acao
join Tb_TpAssunto assunto on assunto.Cod_TpAssunto = c.assunto
join Db_Pessoa autor on autor.Cod_Pessoa = c.autor
join Db_Pessoa reu on reu.Cod_Pessoa = c.reu;

insert into Db_Participante (Cod_Pasta, Cod_Pessoa, Cod_TpParticipante, Dt_Cadastro, Cod_UserCadastro)
select c.pasta, parte.pessoa, parte.tipo, c.inicio + 3 + time '10:30', 1
from caso c
cross join lateral (values
    (c.autor, case c.carteira when 102 then 101 else 1 end),
    (c.reu, case c.carteira when 102 then 102 else 2 end),
    (33 + (c.pasta - 1) % 4, 3),
    (37 + c.pasta % 3, 4),
    (case when c.assunto = 107 then 40 end, 6)
) parte (pessoa, tipo)
where parte.pessoa is not null
order by c.pasta, parte.tipo % 100;

drop table caso;

insert into Db_OutroNumero (Cod_Pasta, Cod_TpOutroNumero, Numero, Cod_Juizo) values
    (1, 5, 'JUR-2024/0140', null),
    (1, 2, '1025174-96.2025.8.16.0001', 113),
    (3, 1, '1042778-94.2025.8.26.0000', 110),
    (7, 5, 'JUR-2025/0182', null),
    (7, 2, '1054709-70.2025.8.16.0001', 113),
    (8, 1, '1088069-20.2025.8.26.0000', 110),
    (13, 1, '1092679-31.2025.8.26.0000', 110),
    (13, 5, 'JUR-2024/0224', null),
    (16, 1, '1057831-36.2025.5.02.0000', 111),
    (19, 5, 'JUR-2023/0266', null),
    (20, 1, '1088701-64.2025.5.02.0000', 111),
    (25, 5, 'JUR-2024/0308', null),
    (27, 1, '1005763-91.2025.8.26.0000', 110);

update Db_OutroNumero set Cod_UserCadastro = 1;
