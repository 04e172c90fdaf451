/*
 * Checks how a LoadedRecord notices that a row was changed after it was read. For each column type
 * the test reads a row, writes the same value again, which must pass, and then writes another,
 * which must throw ChangedElsewhere. A false alarm would bother a user who changed nothing, and a
 * missed change would let one save overwrite another.
 */
#include "shared/loadedrecord.h"
#include "support/test.h"

using namespace quorvan;

/// A record as an editor loaded it, against what another workstation stores since.
class LoadedRecords : public QObject {
    Q_OBJECT

private slots:
    void tellsAChangeFromTheSameValueReadAgain_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("stored");  // SQL literals.
        QTest::addColumn<QString>("changed"); // Empty: no other value is a change that the client can tell.
        // The changed value differs by 0.0001, the smallest step that four decimal places allow,
        // so a comparison in coarser steps would miss it.
        QTest::newRow("numeric with scale") << "numeric(18, 4)"
                                            << "1.5"
                                            << "1.5001";
        QTest::newRow("numeric zero") << "numeric(18, 2)"
                                      << "0"
                                      << "0.01";
        QTest::newRow("double") << "double precision"
                                << "0.1"
                                << "0.2";
        // The stored value has microseconds, which a QDateTime cannot hold, so comparing with a
        // copy cut to milliseconds would report a change that never took place. The changed value
        // falls in the next millisecond.
        QTest::newRow("timestamp with fractions") << "timestamp(6)"
                                                  << "'2026-01-02 03:04:05.123456'"
                                                  << "'2026-01-02 03:04:05.124'";
        QTest::newRow("date") << "date"
                              << "'2026-01-02'"
                              << "'2026-01-03'";
        QTest::newRow("time") << "time"
                              << "'13:45:10.5'"
                              << "'13:45:11'";
        QTest::newRow("boolean") << "boolean"
                                 << "true"
                                 << "false";
        // Line ends count: a text whose CR LF became LF is a changed text.
        QTest::newRow("text with CR LF") << "text"
                                         << "E'a\\r\\nb'"
                                         << "E'a\\nb'";
        // PostgreSQL's own comparison of citext ignores case and would call these two equal, yet
        // the change must be seen.
        QTest::newRow("citext") << "citext"
                                << "'Ação'"
                                << "'ação'";
        // In SQL a comparison with null gives null, neither true nor false, so null needs care in
        // both directions. This row and the next two go from null to a value and from empty to
        // null.
        QTest::newRow("null against empty") << "text"
                                            << "null"
                                            << "''";
        QTest::newRow("empty against null") << "text"
                                            << "''"
                                            << "null";
        QTest::newRow("null key") << "integer"
                                  << "null"
                                  << "0";
        QTest::newRow("bytes") << "bytea"
                               << "'\\x00ff'"
                               << "'\\x00fe'";
        QTest::newRow("json") << "jsonb"
                              << "'{\"a\": [1, 2]}'"
                              << "'{\"a\": [1]}'";
    }

    /// A record saved untouched never asks, a value written again as it was is no change, and any other value is one.
    void tellsAChangeFromTheSameValueReadAgain()
    {
        QFETCH(QString, type);
        QFETCH(QString, stored);
        QFETCH(QString, changed);
        test::Database database;
        db::Connection db(database.parameters());
        // A temporary table is visible only to the connection that made it, so every statement of
        // this test has to go through db.
        db.execute(
            {QString("create temp table Registro (Codigo integer primary key, Valor %1, Outro text)").arg(type)});
        db.execute({QString("insert into Registro values (7, %1, 'x')").arg(stored)});
        const RecordKey key{"Registro", "Codigo", 7};
        LoadedRecord loaded = LoadedRecord::read(db, key);

        // Nothing has been written since the read, so this must not throw.
        loaded.check(db, {"Valor", "Outro"});
        // The update stores a new version of the row with equal values. The check goes by the
        // values, so this is no change; the column names also match in another case.
        db.execute({QString("update Registro set Valor = %1, Outro = 'x'").arg(stored)});
        loaded.check(db, {"VALOR", "outro"});

        db.execute({QString("update Registro set Valor = %1, Outro = 'y'").arg(changed)});
        // The exception is caught by hand because its list of columns is examined. QFAIL leaves
        // the test if nothing was thrown.
        try {
            loaded.check(db, {"Valor", "Outro"});
            QFAIL("no change was seen");
        } catch (const ChangedElsewhere& seen) {
            // Both columns are reported, not just the first that differs, in the order and
            // spelling of the call.
            QCOMPARE(seen.columns, QStringList({"Valor", "Outro"}));
        }
    }
};

QUORVAN_TEST_MAIN(LoadedRecords)
#include "tst_loadedrecord.moc"
