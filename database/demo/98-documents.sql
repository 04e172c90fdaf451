-- Document models. Their files lie in the container "repositorio" of the demo's store (database/samples/repositorio).
insert into Tb_Repositorio (Cod_Repositorio, Cod_ModeloRepositorio, Titulo, SubTitulo, Descricao, Caminho,
                            Cod_TpArquivo, TabelaOrigem, Fn_Dados) values
    (101, 1, 'Petição de juntada de documentos', 'PDF pronto para protocolo',
     'Cópia da juntada em PDF, arquivada como petição do andamento.',
     'https://demo.blob.core.windows.net/repositorio/Peticao_Juntada.pdf', 4, 'Db_Andamento', null),
    (102, 5, 'Resumo dos andamentos', 'Uma página por andamento e um quadro geral em paisagem',
     'Reúne os andamentos selecionados num só PDF numerado.', null, 1, 'Db_Andamento',
     'FN_REPO_RelatorioAndamentos(@COD_ORIGEM, @COD_USER)'),
    (103, 1, 'Recibo de honorários', 'PDF pronto', 'Recibo em branco para lançamentos.',
     'https://demo.blob.core.windows.net/repositorio/Recibo_Honorarios.pdf', 10, 'Db_Lancamento', null),
    (104, 0, 'Petição inicial', 'Word com os dados do processo e perguntas',
     'Preenche cliente, juízo, valor da causa e datas; pergunta advogado, OAB, custas e audiência.',
     'https://demo.blob.core.windows.net/repositorio/Peticao_Inicial.docx', 2, 'Db_Andamento', null),
    (105, 2, 'Petição inicial (formato .doc)', 'O mesmo documento no formato antigo do Word', null,
     'https://demo.blob.core.windows.net/repositorio/Peticao_Legado.doc', 2, 'Db_Andamento', null);

-- A workbook that lists the entries of the record's case below its heading, from the cell A6.
insert into Tb_Repositorio (Cod_Repositorio, Cod_ModeloRepositorio, Titulo, SubTitulo, Descricao, Caminho,
                            Cod_TpArquivo, TabelaOrigem, Fn_Dados, CampoInicioExcel, Bit_nomeColunaExcel) values
    (106, 4, 'Andamentos do processo em Excel', 'Lista os andamentos do processo a partir da célula A6',
     'Com as datas, os tipos, o valor da causa e o link do processo no tribunal.',
     'https://demo.blob.core.windows.net/repositorio/Planilha_Andamentos.xlsx', 1, 'Db_Andamento',
     'FN_REPO_PlanilhaAndamentos(@Cod_Origem)', 'A6', true);
