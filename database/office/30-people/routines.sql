-- People: the search, and what the editor guesses from a name.

-- A text of digits and punctuation is also the beginning of a CPF or CNPJ. Otherwise the words match in their order.
-- No origin table narrows the search here.
create function FN_PESS_Pesquisa_Pessoa(p_cod_pessoa integer, p_argumento text, p_tabela text, p_cod_user integer)
returns table (Codigo_Hide integer, Nome text, Codigo_Digi text, Cod_TpPessoa integer, UtilizarBusca text,
               Caption_FontName text, Caption_FontColor text, Caption_FontStyle text,
               INF_FontName text, INF_FontColor text, INF_FontStyle text,
               "LBL_Nome" text, "LBL_Nome_FontColor" text, "LBL_Nome_FontStyle" text,
               "LBL_Outro nome" text, "LBL_CPF" text, "LBL_CNPJ" text, "LBL_Habilitado" text)
language sql stable as $$
    select p.Cod_Pessoa, p.Nome, p.Codigo_Digi, p.Cod_TpPessoa, p.Nome,
           'Inter', '#667085', '', 'Inter', '#1F2937', '',
           p.Nome, '#2A579A', 'fsBold', p.Nome_Busca,
           case when length(p.CPF) <= 14 then p.CPF end, case when length(p.CPF) > 14 then p.CPF end,
           concat_ws(', ', case when p.Bit_Cliente then 'Cliente' end, case when p.Bit_Financeiro then 'Financeiro' end,
                     case when p.Bit_Usuario then 'Usuário' end)
    from Db_Pessoa p
    where p.Bit_Ativo
      and (p.Cod_Pessoa = p_cod_pessoa
           or coalesce(p_cod_pessoa, 0) = 0
              and (lib.contains(p.Nome, replace(coalesce(p_argumento, ''), ' ', '%'))
                   or lib.contains(p.Nome_Busca, replace(p_argumento, ' ', '%'))
                   or p_argumento ~ '^ *[0-9][0-9 ./-]{2,}$'
                      and lib.digits(p.CPF) between lib.digits(p_argumento) and lib.digits(p_argumento) || 'a'))
    order by lib.fold(p.Nome), p.Cod_Pessoa
$$;

-- The key of Vrel.Sys_TpPessoa: 2 for a name with a company form or the word of an institution, else 1.
create function FN_SYS_IDENTIFICA_PJ(p_nome text) returns integer language sql immutable
return case when p_nome ~ '&|\m(SA|ME)\M'
              or lib.fold(p_nome) ~ ('\m(s[./] ?[as]|ltda|limitada|eireli|epp|mei|cia|companhia|banco|caixa|condominio|'
                  'associacao|fundacao|instituto|sindicato|cooperativa|igreja|sociedade|empresa|industrias?|comercio|'
                  'servicos|transportes|construtora|seguradora|seguros|hospital|clinica|escola|universidade|advogados|'
                  'municipio|prefeitura|estado|uniao|fazenda|ministerio|holding|participacoes)\M')
            then 2 else 1 end;

-- The key of Vrel.Sys_Genero. The office's own people of that first name decide; without any, its ending does.
create function FN_SYS_Identifica_Genero(p_nome text) returns integer language plpgsql stable
set plan_cache_mode = force_custom_plan as $$
declare
    v_primeiro constant text := substring(lib.fold(p_nome) from '[a-z]+');
begin
    if FN_SYS_IDENTIFICA_PJ(p_nome) = 2 then
        return 3;
    elsif v_primeiro is null then
        return 4;
    end if;
    return coalesce(
        (select mode() within group (order by Cod_Genero) from Db_Pessoa
         where lib.fold(Nome) like v_primeiro || ' %' and Cod_Genero in (1, 2) and Bit_Ativo),
        case when v_primeiro ~ '(a|ane|ene|ine|one|ice|ete|ide|ise|ele|elle|lly|bel|quel|triz|^ines|^carmen|^ruth)$'
                  and v_primeiro not in ('luca', 'abel') then 2 else 1 end);
end $$;
