#pragma once

#include "db/connection.h"
#include "fieldform/engine/definition.h"
#include "fieldform/engine/taggedtext.h"
#include "shared/runner.h"

namespace quorvan::fieldform {

/// A write that waits for a save: the form's own record, or a row of one of its groups.
struct PendingStatement {
    enum class Kind { Insert, Update, Delete };

    Kind kind = Kind::Insert;
    QString table;
    QString keyColumn; ///< An insert may do without, unless it has files or its key is wanted.
    int key = 0;       ///< Of the row to update or delete.

    /// An insert omits the nulls and an update writes them. Of two values for one column the first counts.
    QList<FieldValue> values;
    QList<db::Assignment> fixed; ///< Written besides, and in place of a value for the same column.
    bool audited = false;        ///< Adds the audit columns, if the database says that the table keeps them.

    /// The columns and values to write, without the audit columns. With an owner's key above 0, an insert writes it
    /// for every "CODIGO_EXTERNO" value and an update leaves those alone. Files and groups are never among them.
    QList<db::Assignment> assignments(int ownerKey = 0) const;
};

/// Whether a value belongs in the record's additional information rather than in a column of its own.
bool isAdditional(const QString& column);

/// Takes the values whose column holds "InfoAdicional_" out of the statement's values and writes them together, as
/// the tagged text of "Info_Adicional", each under the rest of its column, its amounts in the window's own form.
void gatherAdditional(PendingStatement& statement, TaggedAmount amounts);

/// A picked file whose row has been written.
struct PendingFile {
    QString table;
    QString keyColumn;
    int key = 0;
    QString column;
    QString path;
    QString container;
};

struct [[nodiscard]] Committed {
    int key = 0;              ///< Of the row written last.
    QList<PendingFile> files; ///< For storeFiles(), once the transaction stands.
    Testemunha testemunha;    ///< The first row inserted with the audit columns, if any.
};

/// The one committer: runs the inserts and updates in order, then the deletes. Call it inside the owner's transaction:
///
///     Committed groups;
///     const Outcome saved = TExecRaisErrorQuery("Pessoa").transaction([&](db::Connection& db) {
///         groups = commitPending(db, pending, db.insert(novaPessoa(dados), "Cod_Pessoa"));
///     });
///     if (saved)
///         storeFiles(groups.files, "Pessoa");
Committed commitPending(db::Connection& db, const QList<PendingStatement>& statements, int ownerKey = 0);

/// Starts a transfer job for each file. Its column gets the address only once the blob is stored.
void storeFiles(const QList<PendingFile>& files, const QString& topic);

} // namespace quorvan::fieldform
