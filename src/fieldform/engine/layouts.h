#pragma once

#include "db/connection.h"
#include "fieldform/engine/definition.h"
#include "fieldform/engine/values.h"

/// The adapters from the row layouts that the database sends, and the pieces from which another is made.
/// docs/database/fields.md lists the columns. All of this may run on a worker.
namespace quorvan::fieldform {

enum class RowLayout {
    SinglePage,
    Step,    ///< Of wizards. "FORMSELECIONA" rows come out hidden, and "FORMEND" rows not at all.
    SubForm, ///< Of the forms of groups. "FORMSELECIONA" rows come out hidden.
};

/// A host's own way from rows to fields. It runs on a worker, so it captures values only.
using Adapter = std::function<QList<FieldDefinition>(db::Connection&, const db::Rows&)>;

/// Whose form the rows describe. The forms of a group's rows read a wizard's box by its word, not by "1" alone, and
/// find a list's item by its text; the complement of chosen records reads a box so too, but finds an item by its key.
enum class Reader { Record, GroupRow, Complement };

/// Throws db::Error when a column is missing. Combo boxes have no items yet.
QList<FieldDefinition> readDefinitions(const db::Rows& rows, RowLayout layout, Reader reader = Reader::Record);

/// How a combo box finds the item of its value. Either way the value stays as it stood, so that a box left alone
/// writes back what its row gave.
enum class ItemMatch {
    Key,  ///< The item of that key, in any case; else the item of that text.
    Text, ///< The item of that text; else the item of that key. The forms of groups, but for the complement form.
};

/// readDefinitions() and loadItems().
QList<FieldDefinition> loadDefinitions(db::Connection& db, const db::Rows& rows, RowLayout layout,
                                       Reader reader = Reader::Record,
                                       db::Connection::Caller caller = __builtin_FILE());

/// Runs the query of each combo box, whose rows hold the key in that column and the text in the next, and finds the
/// item of its value. The caller is whom the test build's watch of the main thread names.
void loadItems(db::Connection& db, QList<FieldDefinition>& fields, int keyColumn = 1, ItemMatch match = ItemMatch::Key,
               db::Connection::Caller caller = __builtin_FILE());

/// Sets the value and text of a field, whose type and visibility are set, from the cells of its current value and key.
/// `truth` tells what ticks a check box.
void setCurrent(FieldDefinition& field, const db::Value& value, const db::Value& key, Truth truth = Truth::Word);

/// Names the control and its label as the dynamic form does: "EdtTBPRO3", "labelArray3".
void nameControls(FieldDefinition& field, int position);

/// The own prefixes of the forms of the finance and Kolm modules, whose other controls are named alike.
struct TablePrefixes {
    QString memo;               ///< "MEMOTBL" in finance, "MEMO" in Kolm.
    QString comment = "EdtTBL"; ///< A note's.
};

/// The prefix of a control's name in the forms of the finance and Kolm modules: "EdtTBL", "mskdtPicker", "CxBtnEdit"…
QString tablePrefix(FieldType type, const TablePrefixes& own);

/// Gives the empty amounts of a new record their starting zero.
void startAtZero(QList<FieldDefinition>& fields);

} // namespace quorvan::fieldform
