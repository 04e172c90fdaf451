-- The robot's side of the demo: requests of cases 1 to 3 in every state, as the robot has left them.
insert into Db_Producao (Cod_RotinaProducao, Codigo_pesquisa, Cod_origem, Dt_Solicitacao, Cod_UserSolicitacao,
                         Cod_StatusProducao, Dt_Retorno, Mensagem_Retorno)
select s.cod_rotina, s.codigo_pesquisa, s.cod_origem, now()::timestamp(0) - make_interval(days => e.dias), e.usuario,
       e.status, case when e.status not in (1, 7, 8) then now()::timestamp(0) - make_interval(days => e.dias - 1) end,
       e.mensagem
from (select p.*, row_number() over (partition by p.cod_rotina order by p.numero, p.cod_origem) as ordem
      from (select 1 as pasta union all select 2 union all select 3) c
      cross join lateral producao_pedidos(c.pasta) p) s
join (values
    (1, 1, 3, 12, 7, 'Íntegra dos autos obtida no tribunal.'),
    (1, 2, 2, 1, 1, null),
    (1, 3, 4, 6, 8, 'O tribunal exige certificado digital do advogado para esta consulta.'),
    (2, 1, 1, 2, 7, null),
    (2, 2, 6, 3, 9, 'Aguardando a procuração atualizada.'),
    (3, 1, 8, 20, 1, null),
    (3, 2, 5, 4, 1, 'O portal do banco não respondeu; tente reenviar.'),
    (3, 3, 7, 9, 7, null)
) e(rotina, ordem, status, dias, usuario, mensagem) on e.rotina = s.cod_rotina and e.ordem = s.ordem;
