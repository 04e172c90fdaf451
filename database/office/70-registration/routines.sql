-- What the registration form shows for a portfolio. A default that was removed meanwhile is not proposed.

create function FN_CAD_ProcessoCamposObrigatorio(p_cod_carteira integer)
returns table (Bit_NrProcesso boolean, Bit_Obrigatorio_NrProcesso boolean,
               Bit_Cliente boolean, Bit_Obrigatorio_Cliente boolean, Cod_Cliente integer, Cod_Cliente_Texto text,
               Bit_Juizo boolean, Bit_Obrigatorio_Juizo boolean, Cod_Juizo integer, Cod_Juizo_Texto text,
               Bit_Acao boolean, Bit_Obrigatorio_Acao boolean, Cod_Acao integer, Cod_Acao_Texto text,
               Bit_Assunto boolean, Bit_Obrigatorio_Assunto boolean, Cod_Assunto integer, Cod_Assunto_Texto text,
               Bit_Vlr_Causa boolean, Bit_Obrigatorio_Vlr_Causa boolean,
               Bit_Dt_Inicio boolean, Bit_Obrigatorio_Dt_Inicio boolean, Dt_Inicio_Texto text,
               Bit_Origem boolean, Bit_Obrigatorio_Origem boolean, Cod_Origem integer, Cod_Origem_Texto text,
               Bit_OutroNumero boolean, Bit_ObrigatorioOutroNumero boolean, Cod_TpOutroNumero integer,
               Cod_TpOutroNumero_Texto text)
language sql stable as $$
    select Uso_NrProcesso <> 'Oculto', Uso_NrProcesso = 'Obrigatório',
           Uso_Cliente <> 'Oculto', Uso_Cliente = 'Obrigatório', cliente.Cod_Pessoa, cliente.Nome,
           Uso_Juizo <> 'Oculto', Uso_Juizo = 'Obrigatório', juizo.Cod_Juizo, juizo.Nome,
           Uso_Acao <> 'Oculto', Uso_Acao = 'Obrigatório', acao.Cod_Acao, acao.Nome,
           Uso_Assunto <> 'Oculto', Uso_Assunto = 'Obrigatório', assunto.Cod_TpAssunto, assunto.Nome,
           Uso_VlrCausa <> 'Oculto', Uso_VlrCausa = 'Obrigatório',
           Uso_DtInicio <> 'Oculto', Uso_DtInicio = 'Obrigatório',
           case when c.Bit_InicioHoje then texto_data(current_date) end,
           Uso_Origem <> 'Oculto', Uso_Origem = 'Obrigatório', origem.Cod_Origem, origem.Nome,
           Uso_OutroNumero <> 'Oculto', Uso_OutroNumero = 'Obrigatório', outro.Cod_TpOutroNumero, outro.Nome
    from Tb_ConfigCadastro c
    left join Db_Pessoa cliente on cliente.Cod_Pessoa = c.Cod_Cliente and cliente.Bit_Ativo
    left join Tb_Juizo juizo on juizo.Cod_Juizo = c.Cod_Juizo and juizo.Bit_Ativo
    left join Tb_Acao acao on acao.Cod_Acao = c.Cod_Acao and acao.Bit_Ativo
    left join Tb_TpAssunto assunto on assunto.Cod_TpAssunto = c.Cod_TpAssunto and assunto.Bit_Ativo
    left join Tb_Origem origem on origem.Cod_Origem = c.Cod_Origem and origem.Bit_Ativo
    left join Tb_TpOutroNumero outro on outro.Cod_TpOutroNumero = c.Cod_TpOutroNumero and outro.Bit_Ativo
    where c.Bit_Ativo and (c.Cod_Carteira is null or c.Cod_Carteira = p_cod_carteira)
    order by c.Cod_Carteira nulls last
    limit 1
$$;

-- All null when the portfolio does not use that pole.
create function polo_do_cadastro(p_cod_carteira integer, p_polo text, out Nome text, out Bit_Obrigatorio boolean,
                                 out Cod_TpParticipante integer, out Cod_Pessoa integer, out Nm_Pessoa text)
language sql stable as $$
    select c.Nome, c.Uso = 'Obrigatório', c.Cod_TpParticipante, p.Cod_Pessoa, p.Nome
    from (select * from Tb_PoloCadastro
          where Bit_Ativo and Polo = p_polo and (Cod_Carteira is null or Cod_Carteira = p_cod_carteira)
          order by Cod_Carteira nulls last
          limit 1) c
    left join Db_Pessoa p on p.Cod_Pessoa = c.Cod_Pessoa and p.Bit_Ativo
    where c.Uso <> 'Oculto'
$$;

create function FN_CAD_TpParticipanteDefault(p_cod_carteira integer)
returns table (
    Nm_PoloA text, Bit_Obrigatorio_PoloA boolean, Cod_TpParticipante_PoloA integer, Cod_Pessoa_A integer, Nm_Pessoa_A text,
    Nm_PoloB text, Bit_Obrigatorio_PoloB boolean, Cod_TpParticipante_PoloB integer, Cod_Pessoa_B integer, Nm_Pessoa_B text,
    Nm_PoloC text, Bit_Obrigatorio_PoloC boolean, Cod_TpParticipante_PoloC integer, Cod_Pessoa_C integer, Nm_Pessoa_C text,
    Nm_PoloD text, Bit_Obrigatorio_PoloD boolean, Cod_TpParticipante_PoloD integer, Cod_Pessoa_D integer, Nm_Pessoa_D text,
    Nm_ADVI text, Bit_Obrigatorio_ADVI boolean, Cod_TpParticipante_ADVI integer, Cod_Pessoa_ADVI integer,
    Nm_Pessoa_ADVI text)
language sql stable as $$
    select *
    from polo_do_cadastro(p_cod_carteira, 'A') a, polo_do_cadastro(p_cod_carteira, 'B') b,
         polo_do_cadastro(p_cod_carteira, 'C') c, polo_do_cadastro(p_cod_carteira, 'D') d,
         polo_do_cadastro(p_cod_carteira, 'ADVI') advi
$$;

-- The internal lawyer becomes a party of the case, so this lists people and not users.
create function pesquisa_advogados_internos(p_argumento text)
returns table ("Nome" text, "CPF/CNPJ" text, UtilizarBusca text, Codigo_Hide integer) language sql stable as $$
    select p.* from pesquisa_pessoas(p_argumento, false) p
    where p.Codigo_Hide in (select Cod_Pessoa from Db_Pessoa where Bit_Usuario)
    order by lib.fold(p.UtilizarBusca), p.Codigo_Hide
$$;
