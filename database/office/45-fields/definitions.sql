-- The plain lookup tables get their forms from define_tabela. Users and their rights need more, and a right of their
-- own: whoever edits them can give themselves every other.
insert into Sys_Regra (Cod_Regra, Nome) values (900, 'manter usuários e permissões')
on conflict (Cod_Regra) do update set Nome = excluded.Nome;
-- Only when missing: an insert that a conflict refuses would still take a key, at every upgrade.
insert into Tb_Permissao (Cod_TpUsuario, Cod_Regra, Bit_Permitido)
select t.Cod_TpUsuario, 900, false from Tb_TpUsuario t
where t.Cod_TpUsuario = 2
  and not exists (select from Tb_Permissao p
                  where p.Cod_TpUsuario = t.Cod_TpUsuario and p.Cod_Regra = 900 and p.Cod_Item is null
                    and p.Cod_User is null);

call define_formulario(1, 'Tb_Usuario');
call define_campo(1, 1, 'STRING', 'Nome', 'Nome', true, 120);
call define_campo(1, 1, 'COMBOBOX', 'Tipo de usuário', 'Cod_TpUsuario', true,
    p_consulta => 'select 0, Cod_TpUsuario, Nome from Tb_TpUsuario where Bit_Ativo order by lib.fold(Nome)');
call define_campo(1, 2, 'STRING', 'Login', 'Login', p_tamanho => 120, p_dica => 'Com o domínio do escritório.',
    p_validacao => $$
        select motivo is null, motivo
        from (select case when coalesce(@VALOR_CAMPO::text, '') !~ '^[^@\s]+@[^@\s]+$'
                          then 'Informe o login na forma nome@dominio.'
                          when exists (select from Tb_Usuario where Login = lib.key(@VALOR_CAMPO)
                                                                and Cod_User is distinct from @COD_ATUAL::integer)
                          then 'Já existe um usuário com este login.' end) v (motivo)$$);
call define_campo(1, 2, 'SENHA', 'Senha', 'Senha', p_dica => 'Deixe em branco para manter a senha atual.',
    p_validacao => $$select @VALOR_CAMPO::text is not null or @COD_ATUAL::integer is not null, 'Informe o campo Senha.'$$);
call define_campo(1, 3, 'STRING', 'E-mail', 'Email', p_tamanho => 120);
call define_campo(1, 3, 'MONEY', 'Valor da hora', 'Vlr_TimeSheet');
call define_campo(1, 4, 'STRING', 'Mensagem ao entrar', 'Mensagem', p_tamanho => 500);
call define_campo(1, 5, 'CHECKBOX', 'Bloqueado', 'Bit_Bloqueado', p_validacao => $$
    select @VALOR_CAMPO::boolean is not true or @COD_ATUAL::integer is distinct from @COD_USER::integer,
           'Não é possível bloquear o próprio usuário.'$$);
call define_campo(1, 5, 'CHECKBOX', 'Liberar o login retido por senhas incorretas', 'Bit_LiberaLogin');

call define_pesquisa('Tb_Usuario', 'Usuário', $$
    select u.Nome as "Nome", u.Login::text as "Login", t.Nome as "Tipo", u.Bit_Bloqueado as "Bloqueado",
           u.Dt_UltimoAcesso as "Último acesso", login_retido_ate(u.Cod_User) as "Retido até",
           u.Nome as UtilizarBusca, u.Cod_User as Codigo_Hide
    from Tb_Usuario u join Tb_TpUsuario t using (Cod_TpUsuario)
    where u.Bit_Ativo and lib.contains(u.Nome || ' ' || u.Login, @ARGUMENTO)
    order by lib.fold(u.Nome), u.Cod_User$$, $$
    select html_titulo(u.Nome, t.Nome)
        || html_tabela(html_linha('Login', u.Login) || html_linha('E-mail', u.Email)
                       || html_linha('Valor da hora', texto_moeda(u.Vlr_TimeSheet))
                       || html_linha('Mensagem', u.Mensagem)
                       || html_linha('Login retido até', texto_data_hora(login_retido_ate(u.Cod_User))))
    from Tb_Usuario u join Tb_TpUsuario t using (Cod_TpUsuario) where u.Cod_User = @CODIGO_HIDE$$,
    p_campos => sql_do_formulario(1), p_tabela => 'Tb_Usuario', p_coluna => 'Cod_User', p_grupo => 'Usuários',
    p_insere => 900, p_edita => 900, p_remove => 900);

call define_formulario(2, 'Tb_TpUsuario');
call define_campo(2, 1, 'STRING', 'Nome', 'Nome', true, 120);
call define_campo(2, 2, 'CHECKBOX', 'Permite tudo o que nenhuma permissão nega', 'Bit_PermitePadrao');

call define_pesquisa('Tb_TpUsuario', 'Tipo de usuário', $$
    select Nome as "Nome", Bit_PermitePadrao as "Permite por padrão", Nome as UtilizarBusca, Cod_TpUsuario as Codigo_Hide
    from Tb_TpUsuario where Bit_Ativo and lib.contains(Nome, @ARGUMENTO) order by lib.fold(Nome)$$,
    p_campos => sql_do_formulario(2), p_tabela => 'Tb_TpUsuario', p_coluna => 'Cod_TpUsuario', p_grupo => 'Usuários',
    p_insere => 900, p_edita => 900, p_remove => 900);

call define_formulario(3, 'Tb_Permissao');
call define_campo(3, 1, 'COMBO_SQL', 'Tipo de usuário', 'Cod_TpUsuario',
    p_consulta => $$select * from itens_da_lista('Tb_TpUsuario', @ARGUMENTO, null)$$,
    p_validacao => $$select num_nonnulls(@VALOR_CAMPO::integer, @COLUMN_COD_USER::integer) = 1,
                            'Informe o tipo de usuário ou o usuário, e apenas um deles.'$$);
call define_campo(3, 1, 'COMBO_SQL', 'Usuário', 'Cod_User',
    p_consulta => $$select * from itens_da_lista('Tb_Usuario', @ARGUMENTO, null)$$);
call define_campo(3, 2, 'COMBO_SQL', 'Ação', 'Cod_Regra', true,
    p_consulta => $$select * from itens_da_lista('Sys_Regra', @ARGUMENTO, null)$$);
call define_campo(3, 3, 'COMBO_SQL', 'Módulo ou aba', 'Cod_Item', p_dica => 'Em branco vale para todos.',
    p_consulta => $$select Cod_Item as Codigo_Hide, Nome as UtilizarBusca from Sys_RegraItem
                    where Cod_Regra = @COLUMN_COD_REGRA and lib.contains(Nome, @ARGUMENTO) order by Cod_Item$$,
    p_texto => $$select Nome from Sys_RegraItem
                 where (Cod_Regra, Cod_Item) = (($1 ->> 'cod_regra')::integer, ($1 ->> 'cod_item')::integer)$$);
call define_campo(3, 3, 'COMBOBOX', 'Decisão', 'Bit_Permitido', true, p_padrao => 'true',
    p_consulta => sql_de_itens('true=Permitir', 'false=Negar'));

call define_pesquisa('Tb_Permissao', 'Permissão', $$
    select quem as "Para", acao as "Ação", p.Bit_Permitido as "Permitido", acao as UtilizarBusca,
           p.Cod_Permissao as Codigo_Hide
    from Tb_Permissao p
    join Sys_Regra r using (Cod_Regra)
    left join Sys_RegraItem i using (Cod_Regra, Cod_Item)
    left join Tb_TpUsuario t on t.Cod_TpUsuario = p.Cod_TpUsuario
    left join Tb_Usuario u on u.Cod_User = p.Cod_User,
         coalesce(t.Nome, u.Nome) quem, concat_ws(' ', r.Nome, i.Nome) acao
    where lib.contains(quem || ' ' || acao, @ARGUMENTO)
    order by lib.fold(quem), lib.fold(acao)$$,
    p_campos => sql_do_formulario(3), p_tabela => 'Tb_Permissao', p_coluna => 'Cod_Permissao', p_grupo => 'Usuários',
    p_insere => 900, p_edita => 900, p_remove => 900);
