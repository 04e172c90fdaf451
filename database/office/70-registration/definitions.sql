-- A new office can register a case as soon as it knows the parties.
insert into Tb_ConfigCadastro (Cod_ConfigCadastro, Nome, Cod_Origem) values
    (1, 'Padrão', 1)
on conflict do nothing;

insert into Tb_PoloCadastro (Cod_PoloCadastro, Polo, Nome, Uso, Cod_TpParticipante) values
    (1, 'A', 'Autor', 'Obrigatório', 1),
    (2, 'B', 'Réu', 'Obrigatório', 2),
    (3, 'ADVI', 'Advogado responsável', 'Opcional', 3)
on conflict do nothing;

call define_pesquisa('Db_Processo.Cod_User', 'Advogado interno', 'select * from pesquisa_advogados_internos(@ARGUMENTO)');
update Sys_Pesquisa set FnDetalhe = (select FnDetalhe from acha_pesquisa('Cod_Pessoa'))
where Chave = 'Db_Processo.Cod_User';

call define_tabela('Tb_ConfigCadastro', 'Campos por carteira', 'Escritório',
    '{Uso_NrProcesso=Número, Uso_Cliente=Cliente, Uso_Juizo=Juízo, Uso_Acao=Ação, Uso_Assunto=Assunto}');
call define_tabela('Tb_PoloCadastro', 'Polo por carteira', 'Escritório',
    '{Polo=Polo, Uso=Uso, Cod_TpParticipante=Tipo de participante}');

do $do$
declare
    v_usos constant text := sql_de_itens('Oculto', 'Opcional', 'Obrigatório');
    c record;
begin
    call define_formulario(70, 'Tb_ConfigCadastro');
    call define_campo(70, 1, 'STRING', 'Nome', 'Nome', true, 120);
    call define_campo(70, 1, 'FORM_BUSCA', 'Carteira', 'Cod_Carteira',
        p_dica => 'Em branco vale para as carteiras sem configuração própria.', p_validacao => $$
        select not exists (select from Tb_ConfigCadastro where Cod_Carteira is not distinct from @VALOR_CAMPO::integer
                                                           and Cod_ConfigCadastro is distinct from @COD_ATUAL::integer),
               'Já existe uma configuração para esta carteira.'$$);
    for c in select * from (values
        (2, 'Número do processo', 'Uso_NrProcesso', 'Opcional', null, null),
        (2, 'Valor da causa', 'Uso_VlrCausa', 'Opcional', null, null),
        (3, 'Cliente', 'Uso_Cliente', 'Opcional', 'Cliente padrão', 'Cod_Cliente'),
        (4, 'Juízo', 'Uso_Juizo', 'Opcional', 'Juízo padrão', 'Cod_Juizo'),
        (5, 'Ação', 'Uso_Acao', 'Opcional', 'Ação padrão', 'Cod_Acao'),
        (6, 'Assunto', 'Uso_Assunto', 'Opcional', 'Assunto padrão', 'Cod_TpAssunto'),
        (7, 'Origem', 'Uso_Origem', 'Opcional', 'Origem padrão', 'Cod_Origem'),
        (8, 'Outro número', 'Uso_OutroNumero', 'Oculto', 'Tipo do outro número', 'Cod_TpOutroNumero'),
        (9, 'Data de início', 'Uso_DtInicio', 'Opcional', null, null)
    ) campos (linha, caption, coluna, uso, caption_padrao, coluna_padrao) loop
        call define_campo(70, c.linha, 'COMBOBOX', c.caption, c.coluna, true, p_consulta => v_usos, p_padrao => c.uso);
        if c.coluna_padrao is not null then
            call define_campo(70, c.linha, 'FORM_BUSCA', c.caption_padrao, c.coluna_padrao);
        end if;
    end loop;
    call define_campo(70, 9, 'CHECKBOX', 'Propor a data de hoje', 'Bit_InicioHoje');
    call usa_formulario('Cod_ConfigCadastro', 70);

    call define_formulario(71, 'Tb_PoloCadastro');
    call define_campo(71, 1, 'STRING', 'Nome', 'Nome', true, 60);
    call define_campo(71, 1, 'FORM_BUSCA', 'Carteira', 'Cod_Carteira',
        p_dica => 'Em branco vale para as carteiras sem configuração própria deste polo.', p_validacao => $$
        select not exists (select from Tb_PoloCadastro where Cod_Carteira is not distinct from @VALOR_CAMPO::integer
                                                         and Polo = @COLUMN_POLO
                                                         and Cod_PoloCadastro is distinct from @COD_ATUAL::integer),
               'Este polo já está configurado para esta carteira.'$$);
    call define_campo(71, 2, 'COMBOBOX', 'Polo', 'Polo', true,
        p_consulta => sql_de_itens('A=Polo A', 'B=Polo B', 'C=Polo C', 'D=Polo D', 'ADVI=Advogado interno'));
    call define_campo(71, 2, 'COMBOBOX', 'Uso', 'Uso', true, p_consulta => v_usos, p_padrao => 'Opcional');
    call define_campo(71, 3, 'FORM_BUSCA', 'Tipo de participante', 'Cod_TpParticipante', true);
    call define_campo(71, 3, 'FORM_BUSCA', 'Pessoa padrão', 'Cod_Pessoa');
    call usa_formulario('Cod_PoloCadastro', 71);
end $do$;
