-- The kinds of document model that the client knows how to run.
insert into Sys_ModeloRepositorio (Cod_ModeloRepositorio, Nome, Extensoes) values
    (0, 'Documento do Word', 'docx,doc'),
    (1, 'Arquivo PDF', 'pdf'),
    (2, 'Documento do Word', 'docx,doc'),
    (3, 'Guia de depósito judicial', null),
    (4, 'Planilha do Excel', 'xlsx,xls'),
    (5, 'Relatório', null)
on conflict (Cod_ModeloRepositorio) do update set Nome = excluded.Nome, Extensoes = excluded.Extensoes;
