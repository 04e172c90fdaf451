#pragma once

#include "db/connection.h"
#include "shared/runner.h"

#include <QHash>

namespace quorvan {

class LoadedRecord;

/// Names one stored row.
struct RecordKey {
    QString table;
    QString keyColumn;
    int key = 0;

    explicit operator bool() const { return key != 0 && !table.isEmpty(); }
};

/// Thrown inside a save's transaction, which it rolls back, when another workstation has changed a column that the
/// save would write. It is no std::exception, so the runner lets it through without a message.
struct ChangedElsewhere {
    QStringList columns;              ///< As the save names them, in its order.
    QHash<QString, db::Value> values; ///< What they hold now, by the lower-cased name.
    LoadedRecord* record = nullptr;   ///< Whose check() saw it, which accept()s it after "Gravar assim mesmo".
    QString row; ///< Which of several rows of a save it is, as the user knows it; empty for the editor's record.
};

/// A stored record as its editor showed it, by which a save tells another workstation's change from its own, so that
/// nothing is overwritten without the user's word:
///
///     loader:       lido = LoadedRecord::read(db, key); ...then the editor's own reading
///     transaction:  lido.check(db, columns); update ...; lido.wrote(db, key, columns);
///                   catch (const ChangedElsewhere& changed): LoadedRecord::ask(), then reload or accept()
///     after it:     lido.settle(outcome);
class LoadedRecord {
public:
    enum class Choice { Reload, Overwrite, Cancel };

    /// The whole row, or nothing for a row that is gone. On the loader's worker, before the editor's own reading, so
    /// that a change which falls between the two counts as a change and is never missed.
    static LoadedRecord read(db::Connection& db, const RecordKey& key);

    /// Inside the save's transaction and before its update: reads the columns again, locked until the transaction
    /// ends, and throws ChangedElsewhere when one of them holds what the editor was not shown.
    void check(db::Connection& db, const QStringList& columns);

    /// After the save's insert or update, in its transaction: what the columns hold now, which is what the editor
    /// shows once the transaction stands.
    void wrote(db::Connection& db, const RecordKey& key, const QStringList& columns);

    /// After the transaction. Should its commit have gone unanswered, either state may stand, and neither is taken
    /// for another workstation's.
    void settle(const Outcome& outcome);

    /// After "Gravar assim mesmo": what the other workstation stored counts as shown.
    void accept(const ChangedElsewhere& changed);

    /// Tells the user which fields another workstation changed, by their captions, and asks what to do. Without
    /// `reloadable` the choice is to write anyway or not.
    static Choice ask(const QString& topic, const QStringList& captions, bool reloadable = true);

    /// The captions of the changed columns, once each, from the editor's captions by column (in any case); a column
    /// without one is named as it is.
    static QStringList captions(const ChangedElsewhere& changed, const QHash<QString, QString>& byColumn);

private:
    RecordKey m_key;
    QHash<QString, QList<db::Value>> m_shown; ///< By lower-cased column: the values that are no change.
    QHash<QString, db::Value> m_written;      ///< By the transaction that is running.
};

} // namespace quorvan
