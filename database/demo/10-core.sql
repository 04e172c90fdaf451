-- Every name and number of the demo office is invented.
select :'demo_password' = '' as no_password \gset
\if :no_password
    do $$ begin raise 'QUORVAN_DEMO_PASSWORD is not set'; end $$;
\endif

update Tb_Escritorio set Nome = 'Vasconcelos & Albuquerque Advogados';

insert into Tb_Usuario (Cod_User, Login, Email, Nome, Cod_TpUsuario, Vlr_TimeSheet, Senha)
select codigo, conta || '@demo.adv.br', conta || '@demo.adv.br', nome, tipo, valor_hora, :'demo_password'
from (values
    (1, 'admin', 'Helena Vasconcelos', 1, 480),
    (6, 'estagiario', 'Tiago Nunes', 3, 90),
    (7, 'marina', 'Marina Albuquerque', 2, 420),
    (8, 'rafael', 'Rafael Siqueira', 2, 380),
    (9, 'beatriz', 'Beatriz Camargo', 2, 350),
    (10, 'otavio', 'Otávio Lins', 2, 320)
) usuario (codigo, conta, nome, tipo, valor_hora);
