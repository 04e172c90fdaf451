insert into Vrel.Tb_IndiceCorrecao (Cod_IndiceCorrecao, Nome) values
    (1, 'IPCA-E'),
    (2, 'INPC'),
    (3, 'IGP-M'),
    (4, 'Taxa Selic'),
    (5, 'Tabela do TJSP')
on conflict do nothing;

insert into Tb_TpAvaliacao (Cod_TpAvaliacao, Nome, Cod_IndiceCorrecao) values
    (1, 'Provisão contábil', 1),
    (2, 'Avaliação de risco', 5),
    (3, 'Reavaliação periódica', 1)
on conflict do nothing;

insert into Tb_EstimativaPerda (Cod_EstimativaPerda, Nome, Percentual, Cor) values
    (1, 'Remota', 0, '#1E8E3E'),
    (2, 'Possível', 0.5, '#B86A00'),
    (3, 'Provável', 1, '#C42B1C')
on conflict do nothing;

insert into Tb_ModoCalc (Cod_ModoCalc, Nome) values
    (1, 'Valor informado'),
    (2, 'Correção e juros'),
    (3, 'Estimativa do juízo')
on conflict do nothing;

insert into Tb_ModoCalcIndice (Cod_ModoCalc, Cod_IndiceCorrecao) values
    (1, 1), (1, 2), (2, 1), (2, 4), (2, 5), (3, 5)
on conflict do nothing;

-- "Estimativa do juízo" asks for nothing.
insert into Vrel.Sys_ModoCalcParam as p (Cod_ModoCalcParam, Cod_ModoCalc, Ordem, Caption, Tipo, Tamanho, Coluna,
                                         Expressao, Mensagem, Consulta_Itens) values
    (1, 1, 1, 'Valor', 'MONEY', 0, 'Vlr_Pedido', null, null, null),
    (2, 2, 1, 'Valor', 'MONEY', 0, 'Vlr_Pedido', null, null, null),
    (3, 2, 2, 'Data base', 'DATE', 0, 'Dt_Base', null, null, null),
    (4, 2, 3, 'Juros ao mês', 'PERCENT', 0, 'Perc_Juros', '\d{1,2}(,\d{1,4})?', 'Informe os juros em até dois dígitos.',
     null),
    (5, 2, 4, 'Meses', 'INTEGER', 3, 'Nr_Meses', null, null, null),
    (6, 2, 5, 'Fundamento', 'STRING', 120, 'INFO_ADICIONAL', null, null, null),
    (7, 2, 6, 'Fator de correção', 'FLOAT', 0, 'Nr_Fator', '\d{1,6}(\.\d{1,6})?', 'Informe o fator com até seis decimais.',
     null),
    (8, 2, 7, 'Base de cálculo', 'COMBOBOX', 0, 'Cod_BaseCalculo', null, null, $$
    select Codigo, Nome from (values (1, 'Valor da causa'), (2, 'Valor da condenação'), (3, 'Salário mínimo')) b (Codigo, Nome)
    order by Codigo$$),
    (9, 2, 8, 'Memória de cálculo', 'MEMO', 2000, 'Memoria_Calculo', null, null, null)
on conflict (Cod_ModoCalcParam) do update
set (Cod_ModoCalc, Ordem, Caption, Tipo, Tamanho, Coluna, Expressao, Mensagem, Consulta_Itens)
  = (excluded.Cod_ModoCalc, excluded.Ordem, excluded.Caption, excluded.Tipo, excluded.Tamanho, excluded.Coluna,
     excluded.Expressao, excluded.Mensagem, excluded.Consulta_Itens);

-- The server judges a parameter's value by the form of its row.
insert into Tb_Validacao (Tabela, Codigo, Expressao, Mensagem)
select 'Vrel.Sys_ModoCalcParam', Cod_ModoCalcParam, Expressao, Mensagem from Vrel.Sys_ModoCalcParam
where Expressao is not null
on conflict (Tabela, Codigo) do update set Expressao = excluded.Expressao, Mensagem = excluded.Mensagem;

insert into Tb_TpPedido (Cod_TpPedido, Nome, Cod_EstimativaPerda, Cod_ModoCalc, Cod_IndiceCorrecao) values
    (1, 'Danos morais', 2, 3, 5),
    (2, 'Danos materiais', 2, 2, 1),
    (3, 'Verbas rescisórias', 3, 2, 5),
    (4, 'Multa contratual', 1, 1, 1)
on conflict do nothing;

insert into Tb_TpPedidoModoCalc (Cod_TpPedido, Cod_ModoCalc) values
    (1, 1), (1, 2), (2, 1), (2, 3), (3, 1), (4, 2)
on conflict do nothing;
insert into Tb_TpPedidoEstimativa (Cod_TpPedido, Cod_EstimativaPerda)
select t.Cod_TpPedido, e.Cod_EstimativaPerda from Tb_TpPedido t cross join Tb_EstimativaPerda e
where t.Cod_TpPedido < 100 and e.Cod_EstimativaPerda < 100
on conflict do nothing;

call define_regra_edicao('Db_Objeto', 10, 'Este objeto foi removido e não pode ser alterado.',
    'select from Db_Objeto where Cod_Objeto = $1 and not Bit_Ativo');
call define_regra_edicao('Db_Avaliacao', 10, 'Esta avaliação foi removida e não pode ser alterada.',
    'select from Db_Avaliacao where Cod_Avaliacao = $1 and not Bit_Ativo');
call define_regra_edicao('Db_Avaliacao', 20, 'Esta avaliação foi aprovada e não aceita alterações.',
    'select from Db_Avaliacao where Cod_Avaliacao = $1 and Bit_Aprovacao');

call define_tabela('Tb_TpObjeto', 'Tipo de objeto', 'Objetos',
    '{Bit_Arquivo=Com arquivos, Caption_Descricao=Rótulo da descrição}');
call define_tabela('Tb_TpAvaliacao', 'Tipo de avaliação', 'Avaliações', '{Cod_IndiceCorrecao=Índice padrão}');
call define_tabela('Vrel.Tb_IndiceCorrecao', 'Índice de correção', 'Avaliações');
call define_tabela('Tb_EstimativaPerda', 'Estimativa de perda', 'Avaliações', '{Percentual=Percentual, Cor=Cor}');
call define_tabela('Tb_ModoCalc', 'Método de cálculo', 'Avaliações');
call define_tabela('Tb_TpPedido', 'Tipo de pedido', 'Avaliações',
    '{Cod_EstimativaPerda=Estimativa padrão, Cod_ModoCalc=Método padrão, Cod_IndiceCorrecao=Índice padrão}');

-- The claims of an assessment, as a group of its wizard.
call define_formulario(81, 'db_Pedido');
call define_campo(81, 1, 'COMBOBOX', 'Tipo de pedido', 'Cod_TpPedido', true, p_consulta => $$
    select row_number() over (order by lib.fold(Nome)), Cod_TpPedido, Nome from Tb_TpPedido where Bit_Ativo$$);
call define_campo(81, 2, 'COMBOBOX', 'Estimativa de perda', 'Cod_EstimativaPerda', true, p_consulta => $$
    select row_number() over (order by Percentual), Cod_EstimativaPerda, Nome from Tb_EstimativaPerda where Bit_Ativo$$);
call define_campo(81, 2, 'COMBOBOX', 'Método de cálculo', 'Cod_ModoCalc', p_consulta => $$
    select row_number() over (order by lib.fold(Nome)), Cod_ModoCalc, Nome from Tb_ModoCalc where Bit_Ativo$$);
call define_campo(81, 3, 'MONEY', 'Valor', 'Vlr_Pedido', true);
call define_campo(81, 4, 'STRING', 'Descrição', 'Descricao', p_tamanho => 200);
call define_campo(81, 5, 'CODIGO_EXTERNO', 'Avaliação', 'Cod_Avaliacao', p_visivel => false);
call define_grupo(81, 'SUBFORM', 'Pedidos', $$
    select t.Nome as "Tipo", e.Nome as "Estimativa", texto_moeda(p.Vlr_Pedido) as "Valor", p.Descricao as "Descrição",
           p.Cod_Pedido as Codigo_Hide
    from db_Pedido p join Tb_TpPedido t using (Cod_TpPedido)
    left join Tb_EstimativaPerda e on e.Cod_EstimativaPerda = p.Cod_EstimativaPerda
    where p.Cod_Avaliacao = @COD_ATUAL and p.Bit_Ativo order by p.Cod_Pedido$$);

-- The assessment wizard.
call define_formulario(80, 'Db_Avaliacao', '{Avaliação, Pedidos}');
call define_campo(80, 1, 'INTEGER', 'Processo', 'Cod_Pasta', p_visivel => false);
call define_campo(80, 1, 'DATE', 'Data da avaliação', 'Dt_Avaliacao', true);
call define_campo(80, 1, 'COMBOBOX', 'Tipo de avaliação', 'Cod_TpAvaliacao', true, p_consulta => $$
    select row_number() over (order by lib.fold(Nome)), Cod_TpAvaliacao, Nome from Tb_TpAvaliacao where Bit_Ativo$$);
call define_campo(80, 2, 'COMBOBOX', 'Índice de correção', 'Cod_IndiceCorrecao', true, p_consulta => $$
    select row_number() over (order by lib.fold(Nome)), Cod_IndiceCorrecao, Nome from Vrel.Tb_IndiceCorrecao
    where Bit_Ativo$$);
call define_campo(80, 2, 'PERCENT', 'Risco de perda', 'Perc_Risco', p_padrao => '0.25');
call define_campo(80, 3, 'MEMO', 'Descrição', 'Descricao', p_tamanho => 2000);
call define_campo(80, 4, 'MONEY', 'Valor sem pedidos', 'Vlr_Avaliacao', p_step => 99,
    p_dica => 'O valor da avaliação quando ela não tem pedidos.');
call define_campo(80, 5, 'SUBFORM', p_consulta => sql_dos_grupos(81), p_step => 99);

insert into Sys_Variaveis (Chave, Nome, Cod_Formulario, FnRemove) values
    ('Cod_Avaliacao', 'Avaliação', 80, 'select PCD_PROC_RemoveAvaliacao(@CODIGO_HIDE, @COD_USER)')
on conflict (Chave) do update
set (Nome, Cod_Formulario, FnRemove) = (excluded.Nome, excluded.Cod_Formulario, excluded.FnRemove);
