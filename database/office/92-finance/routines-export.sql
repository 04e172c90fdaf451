-- The stored files of a financial entry that the export of the finance module saves, in the order they are named:
-- the guide first, then the others by key. The guide is the file chosen with "Definir como guia", else the principal
-- file that an upload set; the conclusion is the newest other file, such as the receipt of a paid cost. Removed files
-- and files whose upload has not finished are never listed.
create function Fn_Fina_ExportaArquivo(p_lancamento integer, p_user integer, p_guia integer, p_conclusao integer,
                                       p_todos integer)
returns table (Cod_Arquivo integer, "Tipo do Arquivo" text, Caminho text) language sql stable as $$
    with arquivos as (
        select a.Cod_Arquivo, t.Nome, a.Caminho,
               a.Cod_Arquivo is not distinct from coalesce(l.Cod_Arquivo, l.Cod_ArquivoGuia) as guia
        from Db_Lancamento l
        join Db_Arquivo a on a.TabelaOrigem = lib.key('Db_Lancamento') and a.CodigoOrigem = l.Cod_Lancamento
        join Tb_TpArquivo t on t.Cod_TpArquivo = a.Cod_TpArquivo
        where l.Cod_Lancamento = p_lancamento and a.Bit_Ativo and coalesce(btrim(a.Caminho), '') <> ''
    ),
    escolhidos as (
        select *, not guia and Cod_Arquivo = max(Cod_Arquivo) filter (where not guia) over () as conclusao
        from arquivos
    )
    select Cod_Arquivo, Nome, Caminho
    from escolhidos
    where p_todos = 1 or (p_guia = 1 and guia) or (p_conclusao = 1 and conclusao)
    order by not guia, Cod_Arquivo
$$;
