#pragma once

#include "db/value.h"

#include <QMap>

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

/// The first sheet as the office suite shows it, converted by the suite itself in a profile of its own: each cell's
/// text in its number format, a formula's cell as its formula ("=C10*2"). Fails the test when the suite cannot read
/// the file.
QList<QStringList> readWorkbookBySuite(const QString& path);

/// One cell of the first sheet as openpyxl reads it.
struct ReadCell {
    QString type;         ///< Python's name of the value's type: "str", "int", "float", "bool", "datetime", "time"...
    QString value;        ///< Its str(); a datetime as "2024-01-05 14:30:00".
    QString numberFormat; ///< As the workbook states it.
    QString link;         ///< The hyperlink's target; empty without one.
};

/// The cells of the first sheet that hold a value or a link, by address ("C5"), and its merged ranges ("D5:E5") under
/// the key "merged". Fails the test when openpyxl cannot read the file.
QMap<QString, ReadCell> readWorkbookCells(const QString& path);

} // namespace quorvan::test
