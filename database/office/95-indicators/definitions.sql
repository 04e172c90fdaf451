insert into Vrel.Sys_PeriodoChart (Cod_PeriodoChart, Nome, Meses) values
    (1, 'Último mês', 1),
    (2, 'Últimos 3 meses', 3),
    (3, 'Últimos 6 meses', 6),
    (4, 'Últimos 12 meses', 12),
    (5, 'Todo o período', null)
on conflict (Cod_PeriodoChart) do update set Nome = excluded.Nome, Meses = excluded.Meses;
