\include common/cep-routines.sql

-- It also finds its own text, "Santos - SP". Names that begin with the argument come first.
create function FN_SYS_Pesquisa_Municipio(p_argumento text) returns table (UtilizarBusca text, Codigo_Hide integer)
language sql stable security definer set search_path = public, pg_temp as $$
    select Nome || ' - ' || UF, Cod_Municipio
    from Tb_Municipio
    where lib.contains(Nome || ' - ' || UF, p_argumento)
    order by not starts_with(lib.fold(Nome), lib.fold(p_argumento)), Nome, UF
    limit 200
$$;
