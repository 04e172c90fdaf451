-- Beside the concluded protocols of the filed entries, one of each other state: pending at the electronic filing and
-- by post, cancelled at the court's counter.
insert into Db_Protocolo (Cod_Andamento, Dt_Protocolo, Cod_LocalProtocolo, Status_Protocolo, Dt_Cadastro,
                          Cod_UserCadastro)
select a.Cod_Andamento, a.Dt_Andamento, r.local, r.status, a.Dt_Cadastro, a.Cod_UserCadastro
from (select Cod_Andamento, Dt_Andamento, Dt_Cadastro, Cod_UserCadastro,
             row_number() over (order by Cod_Andamento) as n
      from Db_Andamento where Cod_TpAndamento = 9) a
join (values (1, 1, 'PENDENTE'), (2, 2, 'CANCELADO'), (3, 3, 'PENDENTE')) r (n, local, status) on r.n = a.n
on conflict (Cod_Andamento) do nothing;
