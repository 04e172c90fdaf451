#pragma once

#include <QStringList>

/// Office files for the tests of document models, written without the program's own office code.
namespace quorvan::test {

/// A minimal .docx with one paragraph for each text. A "¦" in a text splits it into runs there, as an editor does when
/// a word's formatting changes in its middle.
void writeDocx(const QString& path, const QStringList& paragraphs);

/// A minimal .xlsx whose first sheet, "Planilha1", holds these texts from A1 on, as shared strings.
void writeXlsx(const QString& path, const QList<QStringList>& rows);

} // namespace quorvan::test
