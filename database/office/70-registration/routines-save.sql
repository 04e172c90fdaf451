-- The registration of a case.

-- Whether a chosen record is active and may be used in the portfolio. No record (null) always may.
create function serve_ao_cadastro(p_tabela regclass, p_codigo integer, p_cod_carteira integer) returns boolean
language sql stable as $$
    select p_codigo is null
        or coalesce((linha ->> 'bit_ativo')::boolean
                    and serve_carteira((linha ->> 'cod_carteira')::integer, p_cod_carteira), false)
    from linha_da_tabela(p_tabela, p_codigo) linha
$$;

-- Person 0 is nobody.
create function partes_do_cadastro(p_pessoas integer[], p_papeis integer[])
returns table (Cod_Pessoa integer, Cod_TpParticipante integer, Ordem bigint) language sql immutable as $$
    select pessoa, papel, min(ordem)
    from unnest(p_pessoas, p_papeis) with ordinality parte (pessoa, papel, ordem)
    where pessoa > 0
    group by pessoa, papel
$$;

-- Why those parties cannot be registered; null when they can.
create function recusa_das_partes(p_cod_carteira integer, p_pessoas integer[], p_papeis integer[]) returns text
language sql stable
return coalesce(
    (select 'Uma das partes foi removida do cadastro de pessoas.' from partes_do_cadastro(p_pessoas, p_papeis) p
     where not serve_ao_cadastro('Db_Pessoa', p.Cod_Pessoa, p_cod_carteira) limit 1),
    (select 'Tipo de participante incompatível com a carteira.' from partes_do_cadastro(p_pessoas, p_papeis) p
     where not serve_ao_cadastro('Tb_TpParticipante', coalesce(p.Cod_TpParticipante, 0), p_cod_carteira) limit 1),
    (select format('O processo só pode ter um participante como %s.', t.Nome)
     from partes_do_cadastro(p_pessoas, p_papeis) p join Tb_TpParticipante t using (Cod_TpParticipante)
     where t.Bit_Unico group by t.Cod_TpParticipante having count(*) > 1 limit 1));

-- The portfolio's initials and the case's key, or the next number that no folder has been given by hand.
create function novo_codigo_pasta(p_cod_carteira integer, p_cod_pasta integer) returns text
language plpgsql stable as $$
declare
    v_sigla constant text := (select coalesce(nullif(btrim(Sigla), ''), upper(left(lib.fold(Nome), 3)))
                              from Tb_Carteira where Cod_Carteira = p_cod_carteira);
    v_numero integer := p_cod_pasta;
    v_codigo text;
begin
    loop
        v_codigo := v_sigla || '-' || to_char(v_numero, 'FM9999990000');
        exit when not exists (select from Db_Processo where upper(Codigo_Pasta) = upper(v_codigo));
        v_numero := v_numero + 1;
    end loop;
    return v_codigo;
end $$;

-- "Plaintiff x Defendant": the first two parties besides our lawyer.
create function identificacao_das_partes(p_cod_carteira integer, p_pessoas integer[], p_papeis integer[]) returns text
language sql stable as $$
    select string_agg(Nome, ' x ' order by Ordem)
    from (select pessoa.Nome, p.Ordem
          from partes_do_cadastro(p_pessoas, p_papeis) p join Db_Pessoa pessoa using (Cod_Pessoa)
          where p.Cod_TpParticipante is distinct from (polo_do_cadastro(p_cod_carteira, 'ADVI')).Cod_TpParticipante
          order by p.Ordem
          limit 2) polos
$$;

-- Dates come as text written day first ("31/01/2026"). Blank is null; a text that names no day is an error.
create function data_do_cadastro(p_texto text, p_campo text) returns date language plpgsql immutable as $$
declare
    v_texto constant text := btrim(p_texto);
begin
    if coalesce(v_texto, '') = '' then
        return null;
    end if;
    if v_texto ~ '^\d{1,2}/\d{1,2}/\d{4}$' then
        begin
            return make_date(split_part(v_texto, '/', 3)::integer, split_part(v_texto, '/', 2)::integer,
                             split_part(v_texto, '/', 1)::integer);
        exception when datetime_field_overflow then
            null;
        end;
    end if;
    raise exception '% inválida: %', p_campo, v_texto using errcode = '22007';
end $$;

-- Amounts come as text with a decimal point ("2500.75"), read exactly. Blank is null.
create function valor_do_cadastro(p_texto text) returns numeric language plpgsql immutable as $$
declare
    v_texto constant text := btrim(p_texto);
begin
    if coalesce(v_texto, '') = '' then
        return null;
    end if;
    if v_texto !~ '^-?\d+(\.\d+)?$' then
        raise exception 'Valor da causa inválido: %', v_texto using errcode = '22P02';
    end if;
    return v_texto::numeric;
end $$;

-- Everything is checked before anything is written. p_cod_config_cadastro is not used: the portfolio decides.
create function PCD_CAD_Processo(
    p_cod_user integer, p_cod_carteira integer, p_dt_inicio_texto text, p_dt_entrada_texto text,
    p_cod_cliente integer,
    p_nr_processo text, p_cod_acao integer, p_cod_juizo integer,
    p_cod_pessoa1 integer, p_cod_pessoa2 integer, p_cod_pessoa3 integer,
    p_outro_numero text, p_cod_tp_assunto integer, p_descricao text, p_vlr_causa_texto text,
    p_cod_config_cadastro integer, p_cod_fase integer, p_cod_origem integer, p_identificacao text, p_dt_fato date,
    p_cod_pessoa4 integer, p_cod_pessoa5 integer,
    p_cod_tp_participante1 integer, p_cod_tp_participante2 integer, p_cod_tp_participante3 integer,
    p_cod_tp_participante4 integer, p_cod_tp_participante5 integer, p_cod_tp_outro_numero integer)
returns table (Bit_Cadastrado boolean, Retorno text) language plpgsql as $$
declare
    v_pessoas constant integer[] := array[p_cod_pessoa1, p_cod_pessoa2, p_cod_pessoa3, p_cod_pessoa4, p_cod_pessoa5];
    v_papeis constant integer[] := array[p_cod_tp_participante1, p_cod_tp_participante2, p_cod_tp_participante3,
                                         p_cod_tp_participante4, p_cod_tp_participante5];
    v_numero constant text := nullif(btrim(p_nr_processo), '');
    v_outro_numero constant text := nullif(btrim(p_outro_numero), '');
    v_dt_inicio constant date := data_do_cadastro(p_dt_inicio_texto, 'Data de início');
    v_dt_entrada constant date := coalesce(data_do_cadastro(p_dt_entrada_texto, 'Data de entrada'), current_date);
    v_vlr_causa constant numeric := valor_do_cadastro(p_vlr_causa_texto);
    v_recusa text;
    v_cod_pasta integer;
    v_codigo_pasta text;
begin
    -- One registration at a time, or two users could both find a number or a folder code free.
    perform pg_advisory_xact_lock(hashtext('PCD_CAD_Processo'));

    v_recusa := coalesce(
        (select Mensagem from FN_SYS_RegraValidacao(121, p_cod_user, null) where not Bit_Permitido),
        case when not serve_ao_cadastro('Tb_Carteira', coalesce(p_cod_carteira, 0), p_cod_carteira)
                 then 'Informe uma carteira válida.'
             when not serve_ao_cadastro('Db_Pessoa', p_cod_cliente, p_cod_carteira)
                 then 'O cliente foi removido do cadastro de pessoas.'
             when not serve_ao_cadastro('Tb_Juizo', p_cod_juizo, p_cod_carteira)
                 then 'Juízo incompatível com a carteira.'
             when not serve_ao_cadastro('Tb_Acao', p_cod_acao, p_cod_carteira)
                 then 'Ação incompatível com a carteira.'
             when not serve_ao_cadastro('Tb_TpAssunto', p_cod_tp_assunto, p_cod_carteira)
                 then 'Assunto incompatível com a carteira.'
             when not serve_ao_cadastro('Tb_Fase', p_cod_fase, p_cod_carteira)
                 then 'Fase incompatível com a carteira.'
             when v_outro_numero is not null
                  and not serve_ao_cadastro('Tb_TpOutroNumero', coalesce(p_cod_tp_outro_numero, 0), p_cod_carteira)
                 then 'Tipo de outro número incompatível com a carteira.'
             when v_vlr_causa <> round(v_vlr_causa, 2)
                 then 'O valor da causa não pode ter mais de duas casas decimais.' end,
        recusa_das_partes(p_cod_carteira, v_pessoas, v_papeis),
        (select format('O número %s já está cadastrado na pasta %s.', v_numero, Codigo_Pasta) from Db_Processo
         where Bit_Ativo and lib.digits(Nr_Processo) = nullif(lib.digits(v_numero), '') limit 1));
    if v_recusa is not null then
        return query select false, v_recusa;
        return;
    end if;

    v_cod_pasta := nextval(pg_get_serial_sequence('Db_Processo', 'cod_pasta'));
    v_codigo_pasta := novo_codigo_pasta(p_cod_carteira, v_cod_pasta);
    insert into Db_Processo (Cod_Pasta, Codigo_Pasta, Cod_Carteira, Cod_Fase, Identificacao, Nr_Processo, Cod_Juizo,
                             Cod_Cliente, Cod_Acao, Cod_TpAssunto, Cod_Origem, Descricao, Vlr_Causa, Dt_Entrada,
                             Dt_Inicio, Dt_Fato, Cod_UserCadastro)
    values (v_cod_pasta, v_codigo_pasta, p_cod_carteira,
            coalesce(p_cod_fase, (select 1 where serve_ao_cadastro('Tb_Fase', 1, p_cod_carteira))),
            coalesce(p_identificacao, identificacao_das_partes(p_cod_carteira, v_pessoas, v_papeis),
                     (select Nome from Db_Pessoa where Cod_Pessoa = p_cod_cliente)),
            v_numero, p_cod_juizo, p_cod_cliente, p_cod_acao, p_cod_tp_assunto, p_cod_origem, p_descricao, v_vlr_causa,
            v_dt_entrada, v_dt_inicio, p_dt_fato, p_cod_user);

    insert into Db_Participante (Cod_Pasta, Cod_Pessoa, Cod_TpParticipante, Cod_UserCadastro)
    select v_cod_pasta, Cod_Pessoa, Cod_TpParticipante, p_cod_user
    from partes_do_cadastro(v_pessoas, v_papeis) order by Ordem;

    insert into Db_OutroNumero (Cod_Pasta, Cod_TpOutroNumero, Numero, Cod_UserCadastro)
    select v_cod_pasta, p_cod_tp_outro_numero, v_outro_numero, p_cod_user where v_outro_numero is not null;

    return query select true, format('<COD_PASTA>%s</COD_PASTA><CODIGO_PASTA>%s</CODIGO_PASTA>',
                                     v_cod_pasta, v_codigo_pasta);
end $$;
