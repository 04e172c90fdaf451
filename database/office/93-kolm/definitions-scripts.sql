-- The fields of a script, as a group of the script's form.
call define_formulario(930, 'Tb_RoteiroKolmCampo');
call define_campo(930, 1, 'INTEGER', 'Ordem', 'Seq', true, p_dica => 'A posição do campo no lançamento');
call define_campo(930, 1, 'STRING', 'Legenda', 'Legenda', true, 80);
call define_campo(930, 2, 'COMBOBOX', 'Tipo', 'Tipo', true,
    p_consulta => 'select Ordem, Tipo, Nome from kolm_tipos_de_campo() order by Ordem');
call define_campo(930, 2, 'STRING', 'Coluna', 'Coluna', p_tamanho => 60,
    p_dica => 'Uma coluna do lançamento (Vlr_Lcto, Dt_Vcto, Dt_Lcto, Cod_Favorecido, Codigo_Barras, Historico, '
              || 'Bit_Pago) ou InfoAdicional_ e um nome',
    p_validacao => $$select coalesce(btrim(@VALOR_CAMPO::text), '') = '' or kolm_coluna_do_campo(btrim(@VALOR_CAMPO::text)),
        'A coluna deve ser uma coluna do lançamento ou InfoAdicional_ seguido de um nome.'$$);
call define_campo(930, 3, 'INTEGER', 'Linha', 'Linha', true, p_dica => 'Campos da mesma linha ficam lado a lado');
call define_campo(930, 3, 'INTEGER', 'Tamanho', 'Tamanho',
    p_dica => 'O tamanho máximo de um texto; o corpo de um título; a altura de uma barra');
call define_campo(930, 4, 'STRING', 'Dica', 'Dica', p_tamanho => 200);
call define_campo(930, 5, 'MEMO', 'Consulta', 'Consulta', p_tamanho => 4000,
    p_dica => 'Os itens de uma lista ou de uma pesquisa; a cor (#RRGGBB) de um título ou de uma barra');
call define_campo(930, 6, 'MEMO', 'Validação', 'Validacao', p_tamanho => 4000,
    p_dica => 'NOT NULL, ou uma consulta que julga @VALOR_CAMPO');
call define_campo(930, 7, 'CODIGO_EXTERNO', 'Roteiro', 'Cod_RoteiroKolm', p_visivel => false);
call define_grupo(930, 'SUBFORM', 'Campo', $$
    select c.Seq as "Ordem", c.Legenda as "Legenda", coalesce(t.Nome, c.Tipo) as "Tipo", c.Coluna as "Coluna",
           c.Linha as "Linha", c.Cod_RoteiroKolmCampo as Codigo_Hide
    from Tb_RoteiroKolmCampo c left join kolm_tipos_de_campo() t on t.Tipo = upper(c.Tipo)
    where c.Cod_RoteiroKolm = @COD_ATUAL order by c.Seq$$,
    p_dica => 'Os campos que cada lançamento do roteiro pede');

-- The routines of the module's grid: paying the entries of the two sides, and deciding the approvals.
insert into Sys_ZUnt_RotinaOpcoes (Cod_RotinaOpcoes, Nome, Cor, Descricao, Fn_Campos, Procedimento, Ordem) values
    (21, 'Baixar lançamentos', '#00A400',
     'Marca como pagos, na data informada, os lançamentos selecionados. Os que já estão pagos são recusados.',
     'select * from FN_ZUNT_CamposRotina(21, @Cod_User)',
     'select * from FN_KOLM_RotinaBaixa(@Pk_codKolm::integer, @DT_PAGAMENTO::date, @COD_USER::integer)', 21),
    (22, 'Decidir aprovações', '#FF8000',
     'Aprova ou recusa os lançamentos selecionados que aguardam a sua aprovação.',
     'select * from FN_ZUNT_CamposRotina(22, @Cod_User)',
     'select * from FN_KOLM_RotinaAprovacao(@Pk_codKolm::integer, @DECISAO::text = ''1'', @COD_USER::integer)', 22)
on conflict (Cod_RotinaOpcoes) do update
set Nome = excluded.Nome, Cor = excluded.Cor, Descricao = excluded.Descricao, Fn_Campos = excluded.Fn_Campos,
    Procedimento = excluded.Procedimento, Ordem = excluded.Ordem;

insert into Tb_Kolm_RotinaMenu (Cod_RotinaOpcoes, Cod_Menu) values (21, 1), (21, 2), (22, 3) on conflict do nothing;

-- Keys of their own from 21, as the base fields of the reports' routines have (see 97-reports).
insert into Sys_ZUnt_RotinaCampo (Cod_RotinaCampo, Cod_RotinaOpcoes, Ordem, Caption, Parametro, Tipo, Restricao,
                                  Valor_Inicial, Consulta) values
    (21, 21, 1, 'Data do pagamento', '@DT_PAGAMENTO', 'DATE', 'NOT NULL', null, null),
    (22, 22, 1, 'Decisão', '@DECISAO', 'COMBOBOX', 'NOT NULL', null, sql_de_itens('1=Aprovar', '0=Recusar'))
on conflict (Cod_RotinaOpcoes, Ordem) do update
set Caption = excluded.Caption, Parametro = excluded.Parametro, Tipo = excluded.Tipo, Restricao = excluded.Restricao,
    Valor_Inicial = excluded.Valor_Inicial, Consulta = excluded.Consulta;

-- The rights of the script module.
insert into Sys_Regra (Cod_Regra, Nome) values
    (113, 'cadastrar roteiros financeiros'),
    (114, 'editar roteiros financeiros'),
    (115, 'remover roteiros financeiros')
on conflict (Cod_Regra) do update set Nome = excluded.Nome;
