-- The searches behind FN_TBPRO_PesquisaTabela.
create table if not exists Sys_Pesquisa (
    Chave           citext primary key, -- "Table.Column", or a bare column, which serves every table
    Nome            text not null,
    FnPesquisa      text not null,
    FnDetalhe       text,
    FnCampos        text,
    FnStep          text,
    Tabela_Commit   text,
    Coluna_Where    text,
    Grupo           text,                         -- where the table browser lists it; null for nowhere
    Cod_RegraInsere integer references Sys_Regra, -- null: whoever may open the table browser
    Cod_RegraEdita  integer references Sys_Regra,
    Cod_RegraRemove integer references Sys_Regra
);

-- The columns of a lookup table that its search shows and its form edits.
create table if not exists Sys_PesquisaColuna (
    Chave   citext references Sys_Pesquisa on delete cascade,
    Ordem   integer,
    Coluna  text not null,
    Caption text not null,
    primary key (Chave, Ordem)
);

-- Further keys under which a search is found.
create table if not exists Sys_PesquisaSinonimo (
    Sinonimo citext primary key,
    Chave    citext not null references Sys_Pesquisa on delete cascade
);

-- The tables whose rows can move to another case.
create table if not exists Sys_MudaPasta (
    Tabela    citext primary key,
    Nome      text not null,
    Cod_Regra integer references Sys_Regra, -- needed of the user, when the caller names one
    Ajuste    text                          -- brings along or unlinks what depends on the rows $1, now in the case $2
);
