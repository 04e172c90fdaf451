-- The case search. Each way of matching has an index and a limit of its own, so that the time depends on the number of
-- hits and not on the size of the office.

-- The cases that a text names outright: by folder code, by the beginning of a number, or by a party's CPF or CNPJ.
create function processos_nomeados(p_texto text, p_limite integer) returns integer[] language plpgsql stable as $$
declare
    v_digitos constant text := lib.digits(p_texto);
    v_depois constant text := v_digitos || 'a'; -- sorts after every number that begins with those digits
    v_pastas integer[];
begin
    v_pastas := array(select Cod_Pasta from Db_Processo where upper(Codigo_Pasta) = upper(p_texto) and Bit_Ativo);
    if v_pastas <> '{}' or p_texto !~ '^[0-9 ./-]+$' or length(v_digitos) < 7 then
        return v_pastas;
    end if;
    return array(
        select Cod_Pasta from Db_Processo
        where lib.digits(Nr_Processo) between v_digitos and v_depois and Bit_Ativo
        union
        select Cod_Pasta from Db_OutroNumero o join Db_Processo p using (Cod_Pasta)
        where lib.digits(o.Numero) between v_digitos and v_depois and o.Bit_Ativo and p.Bit_Ativo
        union
        select Cod_Pasta
        from Db_Pessoa pessoa join Db_Participante parte using (Cod_Pessoa) join Db_Processo p using (Cod_Pasta)
        where lib.digits(pessoa.CPF) = v_digitos and parte.Bit_Ativo and p.Bit_Ativo
        order by 1 desc limit p_limite);
end $$;

-- The newest cases that hold the typed words, in that order, in their own texts, another number or a person's name.
-- No index finds one or two letters inside a word, so such a text has to begin one.
-- A common word wants another plan than a rare one, hence no generic plan.
create function processos_parecidos(p_texto text, p_limite integer) returns integer[] language plpgsql stable
set plan_cache_mode = force_custom_plan as $$
declare
    v_padrao constant text := lib.pattern(replace(p_texto, ' ', '%'));
    v_curto constant boolean := p_texto ~ '^[^ ]{1,2}( [^ ]{1,2})*$' and lib.fold(p_texto) ~ '^[a-z]';
    v_padroes constant text[] :=
        case when v_curto then array[substr(v_padrao, 2), '% ' || substr(v_padrao, 2)] else array[v_padrao] end;
    v_pastas integer[];
    v_pessoas integer[];
begin
    v_pastas := array(select Cod_Pasta from Db_Processo
                      where lib.texto_processo(Codigo_Pasta, Identificacao, Nr_Processo) like any (v_padroes)
                        and Bit_Ativo
                      order by 1 desc limit p_limite);
    -- One character, or two digits, would name nearly everybody.
    if length(p_texto) < (case when v_curto then 2 else 3 end) then
        return v_pastas;
    end if;

    v_pastas := v_pastas || array(select distinct Cod_Pasta from Db_OutroNumero o join Db_Processo p using (Cod_Pasta)
                                  where lib.fold(o.Numero) like any (v_padroes) and o.Bit_Ativo and p.Bit_Ativo
                                  order by 1 desc limit p_limite);
    v_pessoas := array(select Cod_Pessoa from Db_Pessoa
                       where lib.fold(Nome) like any (v_padroes) or lib.fold(Nome_Busca) like any (v_padroes));
    if v_pessoas = '{}' then
        return v_pastas;
    end if;
    return v_pastas
        || array(select Cod_Pasta from Db_Processo where Cod_Cliente = any (v_pessoas) and Bit_Ativo
                 order by 1 desc limit p_limite)
        || array(select distinct Cod_Pasta from Db_Participante parte join Db_Processo p using (Cod_Pasta)
                 where parte.Cod_Pessoa = any (v_pessoas) and parte.Bit_Ativo and p.Bit_Ativo
                 order by 1 desc limit p_limite);
end $$;

-- Mode 0 takes a key or else a folder code; mode 1 a typed text. The case whose key is the argument comes first in
-- both, because a link leaves that key in the search box, where it is later searched as typed.
create function fn_PROC_Pesquisa_Processo(p_argumento text, p_modo integer, p_cod_user integer)
returns table (Cod_Pasta integer, Cod_Carteira integer, Codigo_Pasta text, Identificacao text, Status text,
               Caption_FontName text, Caption_FontColor text, Caption_FontStyle text,
               INF_FontName text, INF_FontColor text, INF_FontStyle text,
               "LBL_Pasta" text, "LBL_Pasta_FontColor" text, "LBL_Pasta_FontStyle" text,
               "LBL_Número" text, "LBL_Partes" text, "LBL_Cliente" text, "LBL_Cliente_ComandoExecute" text,
               "LBL_Fase" text)
language plpgsql stable set plan_cache_mode = force_generic_plan as $$
declare
    v_limite constant integer := 50;
    v_texto constant text := btrim(coalesce(p_argumento, ''));
    v_chave integer;
    v_pastas integer[] := '{}';
begin
    if v_texto ~ '^[0-9]{1,9}$' then
        select p.Cod_Pasta into v_chave from Db_Processo p where p.Cod_Pasta = v_texto::integer;
    end if;
    if p_modo <> 0 then
        if v_texto <> '' then
            v_pastas := processos_nomeados(v_texto, v_limite);
        end if;
        if v_pastas = '{}' then
            v_pastas := processos_parecidos(v_texto, v_limite);
        end if;
    elsif v_chave is null then
        v_pastas := array(select p.Cod_Pasta from Db_Processo p where p.Codigo_Pasta = v_texto);
    end if;

    return query
    select p.Cod_Pasta, p.Cod_Carteira, p.Codigo_Pasta, p.Identificacao, coalesce(f.Nome, 'Sem fase'),
           'Inter', '#667085', '', 'Inter', '#1F2937', '',
           p.Codigo_Pasta, '#2A579A', 'fsBold',
           p.Nr_Processo, p.Identificacao, c.Nome, link_pessoa(c.Nome), f.Nome
    from (select * from Db_Processo p where p.Cod_Pasta = any (v_pastas || v_chave) and p.Bit_Ativo
          order by p.Cod_Pasta is distinct from v_chave, p.Cod_Pasta desc limit v_limite) p
    left join Tb_Fase f on f.Cod_Fase = p.Cod_Fase
    left join Db_Pessoa c on c.Cod_Pessoa = p.Cod_Cliente
    order by p.Cod_Pasta is distinct from v_chave, p.Cod_Pasta desc;
end $$;
