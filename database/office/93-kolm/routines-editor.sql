-- The form of a script's own record: caption, hint, column, type, length, the statement of a list or lookup, the rule,
-- current value, current key, line and an extra value. A list's current value is its key. Without
-- a script the fields are empty; a script's values fill them for its edit, and for a new script made from it.
create function FN_KOLM_CampoRoteiro(p_cod_user integer, p_cod_roteiro integer)
returns table (Legenda text, Dica text, Coluna text, Tipo text, Tamanho integer, Consulta text, Regra text,
               Valor text, Chave integer, Linha integer, Extra text)
language sql stable as $$
    with r as (select r.*, u.Nome Aprovador
               from (select) nenhum
               left join Tb_RoteiroKolm r on r.Cod_RoteiroKolm = p_cod_roteiro
               left join Tb_Usuario u on u.Cod_User = r.Cod_UserAprovador)
    select c.* from r, lateral (values
        ('Nome', 'Como o roteiro aparece na escolha do lançamento', 'Nm_RoteiroKolm', 'STRING', 80, null::text,
         'NOT NULL', r.Nm_RoteiroKolm, null::integer, 2, null::text),
        ('Tipo', 'Se os lançamentos são contas a pagar ou a receber', 'Tipo', 'COMBOBOX', null,
         $q$select 0, t.Chave, t.Texto from (values ('PAGAR', 'A pagar'), ('RECEBER', 'A receber')) t(Chave, Texto)$q$,
         'NOT NULL', coalesce(r.Tipo, 'PAGAR'), null, 2, null),
        ('Aprovador', 'Quem aprova cada novo lançamento; em branco, ninguém', 'Cod_UserAprovador', 'COMBO_SQL', null,
         $q$select u.Nome as UTILIZARBUSCA, u.Cod_User as CODIGO_HIDE from Tb_Usuario u
            where u.Bit_Ativo and lib.fold(u.Nome) like '%' || lib.fold(@ARGUMENTO::text) || '%'
            order by u.Nome limit 50$q$,
         null, r.Aprovador, r.Cod_UserAprovador, 3, null),
        ('Descrição', null, 'Descricao', 'MEMO', 500, null, null, r.Descricao, null, 4, null)) c
$$;
