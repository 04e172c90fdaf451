-- Grows a demo office to :cases cases, with ten progress entries, two tasks and a financial entry for each, a deposit
-- for every five cases, and one person for every two.
-- Case 500 is the long one, with 500 entries, an assessment, and the only one of the party "Zuleica Quaresma".
-- A million cases take about three minutes on a machine of 15 cores, most of it in the entries and their indexes.

set session_replication_role = replica; -- The keys are right by construction, and checking them doubles the time.
set maintenance_work_mem = '1GB';
set max_parallel_maintenance_workers = 4;

-- The indexes that no constraint stands on are built once the rows are in, which is several times faster than keeping
-- them up to date row by row. Those of the keys stay, since the foreign keys rest on them.
create temporary table indice as
select i.indexrelid::regclass::text as nome, pg_get_indexdef(i.indexrelid) as definicao
from pg_index i
where i.indrelid in ('Db_Pessoa'::regclass, 'Db_Processo'::regclass, 'Db_Participante'::regclass,
                     'Db_Andamento'::regclass, 'Db_Tarefa'::regclass, 'Db_Deposito'::regclass,
                     'Db_Lancamento'::regclass)
  and not exists (select from pg_constraint k where k.conindid = i.indexrelid);
select 'drop index ' || nome from indice \gexec

select max(Cod_Pessoa) as pessoas from Db_Pessoa \gset
select max(Cod_Pasta) + 1 as primeiro from Db_Processo \gset

create function pg_temp.nome(n integer) returns text language sql immutable
return (array['Ana', 'Bruno', 'Cecília', 'Davi', 'Elisa', 'Fábio', 'Glória', 'Heitor', 'Inês', 'João', 'Lúcia'])[1 + n % 11]
    || ' ' || (array['Alves', 'Barros', 'Cardoso', 'Dias', 'Freitas', 'Gonçalves', 'Lima', 'Moura', 'Neves', 'Pires',
                     'Rocha', 'Santos', 'Teixeira'])[1 + n % 13]
    || ' ' || (array['Araújo', 'Borges', 'Costa', 'Duarte', 'Esteves', 'Farias', 'Gomes', 'Leal', 'Macedo', 'Nogueira',
                     'Oliveira', 'Prado', 'Queiroz', 'Ramos', 'Silva', 'Tavares', 'Vieira'])[1 + n % 17];

insert into Db_Pessoa (Cod_Pessoa, Nome, CPF, Bit_Cliente, Cod_TpPessoa, Cod_UserCadastro)
select :pessoas + n, pg_temp.nome(n), to_char(n * 7919::bigint, 'FM000"."000"."000"-"00'), n % 2 = 0, 1, 1
from generate_series(1, :cases / 2) n;

create temporary table caso as
select n as pasta, 1 + n % (:cases / 2) as autor, 1 + n * 7 % (:cases / 2) as reu, date '2018-01-01' + n % 2500 as inicio
from generate_series(:primeiro, :cases) n;

insert into Db_Processo (Cod_Pasta, Codigo_Pasta, Cod_Carteira, Cod_Fase, Identificacao, Nr_Processo, Cod_Juizo,
                         Cod_Cliente, Cod_Acao, Cod_TpAssunto, Cod_Origem, Vlr_Causa, Dt_Inicio, Dt_Entrada,
                         Cod_UserCadastro)
select pasta, to_char(pasta, 'FM"CIV-"000000'), 101, 1 + pasta % 4,
       case pasta when 500 then 'Zuleica Quaresma' else pg_temp.nome(autor) end || ' x ' || pg_temp.nome(reu),
       format('%s-%s.%s.8.26.0100', 2000000 + pasta, 10 + pasta % 89, extract(year from inicio)), 101 + pasta % 4,
       :pessoas + autor, 101 + pasta % 4, 101 + pasta % 4, 1, pasta * 7919::bigint % 50000000 / 100.0, inicio, inicio, 1
from caso;

insert into Db_Participante (Cod_Pasta, Cod_Pessoa, Cod_TpParticipante, Cod_UserCadastro)
select pasta, :pessoas + pessoa, tipo, 1 from caso, lateral (values (autor, 1), (reu, 2)) parte (pessoa, tipo);

-- A case's entries lie scattered over the table, as years of work leave them.
insert into Db_Andamento (Cod_Pasta, Cod_TpAndamento, Dt_Andamento, Descricao, Cod_UserCadastro)
select pasta, 1 + n % 15, date '2018-01-01' + n % 2500,
       'Movimento ' || n || '. ' || repeat('Intimem-se as partes para manifestação no prazo legal. ', 1 + n % 4), 7
from (select count(*)::integer from Db_Andamento) existing (entries),
     generate_series(1, 10 * :cases - entries) n,
     lateral (select case when n % (:cases / 100) = 0 and n <= 5 * :cases then 500
                          else 501 + n % (:cases - 500) end) p (pasta);

-- One task in twenty is still open, and so are all those of the cases that the benchmarks open. One concluded task in
-- seven was late.
insert into Db_Tarefa (Cod_Pasta, Cod_StatusTarefa, Cod_TpTarefa, Dt_Limite, Dt_Baixa, Cod_UserResponsavel,
                       Cod_UserSolicitacao, Descricao, Cod_UserCadastro)
select 500 + n % (:cases - 499), case when aberta then 1 when n % 7 = 0 then 5 else 4 end, 1 + n % 3, limite,
       case when not aberta then limite end, 7 + n / 20 % 4, 1, 'Providência ' || n, 1
from (select count(*)::integer from Db_Tarefa) existing (tasks),
     generate_series(0, 2 * :cases - tasks - 1) n,
     lateral (select n % 20 = 0 or n % (:cases - 499) < 600) a (aberta),
     lateral (select current_date + case when aberta then n % 97 - 7 else -(n % 2500) end) l (limite);

insert into Db_Deposito (Cod_Pasta, Cod_TpDeposito, Dt_Deposito, Vlr_Principal, Vlr_Juros, Vlr_Custas, Vlr_Honorarios,
                         Cod_Banco, Cod_UserCadastro)
select pasta, 1 + pasta % 5, date '2018-01-01' + pasta % 2500, pasta * 7919::bigint % 5000000 / 100.0,
       pasta % 997 / 10.0, pasta % 3 * 150, pasta % 4 * 500, case when pasta % 7 > 0 then pasta % 7 end, 1
from generate_series(:primeiro + 4, :cases, 5) pasta;

-- One financial entry to pay for each case, of costs and expenses; one in four is settled, one in thirty coloured.
insert into Db_Lancamento (Cod_Pasta, Dt_Lancamento, Cod_TpLancamento, Cod_Cliente, Cod_ModoFin, Cod_NaturezaLancamento,
                           Vlr_Lancamento, Cod_UserLancamento, Descricao, Dt_Baixa, Color_Font, Cod_UserCadastro)
select pasta, date '2018-01-01' + pasta % 2500, t.Cod_TpLancamento, :pessoas + autor, 1, t.Cod_NaturezaLancamento,
       pasta * 7919::bigint % 250000 / 100.0 + 10, 1,
       format('%s da pasta %s.', t.Nome, pasta), case when pasta % 4 = 0 then date '2018-01-01' + pasta % 2500 + 3 end,
       case when pasta % 30 = 0 then '#B42318' end, 1
from caso
join Tb_TpLancamento t on t.Cod_TpLancamento = 1 + pasta % 4;

select definicao from indice \gexec

-- The lawyer whom the benchmarks log on keeps the office's own accounts too, so that the walk opens the Kolm module.
insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (7, 109, true);

-- The long case's first entry was filed with a petition, so that a protocol can be made of it.
select min(Cod_Andamento) as peticao from Db_Andamento where Cod_Pasta = 500 \gset
update Tb_TpAndamento set Bit_Protocolo = true
where Cod_TpAndamento = (select Cod_TpAndamento from Db_Andamento where Cod_Andamento = :peticao);
insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Nome_Original, Caminho, Cod_UserCadastro)
values ('Db_Andamento', :peticao, 4, 'Petição.pdf', 'http://127.0.0.1/docdigitais/ARQ_PETICAO500.pdf', 1);

-- One that its card menu can give claims.
insert into Db_Avaliacao (Cod_Pasta, Dt_Avaliacao, Cod_TpAvaliacao, Descricao, Cod_UserCadastro)
select 500, date '2024-03-01', min(Cod_TpAvaliacao), 'Provisão inicial.', 1 from Tb_TpAvaliacao;

-- The grid's result is stored, so that the server's share of its fetch is as small as it can be.
create table Relatorio as
select p.Cod_Pasta as "Código", p.Codigo_Pasta as "Pasta", p.Nr_Processo as "Número",
       p.Identificacao || ' (' || p.Cod_Pasta::bigint * 7919 % 100003 || ')' as "Partes", c.Nome as "Cliente",
       c.CPF as "CPF",
       j.Nome as "Juízo", a.Nome as "Ação", s.Nome as "Assunto", f.Nome as "Fase", p.Vlr_Causa as "Valor",
       round(p.Vlr_Causa / 10, 2) as "Honorários", round(p.Vlr_Causa / 100, 2) as "Custas", p.Dt_Inicio as "Início",
       p.Dt_Inicio + 90 as "Audiência", p.Dt_Inicio + p.Cod_Pasta * interval '1 second' as "Cadastro",
       p.Cod_Pasta % 37 as "Volumes", p.Cod_Pasta % 3 = 0 as "Urgente", md5(p.Cod_Pasta::text) as "Protocolo",
       case when p.Cod_Pasta % 4 = 0 then 'Aguarda o retorno do cliente.' end as "Observação"
from Db_Processo p
left join Db_Pessoa c on c.Cod_Pessoa = p.Cod_Cliente
left join Tb_Juizo j using (Cod_Juizo)
left join Tb_Acao a using (Cod_Acao)
left join Tb_TpAssunto s using (Cod_TpAssunto)
left join Tb_Fase f using (Cod_Fase);
grant select on Relatorio to public;

-- The same rows as a report of the report module, which every user sees.
insert into Sys_ZUnt_report (cod_report, Nome, Descricao, funcao, Ordem)
values (900, 'Todos os processos', 'Os processos do escritório, com vinte colunas.', 'Relatorio', 0);

call private.advance_sequences();
vacuum (freeze, analyze);
