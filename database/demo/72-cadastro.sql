-- Records that a scanned paper can be filed for by the number printed on it: R1, T1 and F1.
insert into Tb_TpRecibo (Nome) values ('Recibo de honorários');
insert into Db_Recibo (Cod_Pasta, Cod_TpRecibo) values (1, 1);
insert into Tb_TpLoteFin (Nome) values ('Lote de pagamento');
insert into Db_LoteFin (Cod_TpLoteFin_Fechado) values (1);
insert into Db_Kolm (Cod_Pasta, Descricao) values (1, 'Conta a pagar: perícia');
