-- The registration window's view of a case: what was registered, so that the user can check it against the document.

create function FN_CAD_DadosProcesso(p_cod_pasta integer)
returns table (Html text, QueryHeadPrint text) language plpgsql stable as $$
declare
    p record;
begin
    select * into p from FN_PROC_DadosProcesso_EDICAO(p_cod_pasta, null);
    if not found then
        return;
    end if;
    Html := html_titulo(p.Identificacao, concat_ws(' · ', p.Codigo_Pasta, p.Carteira))
        || html_tabela(html_linha('Número', p.Nr_Processo) || html_linha('Cliente', p.Cliente)
                       || html_linha('Juízo', p.Juizo) || html_linha('Ação', p.Acao)
                       || html_linha('Assunto', p.Assunto) || html_linha('Valor da causa', texto_moeda(p.Vlr_Causa))
                       || html_linha('Início', texto_data(p.Dt_Inicio))
                       || html_linha('Entrada', texto_data(p.Dt_Entrada)) || html_linha('Origem', p.Origem))
        || html_secao('Participantes', html_partes_processo(p_cod_pasta))
        || html_secao('Outros números', (
               select html_tabela(string_agg(html_linha(t.Nome, o.Numero), '' order by o.Cod_OutroNumero))
               from Db_OutroNumero o join Tb_TpOutroNumero t using (Cod_TpOutroNumero)
               where o.Cod_Pasta = p_cod_pasta and o.Bit_Ativo));
    QueryHeadPrint := consulta_cabecalho_processo(p_cod_pasta);
    return next;
end $$;

-- The progress types that a new entry of the case may take, as the registration module lists them to give the entry
-- its document: 0 the type, 1 its class, 2 its group, 3 whether its entries can be filed, 4 and 5 the badge's colour
-- and text colour, 6 the badge's text, 7 the type's name, 8 its help, 9 its portfolio (null for every one). The types
-- of the case's portfolio and those of none. p_contexto says which window asks (2, the registration module) and is
-- not read, since every one offers the same types.
create function FN_Cad_PesquisaTpAndamento(p_contexto integer, p_cod_pasta integer)
returns table (Cod_TpAndamento integer, Classe text, Grupo text, Bit_Protocolo boolean, Cor text, Cor_Texto text,
               Sigla text, TpAndamento text, Descricao text, Cod_Carteira integer)
language sql stable
begin atomic
    select v.Cod_TpAndamento, v.Classe, v.Grupo, v.Bit_Protocolo, v.Cor,
           case when v.Cor is not null then '#FFFFFF' end, upper(left(v.Grupo, 1)), v.Nome, v.Ajuda, t.Cod_Carteira
    from Vrel.TpAndamento v
    join Tb_TpAndamento t using (Cod_TpAndamento)
    where t.Bit_Ativo
      and serve_carteira(t.Cod_Carteira, (select p.Cod_Carteira from Db_Processo p where p.Cod_Pasta = p_cod_pasta));
end;
