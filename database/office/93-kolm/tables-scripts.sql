-- The script module edits a script's fields as a record group of the script, whose rows carry the group's audit
-- columns. A copy of a script names the script that it was made from, whose fields it starts with.
call private.add_audit_columns('Tb_RoteiroKolmCampo');
alter table Tb_RoteiroKolm add if not exists Cod_RoteiroOrigem integer references Tb_RoteiroKolm on delete set null;
