/*
 * Guards an editor's save against overwriting what another workstation stored meanwhile. The
 * values read when the editor opened are kept by column, and the save compares them with the row
 * as it stands, locked, before its update. A difference leaves as a thrown ChangedElsewhere;
 * otherwise the written values are read back and wait until the outcome of the transaction is
 * known. Keys are lower-cased throughout, so callers may spell a column in any case.
 */
#include "shared/loadedrecord.h"

namespace quorvan {

namespace {

// The cells come back in the order of `columns`, which check() and wrote() rely on when they pair
// cell i with name i.
db::Rows readColumns(db::Connection& db, const RecordKey& key, const QStringList& columns)
{
    return db.queryForUpdate(key.table, columns, {{key.keyColumn, key.key}});
}

} // namespace

LoadedRecord LoadedRecord::read(db::Connection& db, const RecordKey& key)
{
    LoadedRecord record;
    if (!key)
        return record;
    record.m_key = key;
    const QString sql =
        QString("select * from %1 where %2 = ?").arg(db::identifier(key.table), db::identifier(key.keyColumn));
    const db::Rows rows = db.query({sql, {key.key}});
    // A row that is gone leaves the key set and nothing shown, so check() finds no column to
    // compare.
    for (int column = 0; !rows.isEmpty() && column < rows.columnCount(); ++column)
        record.m_shown.insert(rows.columns()[column].name.toLower(), {rows.cell(0, column)});
    return record;
}

void LoadedRecord::check(db::Connection& db, const QStringList& columns)
{
    // A column that was never shown has nothing to be compared with, so it cannot count as
    // changed.
    QStringList compared;
    for (const QString& column : columns) {
        if (m_shown.contains(column.toLower()))
            compared.append(column);
    }
    if (!m_key || compared.isEmpty())
        return;

    const db::Rows rows = readColumns(db, m_key, compared);
    if (rows.isEmpty())
        return; // The update says that the record is gone.
    ChangedElsewhere changed{.record = this};
    for (int i = 0; i < compared.size(); ++i) {
        const QString name = compared[i].toLower();
        const db::Value& now = rows.cell(0, i);
        // A column may have several accepted values after a commit without an answer, hence a
        // search in a list rather than one comparison.
        if (!m_shown.value(name).contains(now)) {
            changed.columns.append(compared[i]);
            changed.values.insert(name, now);
        }
    }
    if (!changed.columns.isEmpty())
        throw changed;
}

void LoadedRecord::wrote(db::Connection& db, const RecordKey& key, const QStringList& columns)
{
    // Values of an earlier attempt must not reach settle() with those of this one.
    m_written.clear();
    if (!key || columns.isEmpty())
        return;
    // A record that was just inserted had no key until now; from here on check() can find its row.
    m_key = key;
    const db::Rows rows = readColumns(db, key, columns);
    for (int i = 0; !rows.isEmpty() && i < columns.size(); ++i)
        m_written.insert(columns[i].toLower(), rows.cell(0, i));
}

void LoadedRecord::settle(const Outcome& outcome)
{
    // Emptied whatever the outcome, so a transaction that failed leaves the shown values as they
    // were.
    const QHash<QString, db::Value> written = std::exchange(m_written, {});
    if (outcome.kind != Outcome::Kind::Done && outcome.kind != Outcome::Kind::Unknown)
        return;
    for (auto value = written.begin(); value != written.end(); ++value) {
        QList<db::Value>& shown = m_shown[value.key()];
        // With 5 shown and 7 written, Done leaves {7}, Unknown leaves {5, 7}, and any other
        // outcome leaves {5}.
        if (outcome.kind == Outcome::Kind::Done)
            shown.clear();
        if (!shown.contains(value.value()))
            shown.append(value.value());
    }
}

void LoadedRecord::accept(const ChangedElsewhere& changed)
{
    for (auto value = changed.values.begin(); value != changed.values.end(); ++value)
        m_shown[value.key()] = {value.value()};
}

QStringList LoadedRecord::captions(const ChangedElsewhere& changed, const QHash<QString, QString>& byColumn)
{
    QStringList captions;
    for (const QString& column : changed.columns) {
        QString caption = column;
        for (const auto& [name, text] : byColumn.asKeyValueRange()) {
            if (name.compare(column, Qt::CaseInsensitive) == 0)
                caption = text;
        }
        if (!changed.row.isEmpty())
            caption += " (" + changed.row + ")";
        // Two columns may share a caption, which is then named once.
        if (!captions.contains(caption))
            captions.append(caption);
    }
    return captions;
}

LoadedRecord::Choice LoadedRecord::ask(const QString& topic, const QStringList& captions, bool reloadable)
{
    const QString reload = "Recarregar o registro, descartando o que foi digitado aqui";
    const QString overwrite = "Gravar assim mesmo, substituindo o que a outra estação gravou";
    QStringList buttons = {overwrite, "Cancelar"};
    if (reloadable)
        buttons.prepend(reload);
    const messages::Answer answer = messages::show({
        .icon = messages::Icon::Question,
        .caption = messages::caption(topic),
        .instruction = "Este registro foi alterado em outra estação depois de aberto aqui.",
        .text = (captions.size() == 1 ? "Campo alterado: " : "Campos alterados: ") + captions.join(", ") + ".",
        .buttons = buttons,
        .defaultButton = int(buttons.size()) - 1,
        .commandLinks = true,
    });
    // Compared by text, since "overwrite" is button 1 with the reload choice and button 0 without
    // it. A dismissed box gives -1, for which value() returns a string that matches neither, so it
    // cancels.
    const QString chosen = buttons.value(answer.button);
    return chosen == reload ? Choice::Reload : chosen == overwrite ? Choice::Overwrite : Choice::Cancel;
}

} // namespace quorvan
