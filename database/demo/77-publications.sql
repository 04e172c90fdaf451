-- What the gazettes of the demo announce, and how the office has taught the publications inbox to tell them apart.
insert into Sys_PublicacaoKeyword (Cod_TpAndamento, KeyWord, Diario, Cod_TpTarefa, Prazo_Dias) values
    (3, 'intimação', null, null, null),
    (4, 'despacho', null, null, null),
    (5, 'julgo procedente', null, null, 15),
    (5, 'julgo improcedente', null, null, 15),
    (6, 'acordam os desembargadores', null, null, 15),
    (11, 'audiência de conciliação', null, null, 5),
    (2, 'cite-se', 'DJE - TJSP', null, null);

-- Publications that left the inbox before.
insert into sys_LogPublicacao (Arquivo, Dt_Publicacao, txt_publicacao, Cod_Andamento, Cod_User, Dt_Removido) values
    ('CAD_DJE_2025_0310PUBLICO.pdf', '2025-03-10', 'Diário Pesquisado: DJE - TJSP. Pauta sem processos do escritório.',
     null, 1, '2025-03-10 09:12:00');

-- The court pages of the cases that the demo's gazettes name.
update Db_Processo set Link_NrProcesso = 'https://esaj.tjsp.jus.br/cpopg/show.do?processo.numero=' || Nr_Processo
where Cod_Pasta in (1, 2, 3) and Link_NrProcesso is null;
