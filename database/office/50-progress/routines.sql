-- The lists of the progress tab and of the entry editor.

create view Vrel.TpAndamento as
select t.Cod_TpAndamento, t.Nome, t.Ajuda, coalesce(t.Bit_Protocolo, false) as Bit_Protocolo,
       g.Cod_GrupoAndamento, g.Nome as Grupo, nullif(g.Cor, '') as Cor, c.Cod_ClasseAndamento, c.Nome as Classe
from Tb_TpAndamento t
join Tb_GrupoAndamento g using (Cod_GrupoAndamento)
join Sys_ClasseAndamento c on c.Cod_ClasseAndamento = coalesce(g.Cod_ClasseAndamento, 2);

-- A case's own number, with a null key, and then its others.
create function numeros_do_processo(p_cod_pasta integer)
returns table (codigo integer, tipo text, numero text, juizo text, ativo boolean, recebe_andamento boolean)
language sql stable as $$
    select null::integer, 'Processo', coalesce(nullif(btrim(p.Nr_Processo), ''), 'Sem número'), j.Nome, true, true
    from Db_Processo p left join Tb_Juizo j using (Cod_Juizo)
    where p.Cod_Pasta = p_cod_pasta
    union all
    select o.Cod_OutroNumero, t.Nome, o.Numero, j.Nome, o.Bit_Ativo, t.Bit_RecebeAndamento
    from Db_OutroNumero o join Tb_TpOutroNumero t using (Cod_TpOutroNumero) left join Tb_Juizo j using (Cod_Juizo)
    where o.Cod_Pasta = p_cod_pasta
$$;

-- The numbers that a record of p_tabela may be filed under. A client's own reference (p_coluna
-- Cod_OutroNumeroCliente) is one of those that take no entries. The number that the record p_codigo points at is
-- always listed, even when it has since been removed, so that saving the record untouched keeps it: for entries and
-- protocols p_codigo is the entry, for deposits the deposit, and for financial entries the entry, whose client
-- reference is the one asked for with p_coluna Cod_OutroNumeroCliente. It is PL/pgSQL because deposits and financial
-- entries are defined further on.
create function FN_PROC_PESQUISA_OutroNumero(p_cod_pasta integer, p_tabela text, p_coluna text, p_codigo integer)
returns table (Cod_OutroNumero integer, Combo_Item text, Codigo integer) language plpgsql stable as $$
begin
    return query
    select n.codigo, concat_ws(' - ', n.tipo, n.numero, n.juizo), coalesce(n.codigo, 0)
    from numeros_do_processo(p_cod_pasta) n
    where n.ativo and case when lib.key(p_coluna) = 'Cod_OutroNumeroCliente' then not n.recebe_andamento
                           when lib.key(p_tabela) in ('Db_Andamento', 'Db_Protocolo') then n.recebe_andamento
                           else true end
       or n.codigo = case
              when lib.key(p_tabela) in ('Db_Andamento', 'Db_Protocolo') then
                  (select a.Cod_OutroNumero from Db_Andamento a where a.Cod_Andamento = p_codigo)
              when lib.key(p_tabela) = 'Db_Deposito' then
                  (select d.Cod_OutroNumeroCliente from Db_Deposito d where d.Cod_Deposito = p_codigo)
              when lib.key(p_tabela) = 'Db_Lancamento' then
                  (select case when lib.key(p_coluna) = 'Cod_OutroNumeroCliente' then l.Cod_OutroNumeroCliente
                               else l.Cod_OutroNumero end
                   from Db_Lancamento l where l.Cod_Lancamento = p_codigo)
          end
    order by n.codigo nulls first;
end $$;

-- A removed number is listed while it has entries.
create function FN_PROC_GridAndamento_Processo(p_cod_pasta integer, p_cod_user integer, p_interno boolean,
                                               p_processual boolean, p_acordo boolean, p_cliente boolean)
returns table (Cod_Pasta integer, Cod_OutroNumero integer, Cor text, Cor_Texto text, Sigla text, Titulo text,
               Subtitulo text)
language plpgsql stable as $$
begin
    return query
    select p_cod_pasta, n.codigo, case when n.codigo is null then '#2A579A' else '#DCE6F4' end,
           case when n.codigo is null then '#FFFFFF' else '#2A579A' end, upper(left(n.tipo, 1)), n.numero,
           concat_ws(' · ', n.tipo, n.juizo, c.total || case c.total when 1 then ' andamento' else ' andamentos' end)
    from (select a.Cod_OutroNumero as codigo, count(*) as total
          from Db_Andamento a join Vrel.TpAndamento t using (Cod_TpAndamento)
          where a.Cod_Pasta = p_cod_pasta and a.Bit_Ativo
            and (array[p_interno, p_processual, p_acordo, p_cliente])[t.Cod_ClasseAndamento]
          group by 1) c
    join numeros_do_processo(p_cod_pasta) n on coalesce(n.codigo, 0) = coalesce(c.codigo, 0)
    order by n.codigo nulls first;
end $$;

create function FN_PROC_GridAndamento_Andamento(p_cod_pasta integer, p_cod_outronumero integer, p_cod_user integer,
                                                p_interno boolean, p_processual boolean, p_acordo boolean,
                                                p_cliente boolean)
returns table (Cod_Andamento integer, Cod_OutroNumero integer, Dt_Andamento date, Cod_GrupoAndamento integer,
               Grupo text, Cor text, Cor_Texto text, Sigla text, TpAndamento text, Cod_ArquivoAnexo integer,
               Dica_Grupo text, Dica text, Cod_Arquivo integer, Caminho text, Bit_Protocolo boolean, Descricao text,
               Classe text, Cod_TpAndamento integer, Codigo_Digi text)
language plpgsql stable as $$
begin
    return query
    select a.Cod_Andamento, a.Cod_OutroNumero, a.Dt_Andamento, t.Cod_GrupoAndamento, t.Grupo, t.Cor,
           case when t.Cor is not null then '#FFFFFF' end, upper(left(t.Grupo, 1)), t.Nome, f.Cod_Arquivo,
           t.Classe || ' - ' || t.Grupo, t.Ajuda, f.Cod_Arquivo, f.Caminho, t.Bit_Protocolo, a.Descricao, t.Classe,
           a.Cod_TpAndamento, a.Codigo_Digi
    from Db_Andamento a
    join Vrel.TpAndamento t on t.Cod_TpAndamento = a.Cod_TpAndamento
    left join Db_Arquivo f on f.Cod_Arquivo = a.Cod_Arquivo and f.Bit_Ativo
    where a.Cod_Pasta = p_cod_pasta and a.Cod_OutroNumero is not distinct from p_cod_outronumero and a.Bit_Ativo
      and (array[p_interno, p_processual, p_acordo, p_cliente])[t.Cod_ClasseAndamento]
    order by a.Dt_Andamento desc, a.Cod_Andamento desc;
end $$;

create function FN_PROC_Pesquisa_TpAndamento(p_cod_pasta integer, p_cod_user integer, p_argumento text)
returns table ("Nome" text, UtilizarBusca text, Codigo_Hide integer) language sql stable as $$
    select * from pesquisa_nomes('Tb_TpAndamento', (select Cod_Carteira from Db_Processo where Cod_Pasta = p_cod_pasta),
                                 p_argumento)
$$;

-- The help of a type is the same everywhere, so the portfolio or case in p_contexto is not read.
create function FN_PROC_Help_TpAndamento(p_contexto integer, p_cod_tipo integer) returns text language sql stable
return (select concat_ws(E'\n', concat_ws(' - ', Classe, Grupo, Nome), Ajuda)
        from Vrel.TpAndamento where Cod_TpAndamento = p_cod_tipo);

-- The file that the entry's protocol was generated from is its petition, and the other files filed with it
-- (Bit_Protocolo) are its annexes; a file left out of it comes back unmarked.
create function Fn_Sys_ArquivoProtocolo(p_cod_arquivo integer)
returns table (Bit_Peticao boolean, Bit_Anexo boolean) language sql stable as $$
    select coalesce(p.Cod_Arquivo = f.Cod_Arquivo, false),
           coalesce(p.Cod_Arquivo <> f.Cod_Arquivo and f.Bit_Protocolo, false)
    from Db_Arquivo f
    left join Db_Protocolo p on f.TabelaOrigem = 'Db_Andamento' and p.Cod_Andamento = f.CodigoOrigem
    where f.Cod_Arquivo = p_cod_arquivo
$$;

-- An entry's principal file is active, and its own. This waits for the commit, because a client that removes the file
-- finds the entry by that pointer to name the successor.
create function solta_arquivo_principal() returns trigger language plpgsql as $$
begin
    update Db_Andamento a set Cod_Arquivo = null
    from Db_Arquivo f
    where f.Cod_Arquivo = new.Cod_Arquivo and a.Cod_Arquivo = f.Cod_Arquivo
      and not (f.Bit_Ativo and f.TabelaOrigem = 'Db_Andamento' and f.CodigoOrigem = a.Cod_Andamento);
    return null;
end $$;

create constraint trigger solta_arquivo_principal after update of Bit_Ativo, TabelaOrigem, CodigoOrigem on Db_Arquivo
deferrable initially deferred
for each row when (old.TabelaOrigem = 'Db_Andamento') execute function solta_arquivo_principal();

-- A document of an inbox becomes the file of a protocol that already has one (its entry's sheet, or the file of a
-- write-off that stopped before it concluded the protocol), in the transaction that gives the file to the protocol and
-- concludes it. The protocol's row is taken locked first, so a second write-off of the same document waits for the
-- first and is then refused as PCD_ARQ_ReservaDocumento refuses it. The same file is the same write-off, done again:
-- one that stopped after its file was reserved and before the protocol was concluded, or the user's own whose
-- answer was lost.
create function PCD_PROT_ReservaDocumento(p_container text, p_arquivo text, p_versao text, p_cod_arquivo integer,
                                          p_cod_protocolo integer, p_cod_user integer)
returns boolean language plpgsql security definer set search_path = public, pg_temp as $$
begin
    perform from Db_Protocolo p where p.Cod_Protocolo = p_cod_protocolo for update;
    if exists (select from Sys_ArquivoCaixa r
               where r.Container = p_container and r.Arquivo = p_arquivo and r.Versao = p_versao
                 and r.Cod_Arquivo = p_cod_arquivo
                 and (r.Cod_User = p_cod_user
                      or exists (select from Db_Protocolo p where p.Cod_Protocolo = p_cod_protocolo
                                                              and p.Status_Protocolo is distinct from 'CONCLUIDO'))) then
        return false;
    end if;
    return PCD_ARQ_ReservaDocumento(p_container, p_arquivo, p_versao, p_cod_arquivo, p_cod_user);
end $$;
