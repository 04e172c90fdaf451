-- The demo's court pages, which scripts/run serves on this machine.
insert into Tb_LinkTribunal (Cod_LinkTribunal, Segmento, Tribunal, Nome, Link) values
    (101, 8, 26, 'Tribunal de Justiça (demonstração)', 'http://127.0.0.1:19080/civel.html?processo={numero}'),
    (102, 5, 2, 'Tribunal Regional do Trabalho (demonstração)', 'http://127.0.0.1:19080/trabalho.html?processo={numero}');
