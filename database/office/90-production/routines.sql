-- The production queue: the requests that a case offers, the lists of the case tab and of the manager module, the
-- detail of a request and the files that the robot returned.

-- The client writes the time and user of each action into Dt_Solicitacao and Cod_UserSolicitacao; a send (or a manual
-- send) is also kept as the request's own, so that a cancel, which writes them too, leaves "Solicitado em" as it was.
create function guarda_envio_producao() returns trigger language plpgsql as $$
begin
    if new.Cod_StatusProducao in (1, 8)
       and (tg_op = 'INSERT' or new.Cod_StatusProducao is distinct from old.Cod_StatusProducao
            or new.Dt_Solicitacao is distinct from old.Dt_Solicitacao) then
        new.Dt_Envio := new.Dt_Solicitacao;
        new.Cod_UserEnvio := new.Cod_UserSolicitacao;
    end if;
    return new;
end $$;

create trigger guarda_envio_producao before insert or update on Db_Producao
for each row execute function guarda_envio_producao();

-- Every request that the case's records offer, queued or not. Numero is the key of the production number that it is
-- listed under: a Db_OutroNumero key, or the case key negated for the case's own number.
create function producao_pedidos(p_cod_pasta integer)
returns table (numero integer, numero_texto text, numero_tipo text, cod_rotina integer, cod_origem integer,
               codigo_pesquisa text, titulo text, descricao text)
language sql stable as $$
    select -p.Cod_Pasta, p.Nr_Processo, 'Processo', r.Cod_RotinaProducao, p.Cod_Pasta, lib.digits(p.Nr_Processo),
           r.Nome || ' ' || p.Nr_Processo, r.Descricao
    from Db_Processo p
    join Tb_RotinaProducao r on r.Origem = 'PROCESSO' and r.Bit_Ativo
    where p.Cod_Pasta = p_cod_pasta and p.Bit_Ativo and lib.digits(p.Nr_Processo) <> ''
    union all
    select o.Cod_OutroNumero, o.Numero, t.Nome, r.Cod_RotinaProducao, o.Cod_OutroNumero, lib.digits(o.Numero),
           r.Nome || ' ' || o.Numero, r.Descricao
    from Db_OutroNumero o
    join Tb_TpOutroNumero t using (Cod_TpOutroNumero)
    join Tb_RotinaProducao r on r.Origem = 'NUMERO' and r.Bit_Ativo
    where o.Cod_Pasta = p_cod_pasta and o.Bit_Ativo and lib.digits(o.Numero) <> ''
    union all
    select coalesce(d.cod_numero, -p_cod_pasta), coalesce(n.Numero, p.Nr_Processo),
           coalesce(t.Nome, 'Processo'), r.Cod_RotinaProducao, (d.deposito).Cod_Deposito,
           coalesce(nullif(btrim((d.deposito).Id_Deposito), ''), 'DEP-' || (d.deposito).Cod_Deposito),
           r.Nome || ' de ' || texto_moeda((d.deposito).Vlr_Saldo),
           concat_ws(' · ', coalesce(nullif(btrim((d.deposito).Id_Deposito), ''), 'Sem identificação'),
                     'depositado em ' || texto_data((d.deposito).Dt_Deposito))
    from depositos_do_processo(p_cod_pasta) d
    join Db_Processo p on p.Cod_Pasta = p_cod_pasta
    left join Db_OutroNumero n on n.Cod_OutroNumero = d.cod_numero
    left join Tb_TpOutroNumero t on t.Cod_TpOutroNumero = n.Cod_TpOutroNumero
    join Tb_RotinaProducao r on r.Origem = 'DEPOSITO' and r.Bit_Ativo
$$;

-- The request's queue row, if any.
create function producao_fila(p_cod_origem integer, p_cod_rotina integer, p_codigo_pesquisa text)
returns Db_Producao language sql stable as $$
    select * from Db_Producao q
    where q.Cod_origem = p_cod_origem and q.Cod_RotinaProducao = p_cod_rotina and q.Codigo_pesquisa = p_codigo_pesquisa
    order by q.cod_Producao desc limit 1
$$;

-- Whether a request in that state passes the four flags; any value but 0 turns a flag on.
create function producao_filtra(p_grupo integer, p_nao_enviados integer, p_pendentes integer, p_processados integer,
                                p_recusados integer)
returns boolean language sql immutable
return case coalesce(p_grupo, 0) when 0 then p_nao_enviados <> 0 when 1 then p_pendentes <> 0
                                 when 2 then p_processados <> 0 else p_recusados <> 0 end;

-- The requests of a case that pass the flags, with their queue rows, states and returned files.
create function producao_do_processo(p_cod_pasta integer, p_nao_enviados integer, p_pendentes integer,
                                     p_processados integer, p_recusados integer)
returns table (numero integer, numero_texto text, numero_tipo text, cod_rotina integer, rotina text,
               rotina_sigla text, rotina_cor text, rotina_cor_texto text, cod_origem integer, codigo_pesquisa text,
               titulo text, descricao text, cod_producao integer, cod_status integer, status text,
               status_sigla text, status_cor text, status_cor_texto text, grupo integer, dt_solicitacao timestamp,
               solicitante text, dt_cancelamento timestamp, cancelador text, mensagem text, arquivos integer)
language sql stable as $$
    select s.numero, s.numero_texto, s.numero_tipo, r.Cod_RotinaProducao, r.Nome, r.Sigla, r.Cor, r.Cor_Texto,
           s.cod_origem, s.codigo_pesquisa, s.titulo, s.descricao, q.cod_Producao, st.Cod_StatusProducao, st.Nome,
           st.Sigla, st.Cor, st.Cor_Texto, coalesce(st.Grupo, 0), coalesce(q.Dt_Envio, q.Dt_Solicitacao),
           coalesce(e.Nome, u.Nome), case when q.Cod_StatusProducao = 7 then q.Dt_Solicitacao end,
           case when q.Cod_StatusProducao = 7 then u.Nome end, q.Mensagem_Retorno,
           (select count(*)::integer from Db_Arquivo a
            where a.TabelaOrigem = 'Db_Producao' and a.CodigoOrigem = q.cod_Producao and a.Bit_Ativo)
    from producao_pedidos(p_cod_pasta) s
    join Tb_RotinaProducao r on r.Cod_RotinaProducao = s.cod_rotina
    left join lateral producao_fila(s.cod_origem, s.cod_rotina, s.codigo_pesquisa) q on true
    left join Tb_StatusProducao st on st.Cod_StatusProducao = q.Cod_StatusProducao
    left join Tb_Usuario u on u.Cod_User = q.Cod_UserSolicitacao
    left join Tb_Usuario e on e.Cod_User = q.Cod_UserEnvio
    where producao_filtra(st.Grupo, p_nao_enviados, p_pendentes, p_processados, p_recusados)
$$;

-- The select that lists a queued request's files, or null when the robot returned none.
create function producao_fonte_arquivos(p_cod_producao integer, p_arquivos integer) returns text
language sql immutable
return case when p_arquivos > 0 then format('FN_PROD_ArquivosProducao(%s)', p_cod_producao) end;

-- The files that the robot returned for a queue row. Column 7 says whether the file is shown.
create function FN_PROD_ArquivosProducao(p_cod_producao integer)
returns table (Cod_Arquivo integer, Caminho text, Nome text, Cod_TpArquivo integer, Nome_Original text,
               Dt_Cadastro timestamp, Cod_Producao integer, Bit_Exibir boolean)
language sql stable as $$
    select a.Cod_Arquivo, a.Caminho, t.Nome, a.Cod_TpArquivo, a.Nome_Original, a.Dt_Cadastro, a.CodigoOrigem,
           a.Bit_Ativo and coalesce(a.Caminho, '') <> ''
    from Db_Arquivo a
    join Tb_TpArquivo t using (Cod_TpArquivo)
    where a.TabelaOrigem = 'Db_Producao' and a.CodigoOrigem = p_cod_producao
    order by a.Cod_Arquivo
$$;

-- The production numbers of a case, one per number and routine that has requests passing the flags.
create function FN_PROD_GridProducao_Processo(p_cod_pasta integer, p_cod_user integer, p_nao_enviados integer,
                                              p_pendentes integer, p_processados integer, p_recusados integer)
returns table (cod_outronumero integer, cod_RotinaProducao integer, Cor text, Cor_Texto text, Sigla text,
               Titulo text, Descricao text)
language sql stable as $$
    select d.numero, d.cod_rotina, min(d.rotina_cor), min(d.rotina_cor_texto), min(d.rotina_sigla), min(d.rotina),
           concat_ws(' · ', min(d.numero_tipo) || ' ' || min(d.numero_texto),
                     count(*) || case count(*) when 1 then ' solicitação' else ' solicitações' end,
                     nullif(count(*) filter (where d.grupo = 1), 0) || ' pendente(s)',
                     nullif(count(*) filter (where d.grupo = 3), 0) || ' recusada(s)')
    from producao_do_processo(p_cod_pasta, p_nao_enviados, p_pendentes, p_processados, p_recusados) d
    group by d.numero, d.cod_rotina
    order by d.numero < 0 desc, d.numero, d.cod_rotina
$$;

-- The requests of one production number and routine. A negative number is the case's own, of the case -p_numero.
create function FN_Prod_GridProducao_Producao(p_numero integer, p_cod_rotina integer, p_cod_user integer,
                                              p_nao_enviados integer, p_pendentes integer, p_processados integer,
                                              p_recusados integer)
returns table (Cod_RotinaProducao integer, Codigo_pesquisa text, Cod_origem integer, Cor text, Cor_Texto text,
               Sigla text, Titulo text, Data text, Descricao text, Fonte_Arquivo text)
language sql stable as $$
    select d.cod_rotina, d.codigo_pesquisa, d.cod_origem, d.status_cor, d.status_cor_texto, d.status_sigla, d.titulo,
           texto_data(d.dt_solicitacao),
           concat_ws(' · ', coalesce(d.status, 'Não enviado'), 'por ' || d.solicitante, d.mensagem, d.descricao),
           producao_fonte_arquivos(d.cod_producao, d.arquivos)
    from producao_do_processo(case when p_numero < 0 then -p_numero
                                   else (select o.Cod_Pasta from Db_OutroNumero o where o.Cod_OutroNumero = p_numero)
                              end, p_nao_enviados, p_pendentes, p_processados, p_recusados) d
    where d.numero = p_numero and d.cod_rotina = p_cod_rotina
    order by d.titulo, d.cod_origem
$$;

-- The detail of the request of a routine for an origin record: HTML, and the select of the print header.
create function FN_PROD_DadosProducao(p_cod_rotina integer, p_cod_origem integer)
returns table (Html text, Cabecalho text) language plpgsql stable as $$
declare
    v_pasta integer;
begin
    select case r.Origem when 'PROCESSO' then p_cod_origem
                         when 'NUMERO' then (select o.Cod_Pasta from Db_OutroNumero o
                                             where o.Cod_OutroNumero = p_cod_origem)
                         else (select d.Cod_Pasta from Db_Deposito d where d.Cod_Deposito = p_cod_origem) end
    into v_pasta
    from Tb_RotinaProducao r where r.Cod_RotinaProducao = p_cod_rotina;

    return query
    select html_titulo(d.titulo, d.rotina)
        || html_tabela(html_linha('Situação', coalesce(d.status, 'Não enviado'))
                       || html_linha('Código de pesquisa', d.codigo_pesquisa)
                       || html_linha('Número', d.numero_tipo || ' ' || d.numero_texto)
                       || html_linha('Solicitado em', texto_data_hora(d.dt_solicitacao))
                       || html_linha('Solicitado por', d.solicitante)
                       || html_linha('Cancelado em', texto_data_hora(d.dt_cancelamento))
                       || html_linha('Cancelado por', d.cancelador)
                       || html_linha('Arquivo(s) devolvido(s)', nullif(d.arquivos, 0)::text))
        || html_secao('Retorno do robô', html_paragrafo(d.mensagem))
        || html_secao('Rotina', html_paragrafo(d.descricao)),
           format('select html_cabecalho_processo(%s)', v_pasta)
    from producao_do_processo(v_pasta, 1, 1, 1, 1) d
    where d.cod_rotina = p_cod_rotina and d.cod_origem = p_cod_origem
    limit 1;
end $$;

-- The manager module's search over every case: the flags are 1 or 0.
create function FN_PROD_GridProducao(p_texto text, p_cod_user integer, p_nao_enviados integer, p_pendentes integer,
                                     p_processados integer, p_recusados integer)
returns table ("Pasta" text, "Número" text, "Rotina" text, "Solicitação" text, "Situação" text,
               "Solicitado em" timestamp, "Solicitado por" text, "Arquivos" integer,
               PK_cod_Producao_HIDE integer, Status_Producao_Hide integer, PK_CodRotina_HIDE integer,
               CodigoOrigem_Hide text, PK_Cod_ORigem_Hide integer, RotinaArquivo_Hide text)
language sql stable as $$
    select p.Codigo_Pasta, d.numero_texto, d.rotina, d.titulo, coalesce(d.status, 'Não enviado'), d.dt_solicitacao,
           d.solicitante, d.arquivos, d.cod_producao, d.cod_status, d.cod_rotina, d.codigo_pesquisa, d.cod_origem,
           producao_fonte_arquivos(d.cod_producao, d.arquivos)
    from Db_Processo p
    cross join lateral producao_do_processo(p.Cod_Pasta, p_nao_enviados, p_pendentes, p_processados, p_recusados) d
    where p.Bit_Ativo
      and (lib.contains(p.Codigo_Pasta, p_texto) or lib.contains(d.numero_texto, p_texto)
           or lib.contains(d.titulo, p_texto) or lib.contains(d.codigo_pesquisa, p_texto))
    order by d.dt_solicitacao desc nulls last, p.Codigo_Pasta, d.titulo
$$;
