#pragma once

#include "db/rows.h"
#include "fieldform/engine/definition.h"

/// The conventions by which the finance module reads the rows that the office database gives it: the columns of its
/// grid, the rows that describe a command's form, and the log of a command.
namespace quorvan::finance {

inline constexpr char topico[] = "Fina";
inline constexpr char modulo[] = "Fina";

/// What the details pane shows: an entry, or the receipt or batch of a group row.
enum class Modo { Nenhum, Lancamento, Recibo, Lote };

/// The table, key column and other columns of the grid that belong to a kind of record.
struct Tipo {
    QString tabela;
    QString chave;      ///< The key column in the grid.
    QString colunaTipo; ///< The record's type.
    QString nomeTipo;   ///< The type's name, for the file-type chooser.
    QString codigoDigi;
    QString assunto; ///< Of an e-mail.
    QString descricao;
};
Tipo tipoDe(Modo modo);

/// The "|"-joined keys of the rows, in their order: every column whose name holds "PK_COD_LANCAMENTO", in any case,
/// gives its value.
QString listaChaves(const db::Rows& rows, const QList<int>& selected);

/// The column that holds the FROM text of a group's detail: the group column's name with "CAPTION" as "FORM".
QString colunaDoGrupo(const QString& colunaNivel);

/// The kind of record that a group's FROM text names: "LOTE" first, then "RECIBO".
Modo modoDoGrupo(const QString& fromText);

/// Which builder the definition rows come from.
enum class Formulario {
    Acao,   ///< A command's form over the chosen entries: column 6 is a rule, or the value of a field without input.
    Edicao, ///< The edit form of one record: column 6 is a rule; a validation query there is not run.
};

/// The fields of a command's or an edit form's rows, without the items of their lists. A type word that the forms do
/// not know is a caption alone; its column, if any, still takes column 6 of an action as its value.
QList<fieldform::FieldDefinition> camposFinanceiros(const db::Rows& rows, Formulario forma);

/// The log of a command: its text, two empty lines and the signature.
QString textoDoLog(const QString& log);

} // namespace quorvan::finance
