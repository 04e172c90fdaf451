-- The details of a person and of a party. They use routines of later folders, hence plpgsql.

create function html_dados_pessoa(p Db_Pessoa) returns text language plpgsql stable as $$
begin
    return html_tabela(html_linha(case when length(p.CPF) > 14 then 'CNPJ' else 'CPF' end, p.CPF)
                       || html_linha('Outro nome', p.Nome_Busca)
                       || html_linha('Gênero', (select Nome from Vrel.Sys_Genero
                                                where Cod_Genero = p.Cod_Genero and Cod_Genero not in (3, 4)))
                       || html_linha('Cadastro', texto_data(p.Dt_Cadastro::date)))
        || html_info_adicional('Db_Pessoa', p.Cod_TpPessoa, p.Cod_Pessoa)
        || html_secao('Contato', html_tabela(concat(
               (select string_agg(html_linha('Endereço', concat_ws(E'\n',
                           concat_ws(', ', e.Endereco, nullif(e.Numero, ''), nullif(e.Complemento, '')),
                           nullif(concat_ws(' · ', nullif(e.Bairro, ''), m.Nome || '/' || m.UF, nullif(e.CEP, '')), ''))),
                           '' order by e.Cod_PessoaEndereco)
                from Db_PessoaEndereco e left join Tb_Municipio m using (Cod_Municipio)
                where e.Cod_Pessoa = p.Cod_Pessoa and e.Bit_Ativo),
               (select string_agg(html_linha('Telefone', concat_ws(' · ', Telefone, nullif(Observacao, ''))),
                                  '' order by Cod_PessoaTelefone)
                from Db_PessoaTelefone where Cod_Pessoa = p.Cod_Pessoa and Bit_Ativo),
               (select string_agg(html_linha('E-mail', Email), '' order by Cod_PessoaEmail)
                from Db_PessoaEmail where Cod_Pessoa = p.Cod_Pessoa and Bit_Ativo))));
end $$;

-- The newest twenty, each linked to the person's card in that case.
create function html_processos_da_pessoa(p_cod_pessoa integer, p_exceto integer) returns text
language plpgsql stable as $$
begin
    return html_tabela((
        select string_agg(html_linha_html(
                   c.Codigo_Pasta,
                   html_link(coalesce(c.Identificacao, c.Nr_Processo, 'Abrir'),
                             link_processo(c.Cod_Pasta, 'PnlProcParticipante', c.Cod_Participante))
                   || html_nota(c.Nome)), '' order by c.Cod_Pasta desc)
        from (select p.Cod_Pasta, p.Codigo_Pasta, p.Identificacao, p.Nr_Processo, parte.Cod_Participante, t.Nome
              from Db_Participante parte
              join Db_Processo p using (Cod_Pasta)
              join Tb_TpParticipante t using (Cod_TpParticipante)
              where parte.Cod_Pessoa = p_cod_pessoa and p.Cod_Pasta <> p_exceto and parte.Bit_Ativo and p.Bit_Ativo
              order by p.Cod_Pasta desc limit 20) c));
end $$;

create function FN_PESS_DadosCompleto(p_cod_pessoa integer, p_cod_user integer)
returns table (Html text, QueryHeadPrint text) language plpgsql stable as $$
begin
    return query
    select html_titulo(p.Nome, 'Pessoa ' || lower(t.Nome)) || html_dados_pessoa(p)
               || html_secao('Processos', html_processos_da_pessoa(p.Cod_Pessoa, 0)),
           'select html_titulo(Nome, ''Cadastro de pessoa'') from Tb_Escritorio'
    from Db_Pessoa p left join Vrel.Sys_TpPessoa t using (Cod_TpPessoa)
    where p.Cod_Pessoa = p_cod_pessoa;
end $$;

create function FN_PROC_DadosParticipante(p_cod_participante integer, p_cod_user integer)
returns table (Html text, QueryHeadPrint text) language plpgsql stable as $$
begin
    return query
    select html_titulo(p.Nome, t.Nome) || html_dados_pessoa(p)
               || html_secao('Outros processos', html_processos_da_pessoa(p.Cod_Pessoa, parte.Cod_Pasta)),
           consulta_cabecalho_processo(parte.Cod_Pasta)
    from Db_Participante parte
    join Db_Pessoa p on p.Cod_Pessoa = parte.Cod_Pessoa
    join Tb_TpParticipante t using (Cod_TpParticipante)
    where parte.Cod_Participante = p_cod_participante;
end $$;
