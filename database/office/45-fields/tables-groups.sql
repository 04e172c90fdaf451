-- Record groups. A group has the number of the form that edits one of its rows.
create table if not exists Sys_Grupo (
    Cod_Formulario  integer primary key references Sys_Formulario deferrable initially deferred,
    Tipo            text not null check (Tipo in ('SUBFORM', 'FORMSELECIONA', 'FORMSTEP')),
    Caption         text not null,
    Dica            text,
    Linhas          text not null,                -- the grid's query, with @COD_ATUAL
    Tabela_Dona     citext,                       -- the table whose editor shows it; null when a field does
    Cod_RegraInsere integer references Sys_Regra, -- null: whoever may open the owner's editor
    Cod_RegraEdita  integer references Sys_Regra,
    Cod_RegraRemove integer references Sys_Regra
);
