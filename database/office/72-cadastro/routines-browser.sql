-- Reading a court page that a browser tab shows. The client sends the page's HTML as it stands; all of the reading is
-- here. A page is taken as a court's when a label names its case number in the national format; its court, class and
-- subject are looked up by name, and so are its parties.

-- The page's visible text, one line per block, blanks collapsed and entities read.
create function pagina_linhas(p_html text) returns text[] language sql immutable as $$
    select coalesce(array_agg(l.linha order by l.n), '{}')
    from (select n, trim(regexp_replace(linha, '\s+', ' ', 'g')) linha
          from unnest(string_to_array(
                   replace(replace(replace(replace(replace(replace(
                       regexp_replace(regexp_replace(regexp_replace(regexp_replace(
                           coalesce(p_html, ''),
                           '<!--.*?-->', ' ', 'g'),
                           '<(script|style).*?</(script|style)>', ' ', 'gi'),
                           '<(br|/p|/div|/dt|/dd|/td|/th|/tr|/li|/h[1-6]|/title|/caption)(\s[^>]*)?/?>', E'\n', 'gi'),
                           '<[^>]*>', ' ', 'g'),
                       '&nbsp;', ' '), '&lt;', '<'), '&gt;', '>'), '&quot;', '"'), '&#39;', ''''), '&amp;', '&'),
                   E'\n')) with ordinality u(linha, n)) l
    where l.linha <> ''
$$;

-- What a label introduces: the rest of its line after a colon, or else the next line. The first label found wins;
-- labels are compared without regard to case or accents.
create function pagina_valor(p_linhas text[], variadic p_rotulos text[]) returns text language plpgsql immutable as $$
declare
    i integer;
    linha text;
    rotulo text;
begin
    for i in 1 .. coalesce(array_length(p_linhas, 1), 0) loop
        linha := lib.fold(p_linhas[i]);
        foreach rotulo in array p_rotulos loop
            rotulo := lib.fold(rotulo);
            if rtrim(linha, ': ') = rotulo then
                return p_linhas[i + 1];
            elsif left(linha, length(rotulo) + 1) = rotulo || ':' then
                return nullif(trim(substr(p_linhas[i], length(rotulo) + 2)), '');
            end if;
        end loop;
    end loop;
    return null;
end $$;

create function pagina_numero_processo(p_linhas text[]) returns text language sql immutable
return substring(pagina_valor(p_linhas, 'Processo', 'Número do processo', 'Nº do processo', 'Número')
                 from '\d{7}-\d{2}\.\d{4}\.\d\.\d{2}\.\d{4}');

create function pagina_pessoa(p_nome text, out Cod_Pessoa integer, out Nome text, out Bit_Cliente boolean)
language sql stable as $$
    select p.Cod_Pessoa, p.Nome, p.Bit_Cliente from Db_Pessoa p
    where p.Bit_Ativo and lib.fold(p.Nome) = lib.fold(trim(p_nome))
    order by p.Cod_Pessoa
    limit 1
$$;

create function pagina_polo_ativo(p_linhas text[]) returns text language sql immutable
return pagina_valor(p_linhas, 'Autor', 'Autora', 'Requerente', 'Reqte', 'Reclamante', 'Exequente', 'Impetrante');

create function pagina_polo_passivo(p_linhas text[]) returns text language sql immutable
return pagina_valor(p_linhas, 'Réu', 'Ré', 'Requerido', 'Requerida', 'Reqdo', 'Reclamado', 'Reclamada', 'Executado',
                    'Impetrado');

-- The portfolio's field configuration, as FN_CAD_ProcessoCamposObrigatorio gives it, with what the page shows in
-- place of the defaults. No row for a page that is not a court's. Cod_Carteira is the portfolio that the court,
-- class or subject belongs to, null when none does; the configuration is that of the portfolio chosen, or else of
-- that one. The value of the claim goes as the page writes it.
create function FN_CAD_ProcessoCamposObrigatorio_Txt(p_cod_carteira integer, p_cod_usuario integer, p_html text)
returns table (Cod_Carteira integer, Bit_NrProcesso boolean, Bit_Obrigatorio_NrProcesso boolean,
               Bit_Cliente boolean, Bit_Obrigatorio_Cliente boolean, Cod_Cliente integer, Cod_Cliente_Texto text,
               Bit_Juizo boolean, Bit_Obrigatorio_Juizo boolean, Cod_Juizo integer, Cod_Juizo_Texto text,
               Bit_Acao boolean, Bit_Obrigatorio_Acao boolean, Cod_Acao integer, Cod_Acao_Texto text,
               Bit_Assunto boolean, Bit_Obrigatorio_Assunto boolean, Cod_Assunto integer, Cod_Assunto_Texto text,
               Bit_Vlr_Causa boolean, Bit_Obrigatorio_Vlr_Causa boolean,
               Bit_Dt_Inicio boolean, Bit_Obrigatorio_Dt_Inicio boolean, Dt_Inicio_Texto text,
               Bit_Origem boolean, Bit_Obrigatorio_Origem boolean, Cod_Origem integer, Cod_Origem_Texto text,
               Bit_OutroNumero boolean, Bit_ObrigatorioOutroNumero boolean, Cod_TpOutroNumero integer,
               Cod_TpOutroNumero_Texto text, Vlr_Causa_Texto text, OutroNumero_Texto text, Nr_Processo_Texto text)
language plpgsql stable as $$
declare
    linhas text[] := pagina_linhas(p_html);
    numero text := pagina_numero_processo(linhas);
    juizo Tb_Juizo;
    acao Tb_Acao;
    assunto Tb_TpAssunto;
    cliente record;
    reconhecida integer;
    valor text;
    inicio text;
begin
    if numero is null then
        return;
    end if;
    select * into juizo from Tb_Juizo j
    where j.Bit_Ativo and lib.fold(j.Nome) = lib.fold(pagina_valor(linhas, 'Vara', 'Juízo', 'Órgão julgador', 'Foro'))
    order by j.Cod_Juizo limit 1;
    select * into acao from Tb_Acao a
    where a.Bit_Ativo and lib.fold(a.Nome) = lib.fold(pagina_valor(linhas, 'Classe', 'Classe judicial', 'Ação'))
    order by a.Cod_Acao limit 1;
    select * into assunto from Tb_TpAssunto s
    where s.Bit_Ativo and lib.fold(s.Nome) = lib.fold(pagina_valor(linhas, 'Assunto', 'Assunto principal'))
    order by s.Cod_TpAssunto limit 1;
    -- The office's client is whichever main party it has as a client, the active pole first.
    select p.* into cliente
    from (select 1 ordem, * from pagina_pessoa(pagina_polo_ativo(linhas))
          union all select 2, * from pagina_pessoa(pagina_polo_passivo(linhas))) p
    where p.Bit_Cliente
    order by p.ordem limit 1;
    reconhecida := coalesce(juizo.Cod_Carteira, acao.Cod_Carteira, assunto.Cod_Carteira);
    valor := substring(pagina_valor(linhas, 'Valor da causa', 'Valor da ação') from '(?:R\$\s*)?-?[0-9][0-9.]*(?:,[0-9]+)?');
    inicio := substring(pagina_valor(linhas, 'Distribuição', 'Data de distribuição', 'Distribuído em', 'Autuado em',
                                     'Autuação') from '\d{2}/\d{2}/\d{4}');
    return query
    select reconhecida, c.Bit_NrProcesso, c.Bit_Obrigatorio_NrProcesso,
           c.Bit_Cliente, c.Bit_Obrigatorio_Cliente,
           coalesce(cliente.Cod_Pessoa, c.Cod_Cliente), coalesce(cliente.Nome, c.Cod_Cliente_Texto),
           c.Bit_Juizo, c.Bit_Obrigatorio_Juizo,
           coalesce(juizo.Cod_Juizo, c.Cod_Juizo), coalesce(juizo.Nome, c.Cod_Juizo_Texto),
           c.Bit_Acao, c.Bit_Obrigatorio_Acao,
           coalesce(acao.Cod_Acao, c.Cod_Acao), coalesce(acao.Nome, c.Cod_Acao_Texto),
           c.Bit_Assunto, c.Bit_Obrigatorio_Assunto,
           coalesce(assunto.Cod_TpAssunto, c.Cod_Assunto), coalesce(assunto.Nome, c.Cod_Assunto_Texto),
           c.Bit_Vlr_Causa, c.Bit_Obrigatorio_Vlr_Causa,
           c.Bit_Dt_Inicio, c.Bit_Obrigatorio_Dt_Inicio, coalesce(inicio, c.Dt_Inicio_Texto),
           c.Bit_Origem, c.Bit_Obrigatorio_Origem, c.Cod_Origem, c.Cod_Origem_Texto,
           c.Bit_OutroNumero, c.Bit_ObrigatorioOutroNumero, c.Cod_TpOutroNumero, c.Cod_TpOutroNumero_Texto,
           valor, null::text, numero
    from (select 1) um
    left join FN_CAD_ProcessoCamposObrigatorio(coalesce(p_cod_carteira, reconhecida)) c on true;
end $$;

-- The party roles of the portfolio, as FN_CAD_TpParticipanteDefault gives them, with the parties that the page names
-- in place of the defaults: the active pole as Polo A and the passive pole as Polo B, each where the portfolio shows
-- that pole and the office knows the person. No row for a page that is not a court's.
create function FN_CAD_TpParticipanteDefault_txt(p_cod_carteira integer, p_cod_usuario integer, p_html text)
returns table (
    Nm_PoloA text, Bit_Obrigatorio_PoloA boolean, Cod_TpParticipante_PoloA integer, Cod_Pessoa_A integer, Nm_Pessoa_A text,
    Nm_PoloB text, Bit_Obrigatorio_PoloB boolean, Cod_TpParticipante_PoloB integer, Cod_Pessoa_B integer, Nm_Pessoa_B text,
    Nm_PoloC text, Bit_Obrigatorio_PoloC boolean, Cod_TpParticipante_PoloC integer, Cod_Pessoa_C integer, Nm_Pessoa_C text,
    Nm_PoloD text, Bit_Obrigatorio_PoloD boolean, Cod_TpParticipante_PoloD integer, Cod_Pessoa_D integer, Nm_Pessoa_D text,
    Nm_ADVI text, Bit_Obrigatorio_ADVI boolean, Cod_TpParticipante_ADVI integer, Cod_Pessoa_ADVI integer,
    Nm_Pessoa_ADVI text)
language plpgsql stable as $$
declare
    linhas text[] := pagina_linhas(p_html);
    ativo record;
    passivo record;
begin
    if pagina_numero_processo(linhas) is null then
        return;
    end if;
    select * into ativo from pagina_pessoa(pagina_polo_ativo(linhas));
    select * into passivo from pagina_pessoa(pagina_polo_passivo(linhas));
    return query
    select d.Nm_PoloA, d.Bit_Obrigatorio_PoloA, d.Cod_TpParticipante_PoloA,
           case when d.Nm_PoloA is not null then coalesce(ativo.Cod_Pessoa, d.Cod_Pessoa_A) end,
           case when d.Nm_PoloA is not null then coalesce(ativo.Nome, d.Nm_Pessoa_A) end,
           d.Nm_PoloB, d.Bit_Obrigatorio_PoloB, d.Cod_TpParticipante_PoloB,
           case when d.Nm_PoloB is not null then coalesce(passivo.Cod_Pessoa, d.Cod_Pessoa_B) end,
           case when d.Nm_PoloB is not null then coalesce(passivo.Nome, d.Nm_Pessoa_B) end,
           d.Nm_PoloC, d.Bit_Obrigatorio_PoloC, d.Cod_TpParticipante_PoloC, d.Cod_Pessoa_C, d.Nm_Pessoa_C,
           d.Nm_PoloD, d.Bit_Obrigatorio_PoloD, d.Cod_TpParticipante_PoloD, d.Cod_Pessoa_D, d.Nm_Pessoa_D,
           d.Nm_ADVI, d.Bit_Obrigatorio_ADVI, d.Cod_TpParticipante_ADVI, d.Cod_Pessoa_ADVI, d.Nm_Pessoa_ADVI
    from FN_CAD_TpParticipanteDefault(p_cod_carteira) d;
end $$;

-- The court's page of the case whose number the text holds, in the national format, or "GOOGLE" for a web search of
-- the text when it holds none or the court has no address. A text that is a whole web address is that address. The
-- second argument is kept for callers that send a case.
create function Fn_sys_link_Tribunal(p_texto text, p_cod_pasta integer) returns text language sql stable as $$
    select coalesce(
        (select btrim(p_texto) where btrim(p_texto) ~* '^https?://[^\s/?#]+[^\s]*$'),
        (select replace(l.Link, '{numero}', n.numero)
         from (select substring(p_texto from '\d{7}-\d{2}\.\d{4}\.\d\.\d{2}\.\d{4}') numero) n
         join Tb_LinkTribunal l on l.Bit_Ativo
                                and l.Segmento = split_part(n.numero, '.', 3)::smallint
                                and l.Tribunal = split_part(n.numero, '.', 4)::smallint),
        'GOOGLE')
$$;
