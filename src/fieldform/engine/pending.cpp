/*
 * Turns the values of a form into database writes and sends picked files to storage afterwards.
 * gatherAdditional() has to run before commitPending(), because it moves values into the
 * statement's fixed columns. commitPending() writes the rows through write(), which asks
 * PendingStatement::assignments() for the columns, and collects the files with the keys of their
 * rows. storeFiles() then takes that list, once the transaction has succeeded, since each file's
 * name and address depend on a row that exists.
 */
#include "fieldform/engine/pending.h"

#include "fieldform/engine/taggedtext.h"

#include "files/repository.h"
#include "files/transfers.h"
#include "shared/runner.h"
#include "shared/text.h"

namespace quorvan::fieldform {

namespace {

const QString additionalPrefix = "InfoAdicional_";

using Kind = PendingStatement::Kind;

// The first assignment of a column wins, whatever the case of its name, so the order of the calls
// sets the rank: fixed columns, then values, then audit columns.
void addOnce(QList<db::Assignment>& list, const db::Assignment& assignment)
{
    const auto same = [&](const db::Assignment& other) {
        return other.column.compare(assignment.column, Qt::CaseInsensitive) == 0;
    };
    if (std::ranges::none_of(list, same))
        list.append(assignment);
}

QList<db::Assignment> auditColumns(db::Connection& db, const PendingStatement& pending)
{
    const bool insert = pending.kind == Kind::Insert;
    // The flag is tested first, so the database is not asked about a statement that wants no
    // audit.
    if (!pending.audited || !db.callScalar("FN_Sys_LogTabelas", {pending.table, insert ? 0 : 1, codUsuario()}).toBool())
        return {};
    // The clock is read once and cut to whole seconds: 10:15:30.742 becomes 10:15:30.000.
    const QDateTime clock = QDateTime::currentDateTime();
    const QDateTime now = clock.addMSecs(-clock.time().msec());
    if (insert)
        return {{"bit_Ativo", true}, {"dt_cadastro", now}, {"cod_UserCadastro", codUsuario()}};
    return {{"dt_alterado", now}, {"cod_userAlterado", codUsuario()}};
}

struct Written {
    int key = 0;
    bool audited = false;
};

Written write(db::Connection& db, const PendingStatement& pending, int ownerKey)
{
    QList<db::Assignment> values = pending.assignments(ownerKey);
    // Stops before the audit columns are added, so an update with nothing to write does not mark
    // the row as altered. Its key is still returned, for the files of that row.
    if (pending.kind == Kind::Update && values.isEmpty())
        return {pending.key};
    const QList<db::Assignment> audit = auditColumns(db, pending);
    for (const db::Assignment& column : audit)
        addOnce(values, column);

    if (pending.kind == Kind::Update) {
        db.execute(db::update(pending.table, values, {{pending.keyColumn, pending.key}}));
        return {pending.key};
    }
    // The new key can be read back only through a named key column. Without one the row is written
    // all the same, but the key stays 0 and the row is not reported as audited.
    if (!pending.keyColumn.isEmpty())
        return {db.insert(db::insertInto(pending.table, values), pending.keyColumn), !audit.isEmpty()};
    db.execute(db::insertInto(pending.table, values));
    return {};
}

files::Result store(files::TtaskAcoes& task, const PendingFile& file, const QString& topic)
{
    const QString name = files::nomeDoArquivo(file.path);
    // Column and key make the name: column "Foto" of row 12 gives "foto12" and the file's
    // extension. Another file of the same extension for that column and row gets the same name.
    const storage::BlobId blob{file.container.toLower(),
                               (file.column + QString::number(file.key) + files::extensao(file.path)).toLower()};
    task.showFile(file.path, TamanhoArquivoBytes(file.path));
    task.step("Enviando Arquivo", name);
    task.attempt({"Erro ao enviar o Arquivo " + name}, [&] { task.store().upload(file.path, blob, task.control()); });

    const QString address = task.store().address(blob);
    // The upload comes first, so the column does not point to a blob that was never stored.
    if (!TExecRaisErrorQuery(topic).executaQuery(
            db::update(file.table, {{file.column, address}}, {{file.keyColumn, file.key}})))
        throw files::Failure{};
    return {.caminho = address};
}

} // namespace

bool isAdditional(const QString& column)
{
    return column.contains(additionalPrefix, Qt::CaseInsensitive);
}

void gatherAdditional(PendingStatement& statement, TaggedAmount amounts)
{
    QList<TaggedItem> items;
    // The predicate collects as it removes, so the items keep the order of the values.
    // "InfoAdicional_Altura" ends up under the tag "Altura" and is no longer written as a column.
    statement.values.removeIf([&](const FieldValue& value) {
        const qsizetype at = value.column.indexOf(additionalPrefix, 0, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        items.append({QString(value.column).remove(at, additionalPrefix.size()), taggedValue(value, {}, amounts)});
        return true;
    });
    if (!items.isEmpty())
        statement.fixed.append({"Info_Adicional", writeTagged(items)});
}

QList<db::Assignment> PendingStatement::assignments(int ownerKey) const
{
    QList<db::Assignment> list = fixed;
    for (const FieldValue& field : values) {
        if (field.column.isEmpty() || isFile(field.type) || !holdsValue(field.type))
            continue;
        // Without an owner's key, such a field falls through and is written like any other value.
        if (field.type == FieldType::CodigoExterno && ownerKey > 0) {
            if (kind == Kind::Insert)
                addOnce(list, {field.column, ownerKey});
            continue;
        }
        // A font style is written even when null, on inserts too. Other nulls are written by
        // updates alone, and not where the field asks to omit them.
        const bool writesNull =
            field.type == FieldType::ComboFontStyle || (kind == Kind::Update && !field.omitWhenNull);
        if (writesNull || !field.value.isNull())
            addOnce(list, {field.column, field.value});
    }
    return list;
}

Committed commitPending(db::Connection& db, const QList<PendingStatement>& statements, int ownerKey)
{
    Committed committed;
    for (const PendingStatement& pending : statements) {
        if (pending.kind == Kind::Delete)
            continue;
        const Written written = write(db, pending, ownerKey);
        // Each write replaces the key, so the last insert or update decides it; deletes leave it
        // as it is.
        committed.key = written.key;
        if (written.audited && !committed.testemunha)
            committed.testemunha = {pending.table, pending.keyColumn, written.key};
        for (const FieldValue& field : pending.values) {
            // A file column is left out of the row's own write. Its value is the path of the
            // picked file, and null means that none was picked.
            if (isFile(field.type) && !field.column.isEmpty() && !field.value.isNull()) {
                committed.files.append({pending.table, pending.keyColumn, committed.key, field.column,
                                        field.value.toString(), field.container});
            }
        }
    }
    for (const PendingStatement& pending : statements) {
        if (pending.kind == Kind::Delete)
            db.execute(db::deleteFrom(pending.table, {{pending.keyColumn, pending.key}}));
    }
    return committed;
}

void storeFiles(const QList<PendingFile>& files, const QString& topic)
{
    for (const PendingFile& file : files) {
        // The job gets copies of file and topic, as it may run after this loop and its list are
        // gone.
        files::transfers().start({.title = "Banco de Dados",
                                  .routine = "Criando conexao com a Nuvem",
                                  .work = [file, topic](files::TtaskAcoes& task) { return store(task, file, topic); }});
    }
}

} // namespace quorvan::fieldform
