#pragma once

#include "db/rows.h"

#include <QTemporaryDir>

#include <atomic>
#include <stop_token>

namespace quorvan::search {

/// The part of a result that goes into a worksheet.
struct Sheet {
    QString name;
    db::Rows source;
    QList<int> rows;
    QList<int> columns;
};

/// At most 31 characters, and none that a spreadsheet refuses.
QString validSheetName(const QString& name);

/// An .xlsx file in the making. It is written beside its destination, which only commit() touches, so a cancelled or
/// failed export leaves nothing behind. Failures are std::runtime_error with a text for the user.
class DraftWorkbook {
public:
    explicit DraftWorkbook(const QString& destination);

    /// Cells keep their types, and text is never read as a formula.
    void write(const Sheet& sheet, const std::stop_token& stop, std::atomic<int>& rowsDone);
    void commit();

private:
    QString draftPath() const;

    QString m_destination;
    QTemporaryDir m_folder;
};

} // namespace quorvan::search
