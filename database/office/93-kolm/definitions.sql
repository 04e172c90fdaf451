-- The Kolm module's tabs: what is to pay, what is to receive, and what waits for the user's approval.
insert into Sys_MenuKolm (Cod_MenuKolm, Nome, Busca, Definicao, Cod_Periodo, Seq) values
    (1, 'Contas a pagar',
     'select * from kolm_lancamentos(@Cod_User::integer, @DATA_INI::date, @DATA_FIM::date, ''PAGAR'')',
     'select * from FN_KOLM_CamposLancamento(@Cod_User::integer, @cod_RoteiroKolm::integer, @COLUMN_Pk_codKolm::integer)',
     3, 1),
    (2, 'Contas a receber',
     'select * from kolm_lancamentos(@Cod_User::integer, @DATA_INI::date, @DATA_FIM::date, ''RECEBER'')',
     'select * from FN_KOLM_CamposLancamento(@Cod_User::integer, @cod_RoteiroKolm::integer, @COLUMN_Pk_codKolm::integer)',
     3, 2),
    (3, 'Aprovações',
     'select * from kolm_lancamentos(@Cod_User::integer, @DATA_INI::date, @DATA_FIM::date, ''APROVAR'')',
     'select * from FN_KOLM_CamposLancamento(@Cod_User::integer, @cod_RoteiroKolm::integer, @COLUMN_Pk_codKolm::integer)',
     7, 3)
on conflict (Cod_MenuKolm) do update
set Nome = excluded.Nome, Busca = excluded.Busca, Definicao = excluded.Definicao, Cod_Periodo = excluded.Cod_Periodo,
    Seq = excluded.Seq;
