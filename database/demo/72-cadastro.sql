-- A Kolm entry that a scanned paper can be filed for by the number printed on it, F1. The finance module's demo has
-- the receipts and batches (R1, T1, ...).
insert into Db_Kolm (Cod_Pasta, Descricao) values (1, 'Conta a pagar: perícia');
