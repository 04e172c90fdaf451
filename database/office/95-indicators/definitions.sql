insert into Vrel.Sys_PeriodoChart (Cod_PeriodoChart, Nome, Meses) values
    (1, 'Último ano', 12),
    (2, 'Últimos 3 anos', 36),
    (3, 'Últimos 5 anos', 60),
    (4, 'Todo o período', null)
on conflict (Cod_PeriodoChart) do update set Nome = excluded.Nome, Meses = excluded.Meses;
