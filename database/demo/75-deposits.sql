-- The extra fields of an appeal number and of a judicial deposit.
call define_info_adicional('Tb_TpOutroNumero', 1, 'STRING', 'Relator', 'Relator', p_tamanho => 80);
call define_info_adicional('Tb_TpDeposito', 1, 'STRING', 'Número da guia', 'Guia', p_tamanho => 40);
call define_info_adicional('Tb_TpDeposito', 1, 'PERCENT', 'Índice de correção', 'Correcao');

insert into FLT_TpArquivo_TpOrigem (Column_Name, Cod_TpOrigem, Cod_TpArquivo, Bit_Default, Bit_Unico)
select 'Cod_TpDeposito', * from (values
    (1, 17, true, true), (1, 18, false, false),
    (2, 17, true, true), (2, 18, false, false),
    (3, 17, true, true),
    (4, 18, false, false)
) filtro;

update Db_OutroNumero set Info_Adicional = '<Relator>Des. Marina Kato</Relator>'
where Cod_Pasta = 3 and Cod_TpOutroNumero = 1;

-- Case 1 has deposits under its own number and under two others; case 3 under its appeal.
insert into Db_Deposito (Cod_Pasta, Cod_TpDeposito, Cod_OutroNumeroCliente, Dt_Deposito, Vlr_Principal, Vlr_Juros,
                         Vlr_Custas, Vlr_Honorarios, Vlr_Multa, Vlr_Outros, Vlr_Recuperacao, Vlr_Pagamento, Vlr_Saldo,
                         Descricao, Info_Adicional, Id_Deposito, Cod_Banco, Agencia, Conta, Dt_Cadastro,
                         Cod_UserCadastro)
select p.Cod_Pasta, d.tipo, n.Cod_OutroNumero, least(p.Dt_Inicio + d.dias, current_date), d.principal, d.juros, d.custas, d.honorarios, 0, 0,
       d.cliente, d.parte, d.principal + d.juros + d.custas + d.honorarios - d.cliente - d.parte, d.descricao, d.info,
       d.id, d.banco, d.agencia, d.conta, least(p.Dt_Inicio + d.dias, current_date) + time '14:00', 1
from (values
    (1, null::integer, 1, 40, 15000.00, 312.45, 0.00, 0.00, 0.00, 0.00,
     'Depósito para garantia da execução provisória.', '<Guia>2025.0001.771</Guia><Correcao>0.0125</Correcao>',
     'ID 0001.2025.771', 1, '2234-5', '600.112.443-0'),
    (1, null, 2, 120, 9800.00, 0.00, 0.00, 0.00, 4000.00, 0.00, 'Depósito recursal do recurso ordinário.', null,
     'ID 0001.2025.902', 2, '0655', '0001.040.0021-7'),
    (1, 2, 3, 60, 2500.50, 0.00, 180.00, 0.00, 0.00, 0.00, 'Garantia exigida na carta precatória.', null,
     null, null, null, null),
    (1, 5, 4, 90, 1200.00, 14.10, 0.00, 0.00, 1214.10, 0.00, 'Bloqueio levantado pelo cliente.', null,
     null, 1, null, null),
    (3, 1, 1, 75, 48500.00, 1022.87, 0.00, 4850.00, 0.00, 0.00, 'Depósito da condenação para recorrer.',
     '<Guia>2025.0003.114</Guia>', 'ID 0003.2025.114', 5, '0912', '14421-2')
) d (pasta, tipo_numero, tipo, dias, principal, juros, custas, honorarios, cliente, parte, descricao, info, id, banco,
     agencia, conta)
join Db_Processo p on p.Cod_Pasta = d.pasta
left join Db_OutroNumero n on n.Cod_Pasta = d.pasta and n.Cod_TpOutroNumero = d.tipo_numero
order by p.Cod_Pasta, d.dias;
