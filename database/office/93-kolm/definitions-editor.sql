-- The selection dialog's search of entries to pay or receive ("PAGRECKOLM"), whose edit command opens the chosen entry
-- in the entry editor. Codigo_Hide is the entry, Cod_Roteiro_Hide its script.
call define_pesquisa('PAGRECKOLM', 'Conta a pagar/receber', $$
    select Cod_Kolm_Hide as Codigo_Hide, Fk_codRoteiro as Cod_Roteiro_Hide, UTILIZARBUSCA, "Vencimento", "Roteiro",
           "Favorecido", "Histórico", "Valor"
    from FN_KOLM_PesquisaPagRec(@COD_USER::integer, @ARGUMENTO::text)$$);
