insert into Tb_TpDeposito (Cod_TpDeposito, Nome) values
    (1, 'Depósito judicial'),
    (2, 'Depósito recursal'),
    (3, 'Garantia do juízo'),
    (4, 'Bloqueio judicial'),
    (5, 'Caução')
on conflict do nothing;

insert into Tb_Banco (Cod_Banco, Nome, Compe) values
    (1, 'Banco do Brasil', '001'),
    (2, 'Caixa Econômica Federal', '104'),
    (3, 'Banco do Estado do Rio Grande do Sul', '041'),
    (4, 'Bradesco', '237'),
    (5, 'Itaú Unibanco', '341'),
    (6, 'Santander', '033')
on conflict do nothing;

insert into Tb_TpArquivo (Cod_TpArquivo, Nome, Bit_Geral) values
    (17, 'Guia de depósito', false),
    (18, 'Alvará de levantamento', false)
on conflict do nothing;

-- Court numbers follow the national pattern; an office may change these.
insert into Tb_Validacao (Tabela, Codigo, Expressao, Mensagem)
select 'Tb_TpOutroNumero', t.Cod_TpOutroNumero, '\d{7}-\d{2}\.\d{4}\.\d\.\d{2}\.\d{4}',
       'Numero fora do padrão NNNNNNN-DD.AAAA.J.TR.OOOO, verifique!'
from Tb_TpOutroNumero t where t.Cod_TpOutroNumero in (1, 2, 3)
on conflict do nothing;

call define_tabela('Tb_TpDeposito', 'Tipo de depósito', 'Depósitos');
call define_tabela('Tb_Banco', 'Banco', 'Depósitos', '{Compe=Código}');

call define_regra_edicao('Db_Deposito', 10, 'Este depósito foi removido e não pode ser alterado.',
    'select from Db_Deposito where Cod_Deposito = $1 and not Bit_Ativo');

-- Moving deposits asks no right.
call define_muda_pasta('Db_Deposito', 'Depósito', null, 'call acompanha_depositos($1, $2)');
