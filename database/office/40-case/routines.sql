-- The link commands of detail panes and cards. Null gives null.

create function link_pessoa(p_nome text) returns text language sql immutable
return 'ABREFORMPESSOA<utilizarbusca>' || p_nome || '</utilizarbusca>';

create function link_processo(p_cod_pasta integer, p_aba text default null, p_codigo integer default null,
                              p_codigo_pai integer default null) returns text language sql immutable
return 'ABREMENUPROC<buscaprocesso>' || p_cod_pasta::text || '</buscaprocesso>'
    || coalesce('<menu>' || p_aba || '</menu>', '')
    || coalesce('<codigopai>' || p_codigo_pai::text || '</codigopai>', '')
    || coalesce('<codigo>' || p_codigo::text || '</codigo>', '');

-- A link that a user typed is offered only when it is a web address.
create function link_web(p_endereco text) returns text language sql immutable
return case when p_endereco ~* '^https?://' then p_endereco end;

-- Every user gets the whole menu: a tab that they may not see says so when it is opened.
create function FN_PROC_MenuProcesso(p_cod_carteira integer, p_cod_user integer)
returns table (Cod_MenuProcesso integer, Nome text, Caption text, Ordem integer) language sql stable as $$
    select m.Cod_MenuProcesso, m.Nome, m.Caption, m.Ordem
    from (select distinct on (Nome) * from Tb_MenuProcesso
          where Cod_Carteira is null or Cod_Carteira = p_cod_carteira
          order by Nome, Cod_Carteira nulls last) m
    where m.Bit_Ativo
$$;

-- The markers of the case's portfolio, and any other that it still carries.
create function Fn_Proc_Marcadores_Pasta(p_cod_pasta integer)
returns table (Cod_Pasta integer, Nome text, Cod_TpMarcador integer, Bit_Marcador boolean, Posicao integer,
               Cod_UserChecked integer, Dt_Checked timestamp, Dt_UnChecked timestamp,
               Font_Name text, Font_Size integer, Font_Style text, Font_Color text, Hint text)
language sql stable as $$
    select p.Cod_Pasta, t.Nome, t.Cod_TpMarcador, coalesce(m.Bit_Marcador, false), t.Posicao,
           m.Cod_UserChecked, m.Dt_Checked, m.Dt_UnChecked, t.Font_Name, t.Font_Size, t.Font_Style, t.Font_Color,
           concat_ws(e'\n', t.Hint,
                     case when m.Bit_Marcador then 'Marcado por ' || u.Nome || ' em ' || texto_data(m.Dt_Checked) end)
    from Db_Processo p
    cross join Tb_TpMarcador t
    left join Db_Marcador m on m.Cod_Pasta = p.Cod_Pasta and m.Cod_TpMarcador = t.Cod_TpMarcador
    left join Tb_Usuario u on u.Cod_User = m.Cod_UserChecked
    where p.Cod_Pasta = p_cod_pasta and t.Bit_Ativo
      and (t.Cod_Carteira is null or t.Cod_Carteira = p.Cod_Carteira or m.Bit_Marcador)
$$;

create function FN_PROC_DadosProcesso_EDICAO(p_cod_pasta integer, p_cod_user integer)
returns table (Codigo_Pasta text, Fase text, Identificacao text, Nr_Processo text, Link_NrProcesso text, Juizo text,
               Cliente text, Carteira text, Acao text, Assunto text, Descricao text, Origem text, Vlr_Causa numeric,
               Dt_Cadastro timestamp, Dt_Entrada date, Dt_Inicio date, Dt_Fato date, Cod_Fase integer,
               Cod_Juizo integer, Cod_Carteira integer, Cod_Cliente integer, Cod_Acao integer, Cod_TpAssunto integer,
               Cod_Origem integer)
language sql stable as $$
    select p.Codigo_Pasta, fase.Nome, p.Identificacao, p.Nr_Processo, p.Link_NrProcesso, juizo.Nome, cliente.Nome,
           carteira.Nome, acao.Nome, assunto.Nome, p.Descricao, origem.Nome, p.Vlr_Causa, p.Dt_Cadastro, p.Dt_Entrada,
           p.Dt_Inicio, p.Dt_Fato, p.Cod_Fase, p.Cod_Juizo, p.Cod_Carteira, p.Cod_Cliente, p.Cod_Acao,
           p.Cod_TpAssunto, p.Cod_Origem
    from Db_Processo p
    left join Tb_Fase fase on fase.Cod_Fase = p.Cod_Fase
    left join Tb_Juizo juizo on juizo.Cod_Juizo = p.Cod_Juizo
    left join Db_Pessoa cliente on cliente.Cod_Pessoa = p.Cod_Cliente
    left join Tb_Carteira carteira on carteira.Cod_Carteira = p.Cod_Carteira
    left join Tb_Acao acao on acao.Cod_Acao = p.Cod_Acao
    left join Tb_TpAssunto assunto on assunto.Cod_TpAssunto = p.Cod_TpAssunto
    left join Tb_Origem origem on origem.Cod_Origem = p.Cod_Origem
    where p.Cod_Pasta = p_cod_pasta and p.Bit_Ativo
$$;

create function confere_processo() returns trigger language plpgsql as $$
declare
    v_outra text;
begin
    if new.Codigo_Pasta is distinct from old.Codigo_Pasta then
        if btrim(coalesce(new.Codigo_Pasta, '')) = '' then
            perform recusa('O código da pasta não pode ficar em branco.');
        elsif exists (select from Db_Processo where upper(Codigo_Pasta) = upper(new.Codigo_Pasta)
                                                and Cod_Pasta <> new.Cod_Pasta and Bit_Ativo) then
            perform recusa(format('Já existe outro processo com o código de pasta %s.', new.Codigo_Pasta));
        end if;
    end if;

    if lib.digits(new.Nr_Processo) not in ('', lib.digits(coalesce(old.Nr_Processo, ''))) then
        select Codigo_Pasta into v_outra from Db_Processo
        where lib.digits(Nr_Processo) = lib.digits(new.Nr_Processo) and Cod_Pasta <> new.Cod_Pasta and Bit_Ativo;
        if found then
            perform pergunta(format('Este número já pertence à pasta %s. Deseja salvar mesmo assim?', v_outra));
        end if;
    end if;
    return new;
end $$;

create trigger confere_processo before update of Codigo_Pasta, Nr_Processo on Db_Processo
for each row execute function confere_processo();

-- The counts on the badges of the modules.

create function FN_TAR_AvisoUsuario(p_cod_user integer) returns table (Total integer) language sql stable as $$
    select count(*)::integer
    from Db_Tarefa t join Db_Processo p using (Cod_Pasta)
    where t.Cod_UserResponsavel = p_cod_user and t.Cod_StatusTarefa = 1 and t.Bit_Ativo and p.Bit_Ativo
$$;
