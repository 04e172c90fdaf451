-- The document types that each kind of progress entry is offered, beside the general ones.
insert into FLT_TpArquivo_TpOrigem (Column_Name, Cod_TpOrigem, Cod_TpArquivo, Bit_Default, Bit_Unico)
select 'Cod_TpAndamento', * from (values
    (1, 2, true, true), (1, 14, false, false),
    (3, 13, true, true),
    (5, 7, true, true), (5, 13, false, false),
    (6, 8, true, true), (6, 13, false, false),
    (7, 2, true, true), (7, 14, false, false), (7, 15, false, false),
    (8, 3, true, true), (8, 14, false, false), (8, 15, false, false),
    (9, 4, true, false), (9, 14, false, false), (9, 15, false, false),
    (10, 4, true, false), (10, 14, false, false),
    (11, 9, true, true),
    (12, 9, true, true), (12, 15, false, false),
    (13, 16, true, false)
) filtro;
