#pragma once

#include "db/connection.h"
#include "finance/rules.h"
#include "shared/runner.h"

/// The SQL of the finance module: its tabs and buttons, the search of a tab, details, forms and the commands.
namespace quorvan::finance {

struct Aba {
    int codigo = 0;
    QString nome;
    QString busca; ///< What follows "from" in the select of the tab's rows.
};
QList<Aba> listaAbas(db::Connection& db);

struct Botao {
    int codigo = 0;
    QString nome;
    QString tabela; ///< That the command writes.
    QString coluna; ///< Its key column.
    QString dica;
    QString rotina; ///< The statement that confirming the command's form runs.
    QString imagem;
};
QList<Botao> listaBotoes(db::Connection& db, int codMenu);

/// "@argumento", in any case, is the search box's text with its runs of blanks made one. The text is the
/// database's own SQL, and is sent as it stands.
db::Statement buscaDaAba(const QString& busca, const QString& argumento);

/// The HTML of an entry, or of the group whose FROM text the grid gives, and the header of its printout.
db::Statement detalheDoLancamento(int codLancamento);
db::Statement detalheDoGrupo(const QString& fromText);

/// The form of a command over the chosen entries: the rows that describe its fields, or the refusal of the command.
struct CamposDoBotao {
    db::Rows linhas;
    /// The text of the refusal, when the first row says "FALHA" in column 0 and the text in column 8.
    std::optional<QString> falha;
};
CamposDoBotao camposDoBotao(db::Connection& db, int codBotao, const QString& listaPK);

/// The statement that gives the rows of a record's edit form, with "@COD_USER" and "@CODIGO_HIDE" for the record.
QString formularioDeEdicao(Modo modo);

/// The table and key column that an edit form's first row names, checked as names.
struct Alvo {
    QString tabela;
    QString coluna;
};
std::optional<Alvo> alvoDaEdicao(db::Connection& db, Modo modo, int codigo);

/// The finance module never deletes an entry: it takes it out of the module's searches.
db::Statement desativaLancamento(int codLancamento);

/// A colour as "#RRGGBB", or null for the grid's own.
db::Statement alteraCor(int codLancamento, bool fonte, const db::Value& cor);

/// What a command's procedure answered: "OKPR" in column 0 when it did its work, and the text of its log.
struct Resposta {
    bool concluida = false;
    QString log;
    bool incerta = false; ///< The commit went unanswered: the transaction is pending, and the log what it answered.
};

/// Runs the statement once, in the transaction. An error is the answer "ERRO: " + its text; after an error or an
/// answer other than "OKPR", nothing of what it wrote stands.
Resposta executaRotina(db::Connection& db, const db::Statement& rotina, TransacaoIncerta& transacao);

} // namespace quorvan::finance
