insert into Sys_ClasseAndamento (Cod_ClasseAndamento, Nome) values
    (1, 'Interno'),
    (2, 'Processual'),
    (3, 'Acordo'),
    (4, 'Cliente')
on conflict (Cod_ClasseAndamento) do update set Nome = excluded.Nome;

insert into Tb_GrupoAndamento as g (Cod_GrupoAndamento, Nome, Cod_ClasseAndamento, Cor) values
    (1, 'Judicial', 2, '#2A579A'),
    (2, 'Petição', 2, '#0F7B8A'),
    (3, 'Audiência', 2, '#7A4FB0'),
    (4, 'Escritório', 1, '#667085'),
    (5, 'Negociação', 3, '#1E8E3E'),
    (6, 'Comunicação', 4, '#B86A00')
on conflict (Cod_GrupoAndamento) do update set (Cod_ClasseAndamento, Cor) = (excluded.Cod_ClasseAndamento, excluded.Cor)
where g.Cod_ClasseAndamento is null and g.Cor is null;

insert into Tb_TpAndamento (Cod_TpAndamento, Nome, Cod_GrupoAndamento, Bit_Protocolo, Ajuda) values
    (1, 'Distribuição', 1, false, 'Entrada da ação no juízo.'),
    (2, 'Citação', 1, false, 'Informe a data da juntada do mandado ou do aviso de recebimento.'),
    (3, 'Publicação', 1, false, 'Informe a data da publicação, não a da disponibilização.'),
    (4, 'Despacho', 1, false, null),
    (5, 'Sentença', 1, false, 'Anexe a íntegra e cadastre a tarefa do recurso.'),
    (6, 'Acórdão', 1, false, 'Registre sob o número do recurso.'),
    (7, 'Petição inicial', 2, true, null),
    (8, 'Contestação', 2, true, null),
    (9, 'Manifestação', 2, true, null),
    (10, 'Recurso', 2, true, 'Anexe as razões e a guia de preparo.'),
    (11, 'Audiência de conciliação', 3, false, 'Anexe a ata.'),
    (12, 'Audiência de instrução', 3, false, 'Anexe a ata.'),
    (13, 'Contato com o cliente', 6, false, null),
    (14, 'Anotação', 4, false, 'De uso interno do escritório.'),
    (15, 'Proposta de acordo', 5, false, 'Informe valor, forma de pagamento e validade.'),
    (16, 'Acordo firmado', 5, true, 'Anexe o termo assinado.')
on conflict do nothing;

insert into Tb_LocalProtocolo (Cod_LocalProtocolo, Nome, Bit_Arquivo, Bit_Barcode, Bit_Digital) values
    (1, 'Peticionamento eletrônico', false, false, true),
    (2, 'Balcão do fórum', true, true, false),
    (3, 'Correio', true, false, false)
on conflict do nothing;

call define_regra_edicao('Db_Andamento', 10, 'Este andamento foi removido e não pode ser alterado.',
    'select from Db_Andamento where Cod_Andamento = $1 and not Bit_Ativo');

-- This one is asked with the entry's key.
call define_regra_edicao('Db_Protocolo', 10, 'Este andamento foi removido e não pode ser protocolado.',
    'select from Db_Andamento where Cod_Andamento = $1 and not Bit_Ativo');

call define_pesquisa('Cod_ClasseAndamento', 'Classe de andamento',
    $$select Nome as "Nome", Nome as UtilizarBusca, Cod_ClasseAndamento as Codigo_Hide
      from Sys_ClasseAndamento where lib.contains(Nome, @ARGUMENTO) order by Nome$$);
call define_tabela('Tb_GrupoAndamento', 'Grupo de andamento', 'Andamentos',
    '{Cod_ClasseAndamento=Classe, Cor=Cor}');
call define_tabela('Tb_TpAndamento', 'Tipo de andamento', 'Andamentos',
    '{Cod_GrupoAndamento=Grupo, Bit_Protocolo=Permite protocolo, Ajuda=Ajuda}');
call define_tabela('Tb_LocalProtocolo', 'Local de protocolo', 'Andamentos',
    '{Bit_Arquivo=Gera documento, Bit_Barcode=Código de barras, Bit_Digital=Digital}');
