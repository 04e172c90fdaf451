-- The postal codes, alike in the directory and in every office. "scripts/database cep" loads them.
create table if not exists Sys_Cep (
    Cep           text primary key check (Cep ~ '^[0-9]{8}$'),
    Endereco      text not null,
    Bairro        text not null,
    Cod_Municipio integer not null references Tb_Municipio
);
create index if not exists Sys_Cep_Municipio on Sys_Cep (Cod_Municipio);
