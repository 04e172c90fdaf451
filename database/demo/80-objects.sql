-- Objects of the action with their types, and assessments with claims, on the first cases.

insert into Tb_TpObjeto (Cod_TpObjeto, Nome, Bit_Arquivo, Caption_Descricao) values
    (101, 'Imóvel', true, 'Matrícula e endereço'),
    (102, 'Veículo', false, 'Modelo e placa'),
    (103, 'Contrato', true, null);

call define_info_adicional('Tb_TpObjeto', 101, 'PERCENT', 'Participação', 'Participacao');
call define_info_adicional('Tb_TpObjeto', 101, 'COMBOBOX', 'Estado', 'UF', p_consulta => $$
    values ('RJ', 'Rio de Janeiro'), ('SP', 'São Paulo')$$);
call define_info_adicional('Tb_TpObjeto', 101, 'COMBO_SQL', 'Município', 'Municipio',
    p_dica => 'Os municípios do estado escolhido.', p_consulta => $$
    select Cod_Municipio as Codigo_Hide, Nome as UtilizarBusca from Tb_Municipio
    where coalesce(Cod_Municipio = @CODIGO_HIDE, Bit_Ativo and UF = @COLUMN_UF and lib.contains(Nome, @ARGUMENTO))
    order by lib.fold(Nome)$$);
call define_info_adicional('Tb_TpObjeto', 101, 'MONEY', 'Valor venal', 'Vlr_Venal');
call define_info_adicional('Tb_TpObjeto', 102, 'STRING', 'Renavam', 'Renavam', p_tamanho => 11,
    p_expressao => '\d{11}', p_mensagem => 'O Renavam tem onze dígitos.');
call define_validacao('Tb_TpObjeto', 102, '.*[A-Z]{3}-?\d[A-Z0-9]\d{2}.*', 'Informe a placa do veículo na descrição.');

insert into Db_Objeto (Cod_Pasta, Cod_TpObjeto, Descricao, Info_Adicional, Dt_Cadastro, Cod_UserCadastro)
select p.Cod_Pasta, o.tipo, o.descricao, o.info, p.Dt_Inicio + time '10:00', 1
from Db_Processo p
cross join (values
    (101, 'Matrícula 48.213 do 4º Registro de Imóveis - Rua das Acácias, 120',
     '<Participacao>0.5</Participacao><UF>SP</UF><Municipio>101</Municipio><Vlr_Venal>480.000,00</Vlr_Venal>'),
    (102, 'Fiat Strada 2019, placa FQX-2B41', '<Renavam>01234567890</Renavam>'),
    (103, 'Contrato de locação comercial de 2021', null)
) o (tipo, descricao, info)
where p.Cod_Pasta in (1, 2)
order by p.Cod_Pasta, o.tipo;

insert into Db_Avaliacao (Cod_Pasta, Dt_Avaliacao, Cod_TpAvaliacao, Cod_IndiceCorrecao, Descricao, Perc_Risco,
                          Bit_Aprovacao, Cod_UserAprovacao, Dt_Aprovacao, Dt_Cadastro, Cod_UserCadastro)
select p.Cod_Pasta, p.Dt_Inicio + a.dias, a.tipo, a.indice, a.descricao, a.risco, a.aprovada,
       case when a.aprovada then 1 end, case when a.aprovada then p.Dt_Inicio + a.dias + time '18:00' end,
       p.Dt_Inicio + a.dias + time '09:00', 1
from Db_Processo p
cross join (values
    (30, 1, 1, 'Provisão inicial após a citação.', 0.5, true),
    (120, 2, 5, 'Revisão após a audiência de instrução.', 0.35, false)
) a (dias, tipo, indice, descricao, risco, aprovada)
where p.Cod_Pasta in (1, 2) and p.Dt_Inicio + a.dias <= current_date
order by p.Cod_Pasta, a.dias;

alter table db_Pedido disable trigger trava_pedido_aprovado;
insert into db_Pedido (Cod_Avaliacao, Cod_TpPedido, Cod_EstimativaPerda, Cod_IndiceCorrecao, Cod_ModoCalc, Descricao,
                       Vlr_Pedido, Dt_Base, Perc_Juros, Nr_Meses, Info_Adicional, Dt_Cadastro, Cod_UserCadastro)
select a.Cod_Avaliacao, c.tipo, c.estimativa, c.indice, c.modo, c.descricao, c.valor,
       case when c.modo = 2 then a.Dt_Avaliacao - 365 end, case when c.modo = 2 then 0.01 end,
       case when c.modo = 2 then 12 end, c.info, a.Dt_Cadastro, 1
from Db_Avaliacao a
cross join (values
    (1, 2, 5, 3, 'Pelo constrangimento da negativação.', 30000.00, null),
    (2, 3, 1, 2, 'Despesas com o reparo.', 12480.50, '<Fundamento>Art. 402 do Código Civil</Fundamento>')
) c (tipo, estimativa, indice, modo, descricao, valor, info)
order by a.Cod_Avaliacao, c.tipo;
alter table db_Pedido enable trigger trava_pedido_aprovado;
