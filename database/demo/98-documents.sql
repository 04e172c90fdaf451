-- Document models. Their files lie in the container "repositorio" of the demo's store (database/samples/repositorio).
insert into Tb_Repositorio (Cod_Repositorio, Cod_ModeloRepositorio, Titulo, SubTitulo, Descricao, Caminho,
                            Cod_TpArquivo, TabelaOrigem, Fn_Dados) values
    (101, 1, 'Petição de juntada de documentos', 'PDF pronto para protocolo',
     'Cópia do modelo de juntada, arquivada como petição do andamento.',
     'https://demo.blob.core.windows.net/repositorio/Peticao_Juntada.pdf', 4, 'Db_Andamento', null),
    (102, 5, 'Resumo dos andamentos', 'Uma página por andamento e um quadro geral em paisagem',
     'Reúne os andamentos selecionados num só PDF numerado.', null, 1, 'Db_Andamento',
     'FN_REPO_RelatorioAndamentos(@COD_ORIGEM, @COD_USER)'),
    (103, 1, 'Recibo de honorários', 'PDF pronto', 'Recibo em branco para lançamentos.',
     'https://demo.blob.core.windows.net/repositorio/Recibo_Honorarios.pdf', 10, 'Db_Lancamento', null);
