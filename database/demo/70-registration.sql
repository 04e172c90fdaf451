-- The family portfolio keeps the general configuration.
insert into Tb_ConfigCadastro (Cod_ConfigCadastro, Nome, Cod_Carteira, Uso_NrProcesso, Uso_Cliente, Uso_Juizo, Uso_Acao,
                               Uso_Assunto, Uso_DtInicio, Uso_Origem, Uso_OutroNumero, Cod_Juizo, Cod_Acao, Cod_Origem,
                               Cod_TpOutroNumero, Bit_InicioHoje) values
    (101, 'Cível', 101, 'Obrigatório', 'Obrigatório', 'Opcional', 'Opcional',
     'Opcional', 'Opcional', 'Opcional', 'Opcional', null, null, 1, 5, false),
    (102, 'Trabalhista', 102, 'Obrigatório', 'Obrigatório', 'Obrigatório', 'Obrigatório',
     'Opcional', 'Opcional', 'Opcional', 'Oculto', null, 105, 2, null, true),
    (103, 'Tributária', 103, 'Opcional', 'Obrigatório', 'Opcional', 'Opcional',
     'Oculto', 'Obrigatório', 'Obrigatório', 'Obrigatório', 108, 106, null, 4, false);

insert into Tb_PoloCadastro (Cod_PoloCadastro, Cod_Carteira, Polo, Nome, Uso, Cod_TpParticipante, Cod_Pessoa) values
    (101, 101, 'C', 'Advogado adverso', 'Opcional', 4, null),
    (102, 102, 'A', 'Reclamante', 'Obrigatório', 101, null),
    (103, 102, 'B', 'Reclamada', 'Obrigatório', 102, null),
    (104, 103, 'A', 'Exequente', 'Obrigatório', 1, 12),
    (105, 103, 'B', 'Executado', 'Opcional', 2, null),
    (106, 103, 'ADVI', 'Advogado responsável', 'Obrigatório', 3, 34);
