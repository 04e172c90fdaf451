#pragma once

#include "shared/requests/documents.h"

#include <QList>
#include <QString>

namespace quorvan::ui {
class CardList;
}

namespace quorvan::test {

/// Opens the model repository as a file panel does, and searches its models for that text until that many are listed.
ui::CardList* searchModels(const AbreRepositorio& pedido, const QString& texto, int listados = 1);

/// The text of a document (.docx, .doc, .odt...) as the office suite reads it, converted by the suite itself in a
/// profile of its own. Fails the test when the suite cannot read it.
QString documentText(const QString& path);

/// The texts of the cells of each table of a .docx, row by row, as python-docx reads them. Fails the test when it
/// cannot read them.
QList<QList<QStringList>> documentTables(const QString& path);

class Office;
struct ProgressTab;

} // namespace quorvan::test

namespace quorvan::ui {
class CardList;
}

namespace quorvan::test {

/// The repository of the entries chosen in the progress tab, once it lists its models.
ui::CardList* openRepository(const ProgressTab& tab, const QList<int>& entries);

/// The entry's active files, newest first.
QStringList filesOf(Office& office, int entry);

} // namespace quorvan::test
