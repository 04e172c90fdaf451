-- The deposits report is for the lawyers: the intern does not see it.
insert into Tb_ZUnt_reportUsuario (cod_report, Cod_User)
select 2, u.Cod_User from Tb_Usuario u where u.Cod_TpUsuario in (1, 2);
