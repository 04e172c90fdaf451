-- The parties of a case.

-- In the order of the case's summary: plaintiffs and defendants first.
create function FN_PROC_GridParticipante(p_cod_pasta integer)
returns table (Cod_Participante integer, Cod_Pessoa integer, Cod_TpParticipante integer, TpParticipante text,
               Pessoa text, CPF text, Cod_TpPessoa integer, Codigo_Digi text, Bit_Unico boolean)
language sql stable as $$
    select parte.Cod_Participante, p.Cod_Pessoa, t.Cod_TpParticipante, t.Nome, p.Nome, p.CPF, p.Cod_TpPessoa,
           p.Codigo_Digi, t.Bit_Unico and t.Bit_Ativo
    from Db_Participante parte
    join Db_Pessoa p using (Cod_Pessoa)
    join Tb_TpParticipante t using (Cod_TpParticipante)
    where parte.Cod_Pasta = p_cod_pasta and parte.Bit_Ativo
    order by t.Cod_TpParticipante % 100, parte.Cod_Participante
$$;

-- Each name once: a portfolio's own role stands in for the general one of that name.
create function Fn_PROC_Pesquisa_TpParticipante(p_cod_user integer, p_cod_carteira integer)
returns table (Nome text, Cod_TpParticipante integer, Bit_Unico boolean) language sql stable as $$
    select distinct on (lib.fold(t.Nome)) t.Nome, t.Cod_TpParticipante, t.Bit_Unico
    from Tb_TpParticipante t
    where t.Bit_Ativo and serve_carteira(t.Cod_Carteira, p_cod_carteira)
    order by lib.fold(t.Nome), t.Cod_Carteira nulls last, t.Cod_TpParticipante
$$;
