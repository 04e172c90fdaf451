#pragma once

// What every search is made of, be it a quick search or a window: a source of rows, the values of the form that asks,
// and the row that the user chooses.

#include "db/rows.h"
#include "db/statement.h"

#include <QObject>
#include <QPointer>

namespace quorvan::search {

/// Where the rows come from. They carry the text "UtilizarBusca" and the key "Codigo_Hide".
struct Fonte {
    QString chave;                 ///< Of a search definition; when empty, `sql` runs.
    QString sql;                   ///< With placeholders; "@ARGUMENTO" is the typed text.
    QList<db::Assignment> valores; ///< Further placeholders, named without their "@".

    bool curingas = false;   ///< A quick search sends the typed text between two "%". Windows never do.
    bool porPosicao = false; ///< The key is the first column and the text the second, whatever their names.
};

/// The search that the database defines for "Table.Column" or for a bare column.
Fonte BuscaRapida(const QString& chave);

/// The searches by table function, each with the arguments named.
Fonte pesquisaRapida(const QString& funcao);                                ///< case, text
Fonte pesquisaRapidaSemPasta(const QString& funcao);                        ///< text
Fonte pesquisaRapidaDaCarteira(const QString& funcao);                      ///< portfolio, text
Fonte pesquisaRapidaDoUsuario(const QString& funcao);                       ///< user, text
Fonte pesquisaRapidaPastaUserArgumento(const QString& funcao);              ///< case, user, text
Fonte pesquisaRapidaTPTarefa(const QString& funcao, QDate dataUsuario);     ///< case, user, text, date
Fonte pesquisaRapidaCarteira(const QString& funcao, const QString& tabela); ///< portfolio, case, table, text

/// The sources that several windows share.
Fonte fases();
Fonte pessoas(); ///< Active people by name, CPF or CNPJ.
Fonte usuarios();

/// A field of the asking form, which a statement may read as "@COLUMN_" and its name.
struct Coluna {
    QString nome;
    db::Value valor;
    QString seFaltar;           ///< Refuses the search while the value is null; empty when null will do.
    QPointer<QObject> controle; ///< Takes the focus after that refusal, and the searching field is emptied.
    QString mostrado;           ///< What a list shows, which some searches read in place of its key.

    /// A field of a database-defined form, with the usual refusal.
    static Coluna exigida(const QString& nome, db::Value valor, const QString& caption, QObject* controle);
};

/// What the asking form holds at the moment of the search.
struct Contexto {
    /// Which missing column refuses a search.
    enum class Exigencia {
        Citadas,         ///< The first whose placeholder the statement has.
        PrimeiraPalavra, ///< Only the first whose name the statement has anywhere, if it reads any column at all.
    };

    int codPasta = 0;    ///< "@COD_PASTA": 0 stays 0, a negative key is null.
    int codCarteira = 0; ///< "@COD_CARTEIRA", and "@COLUMN_Cod_Carteira" unless a column gives it; 0 is null.
    int codAtual = 0;    ///< "@COD_ATUAL" and "@CODIGO_HIDE"; 0 is null, but see novoEmZero.
    /// "@COD_ATUAL" sends 0 as 0, for a new record that its form counts as the record 0; a negative key is null.
    bool novoEmZero = false;
    int codModulo = 0;
    int codCampo = 0;   ///< The field's definition, for a field of the dynamic form.
    bool filtro = true; ///< "@bit_filtro": false where a table is kept rather than chosen from.

    QList<Coluna> colunas; ///< In the form's order.
    Exigencia exigencia = Exigencia::Citadas;
    QString topico = "Aviso"; ///< Of the refusal.
};

struct Escolha {
    int codigo = 0;
    QString texto;
    std::optional<db::Row> linha; ///< The whole row, when the choice came from a search.
};

} // namespace quorvan::search
