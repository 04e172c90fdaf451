-- The user's colleagues and the people of the case; without a case, every person who has an address.
create function FN_SYS_ContatosMailList(p_user integer, p_pasta integer)
returns table (Tipo text, Nome text, Email text) language sql stable as $$
    with papeis (pessoa, papel) as (
        select Cod_Cliente, 'Cliente' from Db_Processo where Cod_Pasta = p_pasta
        union
        select p.Cod_Pessoa, t.Nome
        from Db_Participante p join Tb_TpParticipante t on t.Cod_TpParticipante = p.Cod_TpParticipante
        where p.Cod_Pasta = p_pasta and p.Bit_Ativo
        union
        select Cod_Pessoa, case when Bit_Cliente then 'Cliente' else 'Pessoa' end
        from Db_Pessoa where coalesce(p_pasta, 0) = 0
    )
    select string_agg(distinct r.papel, ', '), p.Nome, btrim(e.Email)
    from papeis r
    join Db_Pessoa p on p.Cod_Pessoa = r.pessoa and p.Bit_Ativo
    join Db_PessoaEmail e on e.Cod_Pessoa = p.Cod_Pessoa and e.Bit_Ativo and btrim(e.Email) <> ''
    group by p.Cod_Pessoa, btrim(e.Email)
    union all
    select 'Usuário', u.Nome, btrim(u.Email)
    from Tb_Usuario u
    where u.Bit_Ativo and u.Cod_User <> p_user and btrim(u.Email) <> ''
$$;

create function Fn_sys_ArquivoEmail(p_user integer, p_tabela text, p_codigo integer)
returns table (Cod_Arquivo integer, Caminho text, Nome text) language sql stable as $$
    select a.Cod_Arquivo, a.Caminho, a.Nome
    from FN_ARQ_Pesquisa_Arquivo(p_user, p_tabela, p_codigo) a
    where a.Bit_Ativo and a.Caminho <> ''
$$;
