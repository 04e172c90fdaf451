#pragma once

#include "db/connection.h"
#include "fieldform/engine/definition.h"

#include <QColor>
#include <QDate>

namespace quorvan::fieldform {
class FieldPanel;
}

/// The SQL and the rules of the batch routines: procedures that the database defines, run once for each selected row
/// of a grid with the parameters that the user gives in a form that the database describes.
namespace quorvan::reports {

/// Which grid the routines take their rows from.
enum class ModoRotina {
    Zunt, ///< The report module's result.
    Kolm, ///< The finance grid of the Kolm module.
};

/// "ZUNT" or "KOLM", as the messages and the questions at the end name the mode.
QString palavraDoModo(ModoRotina modo);

/// "Modo ZUNT" or "Modo KOLM", the caption of the routines' warnings.
QString topicoDoModo(ModoRotina modo);

struct Rotina {
    int codigo = 0;
    QColor cor;
    QString nome;
    QString descricao;
    QString fnCampos;     ///< Gives the rows of the parameter form.
    QString procedimento; ///< Runs once for each row.
};

/// The routines of a report (Zunt) or of a menu tab (Kolm) that match the text as it was typed.
QList<Rotina> listaRotinas(db::Connection& db, ModoRotina modo, const QString& busca, int codigo);

/// What the parameter form is built from, and what it offers besides its fields.
struct Parametros {
    QList<fieldform::FieldDefinition> campos;
    bool arquivos = false;  ///< The routine takes files, which it attaches to the record of each row.
    QString tabelaArquivos; ///< Whose document types the files are offered.
};

/// The field query of the routine. Zunt binds "@Cod_User" and "@COD_ROTINA"; Kolm binds "@Cod_User",
/// "@Cod_ContaFinGrid" and the focused row's columns as "@COLUMN_" (all null for a group row).
db::Statement camposDaRotina(ModoRotina modo, const Rotina& rotina, const std::optional<db::Row>& focada);

/// Reads the rows of a field query, as they come, and loads the items of the lists. Throws db::Error when a column is
/// missing.
Parametros leParametros(db::Connection& db, const db::Rows& rows);

/// The value of each parameter, by its name without the "@", as the procedure takes it: a box gives "1" or "0", or
/// "TRUE" or "FALSE" where a validation reads it; a lookup gives its key, or its text when it is captioned "CEP";
/// a list gives its key; a text that reads "null" is null.
QList<db::Assignment> valoresDaRotina(const fieldform::FieldPanel& campos);

/// The procedure for one row. The first "@COD_USER" is the user; the others are left as they stand. Each column of the
/// row whose name holds "PK_C" is a placeholder. In Kolm mode, so are "@cod_RoteiroKolm", "@Cod_ContaFinGrid" and
/// every column as "@COLUMN_", taken from the row that the grid focused as the run began, the same for every row; with
/// a group row focused (none given), every "@COLUMN_" is null and the other two are the row's own. Values that the form
/// gave take precedence over the row's.
db::Statement procedimentoDaLinha(ModoRotina modo, const QString& procedimento, const QList<db::Assignment>& valores,
                                  const db::Row& linha, const std::optional<db::Row>& focada);

/// The first row that a procedure answers.
struct Resposta {
    bool feita = false; ///< "OKPR", in any case.
    QString mensagem;
    int codigo = 0; ///< Of the record that the row's files go to.
    QString tabela;
};

/// Throws db::Error when the answer has no row or lacks its status and message.
Resposta respostaDe(const db::Rows& rows);

/// A further record that points at a file already stored. It has type 0: only the file's address is kept for the later
/// rows, which the database stores as no type chosen.
db::Statement vinculoDeArquivo(ModoRotina modo, const Resposta& resposta, const QString& caminho);

/// The path of the run's log in the temporary folder: one for each day of the year, rewritten by a later run.
QString caminhoDoLog(ModoRotina modo, QDate dia);

/// The lines, two empty ones and the footer, with CR LF between them.
QString textoDoLog(const QStringList& linhas);

/// Writes today's log of the run and gives its path; when it cannot, it shows the lines instead.
std::optional<QString> gravaLog(ModoRotina modo, const QStringList& linhas);

} // namespace quorvan::reports
