-- The stored files of a Kolm entry that the export saves: the principal file first, then the others by key. Removed
-- files and files whose upload has not finished are never listed.
create function Fn_Kolm_ExportaArquivo(p_kolm integer, p_user integer, p_principal integer, p_todos integer)
returns table (Cod_Arquivo integer, "Tipo do Arquivo" text, Caminho text) language sql stable as $$
    select a.Cod_Arquivo, t.Nome, a.Caminho
    from Db_Kolm k
    join Db_Arquivo a on a.TabelaOrigem = lib.key('Db_Kolm') and a.CodigoOrigem = k.Cod_Kolm
    join Tb_TpArquivo t on t.Cod_TpArquivo = a.Cod_TpArquivo
    where k.Cod_Kolm = p_kolm and a.Bit_Ativo and coalesce(btrim(a.Caminho), '') <> ''
      and (p_todos = 1 or (p_principal = 1 and a.Cod_Arquivo is not distinct from k.Cod_Arquivo))
    order by a.Cod_Arquivo is distinct from k.Cod_Arquivo, a.Cod_Arquivo
$$;
