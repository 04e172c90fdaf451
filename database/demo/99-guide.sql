-- A cost entry of case 4 whose court-fee guide the bank's portal issues, and the model that asks for it.
insert into Db_Lancamento (Cod_Pasta, Dt_Lancamento, Cod_TpLancamento, Cod_Cliente, Cod_RoteiroFin, Cod_ModoFin,
                           Cod_NaturezaLancamento, Vlr_Lancamento, Cod_UserLancamento, Descricao,
                           Cod_TpGuiaRecolhimento, Codigo_Recolhimento, Dt_Cadastro, Cod_UserCadastro)
select p.Cod_Pasta, least(p.Dt_Inicio + 30, current_date), 2, p.Cod_Cliente, 2, 1, 1, 98765.4, 7,
       'Depósito judicial para garantia do juízo.', 3, '18.740-8', least(p.Dt_Inicio + 30, current_date) + time '10:00', 1
from Db_Processo p
where p.Cod_Pasta = 4;

insert into Tb_Repositorio (Cod_Repositorio, Cod_ModeloRepositorio, Titulo, SubTitulo, Descricao, Caminho,
                            Cod_TpArquivo, TabelaOrigem, Fn_Dados) values
    (120, 3, 'Guia de custas judiciais', 'Emitida pelo portal do banco, com a ficha do lançamento',
     'Preenche a guia no portal com os dados do lançamento e arquiva a guia com a ficha no lugar da segunda página.',
     null, 19, 'Db_Lancamento', null);
