insert into Tb_TpMarcador (Cod_TpMarcador, Nome, Cod_Carteira, Posicao, Font_Color, Hint) values
    (101, 'Perícia', 102, 60, '#00796B', 'Há perícia designada ou em curso.'),
    (102, 'Juízo garantido', 103, 60, '#00796B', 'O débito está garantido por depósito, seguro ou penhora.');

insert into Db_Marcador (Cod_Pasta, Cod_TpMarcador, Bit_Marcador, Cod_UserChecked, Dt_Checked)
select Cod_Pasta, m.tipo, true, 7 + Cod_Pasta % 4, p.Dt_Cadastro + interval '12 days'
from (values (1, 2), (1, 4), (3, 1), (3, 3), (7, 3), (10, 4), (13, 2), (15, 4), (17, 101), (20, 101), (21, 1),
             (23, 101), (24, 2), (25, 102), (26, 3), (28, 5), (29, 1), (29, 5), (30, 5)) m (Cod_Pasta, tipo)
join Db_Processo p using (Cod_Pasta);

-- Family cases dispute assets, and have neither deposits nor assessments of loss.
insert into Tb_MenuProcesso (Cod_MenuProcesso, Nome, Caption, Ordem, Cod_Carteira, Bit_Ativo) values
    (101, 'PnlProcObjeto', 'Bem', 90, 104, true),
    (102, 'PnlProcDeposito', 'Depósitos', 70, 104, false),
    (103, 'PnlProcAvaliacao', 'Avaliações', 80, 104, false);
