-- Reading a publication: the cases that it names, the progress types that it announces and its default task.

-- The day that lies that many days after the date; p_modo 1 counts business days only, any other every day.
create function FN_SYS_Contadias(p_data date, p_modo integer, p_dias integer) returns date
language sql stable strict
return calcula_prazo(p_data, p_dias, p_modo = 1);

-- The digits of every number that the text writes with or without separators, such as 0001234-56.2024.8.26.0100.
-- Shorter runs than seven digits are dates, pages and amounts, which would match too many cases.
create function numeros_do_texto(p_texto text) returns text[] language sql immutable strict
return array(select distinct n from (select lib.digits(m[1]) n
                                     from regexp_matches(p_texto, '([0-9][0-9./-]*[0-9])', 'g') m) d
             where length(n) >= 7);

-- The cases whose own number, or one of whose other numbers, the publication names; in the columns of the case search.
create function processos_da_publicacao(p_texto text) returns integer[] language sql stable
return array(select distinct p.Cod_Pasta
             from Db_Processo p
             where p.Bit_Ativo
               and (lib.digits(p.Nr_Processo) = any (numeros_do_texto(p_texto))
                    or exists (select from Db_OutroNumero o
                               where o.Cod_Pasta = p.Cod_Pasta and o.Bit_Ativo
                                 and lib.digits(o.Numero) = any (numeros_do_texto(p_texto))))
             order by 1 desc limit 50);

-- The cases that the publication names, in the columns of the case search, the latest case first.
create function FN_PUB_PesquisaProcesso(p_texto text)
returns table (Cod_Pasta integer, Cod_Carteira integer, Codigo_Pasta text, Identificacao text, Status text,
               Caption_FontName text, Caption_FontColor text, Caption_FontStyle text,
               INF_FontName text, INF_FontColor text, INF_FontStyle text,
               "LBL_Pasta" text, "LBL_Pasta_FontColor" text, "LBL_Pasta_FontStyle" text,
               "LBL_Número" text, "LBL_Partes" text, "LBL_Cliente" text, "LBL_Cliente_ComandoExecute" text,
               "LBL_Fase" text)
-- A quoted body, so that the case search it wraps can be replaced on its own.
language sql stable as $$
    select r.*
    from unnest(processos_da_publicacao(p_texto)) with ordinality k (cod_pasta, ordem)
    cross join lateral fn_PROC_Pesquisa_Processo(k.cod_pasta::text, 0, null) r
    order by k.ordem
$$;

-- The progress types whose keywords the publication holds, for the portfolio (null: any) and the gazette that the
-- keyword was taught for. Each row brings the task that the type asks for and the dates that it proposes; the longest
-- keyword comes first, being the most telling.
create function FN_PUB_PesquisaAndamento(p_cod_carteira integer, p_texto text, p_arquivo text)
returns table (cod_tpAndamento integer, Cod_PublicacaoKeyword integer, Diario text, TpAndamento text, KeyWord text,
               Cod_TpArquivo integer, Cod_TpTarefa integer, TpTarefa text, Descricao_Tarefa text,
               Dt_Andamento date, Dt_Limite date)
language sql stable
begin atomic
    select t.Cod_TpAndamento, k.Cod_PublicacaoKeyword, k.Diario, t.Nome, k.KeyWord, k.Cod_TpArquivo,
           coalesce(tt.Cod_TpTarefa, padrao.Cod_TpTarefa), coalesce(tt.Nome, padrao.Nome),
           coalesce(tt.Descricao_Tarefa, padrao.Descricao_Tarefa), current_date,
           FN_SYS_Contadias(current_date, 1, coalesce(k.Prazo_Dias, tt.Prazo_Dias, 3))
    from Sys_PublicacaoKeyword k
    join Tb_TpAndamento t on t.Cod_TpAndamento = k.Cod_TpAndamento
    left join Tb_TpTarefa tt on tt.Cod_TpTarefa = k.Cod_TpTarefa and tt.Bit_Ativo
    left join Tb_TpTarefa padrao on padrao.Cod_TpTarefa = 196
    where k.Bit_Ativo and t.Bit_Ativo
      and (p_cod_carteira is null or t.Cod_Carteira is null or t.Cod_Carteira = p_cod_carteira)
      and strpos(lib.fold(p_texto), lib.fold(btrim(k.KeyWord))) > 0
    order by length(btrim(k.KeyWord)) desc, k.Cod_PublicacaoKeyword;
end;

-- Who carries a task of that type in that case: the type's own responsible user, else whoever registered the case.
create function Fn_sys_ResponsavelTarefa(p_cod_tptarefa integer, p_cod_pasta integer)
returns table (Cod_User integer, Nome text)
language sql stable
begin atomic
    select u.Cod_User, u.Nome
    from Tb_Usuario u
    where u.Bit_Ativo
      and u.Cod_User = coalesce((select t.Cod_UserResponsavel from Tb_TpTarefa t where t.Cod_TpTarefa = p_cod_tptarefa),
                                (select p.Cod_UserCadastro from Db_Processo p where p.Cod_Pasta = p_cod_pasta));
end;

-- The court's web page for a text: the text itself when it is a whole web address; else the page of the office's
-- case or other number that the text names; else that of the court of the national case number it holds
-- (Tb_LinkTribunal); else "GOOGLE", for a web search of the text. Only http and https addresses of the office's records
-- are given.
create function Fn_sys_link_Tribunal(p_texto text, p_cod_pasta integer) returns text
language sql stable
begin atomic
    select coalesce(
        (select btrim(p_texto) where btrim(p_texto) ~* '^https?://[^\s/?#]+[^\s]*$'),
        link_web(coalesce(
            (select p.Link_NrProcesso from Db_Processo p
             where p.Bit_Ativo and lib.digits(p.Nr_Processo) = any (numeros_do_texto(coalesce(p_texto, '')))
               and (p_cod_pasta is null or p.Cod_Pasta = p_cod_pasta) and link_web(p.Link_NrProcesso) is not null
             order by p.Cod_Pasta limit 1),
            (select o.Link from Db_OutroNumero o
             where o.Bit_Ativo and lib.digits(o.Numero) = any (numeros_do_texto(coalesce(p_texto, '')))
               and (p_cod_pasta is null or o.Cod_Pasta = p_cod_pasta) and link_web(o.Link) is not null
             order by o.Cod_OutroNumero limit 1))),
        (select replace(l.Link, '{numero}', n.numero)
         from (select substring(coalesce(p_texto, '') from '\d{7}-\d{2}\.\d{4}\.\d\.\d{2}\.\d{4}') numero) n
         join Tb_LinkTribunal l on l.Bit_Ativo
                                and l.Segmento = split_part(n.numero, '.', 3)::smallint
                                and l.Tribunal = split_part(n.numero, '.', 4)::smallint),
        'GOOGLE');
end;

-- A publication is filed once. The filing's transaction, once it has inserted the entry, takes the publication's log
-- row locked and makes it name that entry, so a second filing of the same file waits for the first and is then
-- refused, naming who filed it. A publication whose log names no active entry (discarded before, or a filing taken
-- back) is filed again. Answers what the row held before, so that a filing that is taken back can give it back:
-- Bit_Novo when there was no row. The office login reads sys_LogPublicacao and writes it only through here and
-- PCD_PUB_LogPublicacao.
create function PCD_PUB_ReservaPublicacao(p_arquivo text, p_cod_andamento integer, p_texto text, p_data date,
                                          p_cod_user integer)
returns table (Bit_Novo boolean, Cod_Andamento integer, Cod_User integer, Dt_Removido timestamp)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
    v_log sys_LogPublicacao;
    v_nome text;
begin
    insert into sys_LogPublicacao as l (Arquivo, Dt_Publicacao, txt_publicacao, Cod_Andamento, Cod_User)
    values (p_arquivo, p_data, p_texto, p_cod_andamento, p_cod_user)
    on conflict (Arquivo) do nothing;
    if found then
        return query select true, null::integer, null::integer, null::timestamp;
        return;
    end if;

    select * into v_log from sys_LogPublicacao l where l.Arquivo = p_arquivo for update;
    if exists (select from Db_Andamento a where a.Cod_Andamento = v_log.Cod_Andamento and a.Bit_Ativo) then
        select u.Nome into v_nome from Tb_Usuario u where u.Cod_User = v_log.Cod_User;
        perform recusa(format('A publicação %s já foi processada por %s em %s (andamento %s).', p_arquivo,
                              coalesce(v_nome, 'outro usuário'), to_char(v_log.Dt_Removido, 'DD/MM/YYYY HH24:MI'),
                              v_log.Cod_Andamento));
    end if;
    update sys_LogPublicacao l
    set Cod_Andamento = p_cod_andamento, Cod_User = p_cod_user, Dt_Removido = localtimestamp(0)
    where l.cod_logPublicacao = v_log.cod_logPublicacao;
    return query select false, v_log.Cod_Andamento, v_log.Cod_User, v_log.Dt_Removido;
end $$;

-- A publication that left the inbox: its row of the log is written, or names who took it out and when, and the entry
-- it became when one is given and the row names no active entry (PCD_PUB_ReservaPublicacao gives a filing its entry).
create function PCD_PUB_LogPublicacao(p_arquivo text, p_texto text, p_data date, p_cod_andamento integer,
                                      p_cod_user integer)
returns void language plpgsql security definer set search_path = public, pg_temp as $$
begin
    insert into sys_LogPublicacao as l (Arquivo, Dt_Publicacao, txt_publicacao, Cod_Andamento, Cod_User, Dt_Removido)
    values (p_arquivo, p_data, p_texto, p_cod_andamento, p_cod_user, localtimestamp(0))
    on conflict (Arquivo) do update
    set Cod_User = excluded.Cod_User, Dt_Removido = excluded.Dt_Removido,
        Cod_Andamento = case when excluded.Cod_Andamento is null
                               or exists (select from Db_Andamento a where a.Cod_Andamento = l.Cod_Andamento
                                                                       and a.Bit_Ativo)
                             then l.Cod_Andamento else excluded.Cod_Andamento end;
end $$;

-- Two entries of one case merged: the publications filed as the entry that goes are the other's from now on. It moves
-- nothing from one case to another.
create procedure troca_andamento_do_log(p_de integer, p_para integer)
language plpgsql security definer set search_path = public, pg_temp as $$
begin
    if not exists (select from Db_Andamento de join Db_Andamento para on para.Cod_Pasta = de.Cod_Pasta
                   where de.Cod_Andamento = p_de and para.Cod_Andamento = p_para) then
        perform recusa(format('Os andamentos %s e %s não são da mesma pasta.', p_de, p_para));
    end if;
    update sys_LogPublicacao set Cod_Andamento = p_para where Cod_Andamento = p_de;
end $$;
