-- The client relies on 1 (no type chosen) and 14 (protocol sheet).
insert into Tb_TpArquivo (Cod_TpArquivo, Nome) values
    (1, 'Não informado'),
    (2, 'Petição inicial'),
    (3, 'Contestação'),
    (4, 'Petição'),
    (5, 'Procuração'),
    (6, 'Contrato'),
    (7, 'Sentença'),
    (8, 'Acórdão'),
    (9, 'Ata de audiência'),
    (10, 'Comprovante'),
    (11, 'Guia'),
    (12, 'Documento pessoal'),
    (13, 'Publicação'),
    (14, 'Protocolo'),
    (15, 'Laudo'),
    (16, 'Correspondência')
on conflict do nothing;

insert into Sys_TpArquivoExtensao (Cod_TpArquivoExtensao, Ext_Arquivo, Nome, Max_Size) values
    (1, 'pdf', 'Documento PDF', 102400),
    (2, 'doc', 'Documento do Word 97-2003', 51200),
    (3, 'docx', 'Documento do Word', 51200),
    (4, 'odt', 'Texto OpenDocument', 51200),
    (5, 'rtf', 'Texto formatado', 51200),
    (6, 'txt', 'Texto', 10240),
    (7, 'xls', 'Planilha do Excel 97-2003', 51200),
    (8, 'xlsx', 'Planilha do Excel', 51200),
    (9, 'ods', 'Planilha OpenDocument', 51200),
    (10, 'csv', 'Valores separados por vírgula', 10240),
    (11, 'jpg', 'Imagem JPEG', 20480),
    (12, 'jpeg', 'Imagem JPEG', 20480),
    (13, 'png', 'Imagem PNG', 20480),
    (14, 'tif', 'Imagem TIFF', 51200),
    (15, 'tiff', 'Imagem TIFF', 51200),
    (16, 'eml', 'Mensagem de e-mail', 51200),
    (17, 'msg', 'Mensagem do Outlook', 51200),
    (18, 'zip', 'Arquivo compactado', 204800),
    (19, 'mp3', 'Áudio MP3', 204800),
    (20, 'mp4', 'Vídeo MP4', 512000)
on conflict do nothing;
