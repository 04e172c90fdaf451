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
