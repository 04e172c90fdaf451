-- The client relies on 1 (no type chosen) and 14 (protocol sheet).
insert into Tb_TpArquivo (Cod_TpArquivo, Nome, Bit_Geral) values
    (1, 'Não informado', false),
    (2, 'Petição inicial', false),
    (3, 'Contestação', false),
    (4, 'Petição', true),
    (5, 'Procuração', true),
    (6, 'Contrato', true),
    (7, 'Sentença', false),
    (8, 'Acórdão', false),
    (9, 'Ata de audiência', false),
    (10, 'Comprovante', true),
    (11, 'Guia', true),
    (12, 'Documento pessoal', true),
    (13, 'Publicação', false),
    (14, 'Protocolo', false),
    (15, 'Laudo', false),
    (16, 'Correspondência', true)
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
