#pragma once

#include "db/value.h"

namespace quorvan::test {

/// The first sheet of an .xlsx file, as a spreadsheet would see it.
struct Workbook {
    QString sheetName;

    /// The captions come first. A number is a Decimal, a date, time or both according to its format; a blank is null.
    QList<QList<db::Value>> rows;
};

/// Fails the test when the file cannot be read or holds a formula.
Workbook readWorkbook(const QString& path);

/// The texts of the first sheet as a reader that this project did not write sees them, with the escapes of unusual
/// characters read as a spreadsheet reads them. Fails the test when it cannot read the file.
QList<QStringList> readWorkbookTexts(const QString& path);

} // namespace quorvan::test
