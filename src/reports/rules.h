#pragma once

#include "db/rows.h"
#include "files/repository.h"

#include <QStringList>

/// The conventions by which a report's own result names the record behind each row, and the comparison of a pasted
/// list with a column of that result.
namespace quorvan::reports {

inline constexpr char topico[] = "ZUNT";
inline constexpr char modulo[] = "ZUnt";

/// The record behind a row, by the hidden columns of the report. Key 0 when the row names none.
struct OrigemDaLinha {
    files::Origem origem;
    bool temArquivos = false; ///< Bit_Arquivo_hide: the record carries files, so the panel is shown.
    QString codigoDigi;
    int codPasta = 0;

    bool operator==(const OrigemDaLinha&) const = default;
};

/// Missing columns, and values that are no number or no bit, give the empty parts.
OrigemDaLinha origemDaLinha(const db::Row& row);

/// Every "@" that the detail text may name: the columns whose name holds "PK_C", with the row's values as text.
QList<std::pair<QString, db::Value>> chavesDaLinha(const db::Row& row);

/// The records of several rows, for a command that takes one table: refused when the rows name more than one.
struct Registros {
    QString tabela;
    QList<int> codigos;
};
std::optional<Registros> registrosDe(const QList<db::Row>& rows);

/// The sheet of an export: the report's name cut to 31 characters, then without "/" and "-".
QString nomeDaPlanilha(const QString& relatorio);

/// The values of a pasted text, one a line, blanks collapsed; empty lines are dropped and duplicates kept.
QStringList valoresColados(const QString& texto, bool ignoraPrimeira);

/// Whether some text of the column begins with each value, case ignored.
QList<bool> existem(const QStringList& valores, const QStringList& coluna);

} // namespace quorvan::reports
