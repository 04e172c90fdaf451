/*
 * Runs connections, row limits and the pool against a live PostgreSQL server, with a fresh
 * test::Database in each slot. Failures are compared as kinds: failureOf runs an action and turns
 * a thrown db::Error into its kind, or nothing on success. Threaded tests write results into
 * variables that outlive their jthreads, and read them only after the threads are joined. A
 * setlocale defined here stands before the C library's and counts changes for the last test.
 */
#include "support/test.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <dlfcn.h>

#include <atomic>
#include <thread>

using namespace quorvan;

namespace {

// Atomic because connections on several threads may reach setlocale at the same time.
std::atomic<int> localeChanges = 0;

} // namespace

/// Counts the calls that change the locale, on their way to the C library.
extern "C" char* setlocale(int category, const char* locale)
{
    using Setlocale = char* (*)(int, const char*);
    // RTLD_NEXT finds the definition after this one in the search order; calling setlocale by name
    // would recurse forever. The static is looked up once, even with several threads arriving
    // together.
    static const auto next = reinterpret_cast<Setlocale>(dlsym(RTLD_NEXT, "setlocale"));
    // A null locale only asks for the current one, so it is passed on uncounted.
    if (locale)
        ++localeChanges;
    return next(category, locale);
}
using namespace std::chrono_literals;

namespace {

// Only db::Error is caught. Anything else passes through, and on a worker thread that would end
// the program.
std::optional<db::Error::Kind> failureOf(const std::function<void()>& action)
{
    try {
        action();
        return std::nullopt;
    } catch (const db::Error& error) {
        return error.kind();
    }
}

/// A value of each type, as a type of the server and the value that it should bring back.
std::vector<std::pair<QString, db::Value>> typedValues()
{
    const QDate day(2026, 2, 3);
    // The bigint is one beyond 2^53 in size, so a detour through a double would change it. Empty
    // text and null are separate entries because they must stay distinct. The long text comes to
    // 2,000,000 bytes in UTF-8, and the bytea states its length since it begins with a zero byte.
    return {
        {"boolean", true},
        {"boolean", false},
        {"integer", {}},
        {"bigint", Q_INT64_C(-9007199254740993)},
        {"numeric(18,2)", db::Decimal(123456789012345678, 2)},
        {"float8", db::Decimal(1, 7)},
        {"text", ""},
        {"text", {}},
        {"citext", "d'Ávila%; -- ? {x} \\ \r\n😀"},
        {"varchar", "d'Ávila%; -- ? {x} \\ \r\n😀\t"},
        {"text", QString("ação😀").repeated(200'000)},
        {"date", day},
        {"time", QTime(23, 59, 1)},
        {"timestamp", {day, QTime(4, 5, 6, 789)}},
        {"bytea", QByteArray("\0\xff\x01", 3).repeated(5000)},
    };
}

/// Points a connection at a server that takes connections and never answers.
db::Parameters silentParameters(const test::Database& database, const QTcpServer& silent)
{
    // The server must already be listening, or its port reads as 0. Everything but host and port
    // stays as the test database has it.
    db::Parameters parameters = database.parameters();
    parameters.host = "127.0.0.1";
    parameters.port = QString::number(silent.serverPort());
    return parameters;
}

/// How each of `count` connects, started together on threads of their own, failed.
std::vector<std::optional<db::Error::Kind>> connectAtOnce(int count, const db::Parameters& parameters)
{
    // Sized once and not resized afterwards, since each thread holds a reference to its own
    // element.
    std::vector<std::optional<db::Error::Kind>> failures(count);
    std::vector<std::jthread> workers;
    for (auto& failure : failures)
        workers.emplace_back([&failure, parameters] { failure = failureOf([&] { db::Connection{parameters}; }); });
    // Destroying a jthread joins it, so all results are written before they are returned.
    workers.clear();
    return failures;
}

} // namespace

class Connections : public QObject {
    Q_OBJECT

private slots:
    void valuesComeBackAsTheyWent()
    {
        test::Database database;
        db::Connection db(database.parameters());
        const QDate day(2026, 2, 3);
        for (const auto& [type, value] : typedValues()) {
            // The value travels out as a parameter and back as a column, so one comparison covers
            // both directions.
            QCOMPARE(db.query({QString("select cast(? as %1)").arg(type), {value}}).scalar(), value);
            // Several rows are fetched in blocks, where a cell too long for its place is read again.
            const db::Rows rows =
                db.query({QString("select cast(? as %1), 0 from generate_series(1, 3)").arg(type), {value}});
            QCOMPARE(rows.size(), 3);
            for (const db::Row& row : rows)
                QCOMPARE(row[0], value);
        }

        // Up to a block, a row more, two blocks and a row more, and beyond: short, long and null cells in two
        // columns, both long in some rows, and long ones at the edges of the blocks. The last column's characters of
        // one to four bytes in UTF-8 come to the end of a cell's place at every byte of a character.
        for (const int count : {512, 513, 1024, 1025, 1300}) {
            // Row 4, for example, holds four ã, 0.5, 4, three hundred b followed by 4, and the
            // first four characters of the pattern. A case without else gives null, as in the
            // first column of row 3 and the fourth of every odd row.
            const db::Rows mixed =
                db.query({"select case n % 3 when 1 then repeat('ã', n) when 2 then 'x' end, n::numeric / 8, n, "
                          "case n % 2 when 0 then repeat('b', 300) || n end, "
                          "left(repeat('a😀ção€', 100), n % 300) from generate_series(1, ?) n",
                          {count}});
            QCOMPARE(mixed.size(), count);
            int n = 0;
            for (const db::Row& row : mixed) {
                // Checks the order of the rows and moves n on, so it must come before the other
                // comparisons of the row.
                QCOMPARE(row[2].toInt(), ++n);
                QCOMPARE(row[0], n % 3 == 1   ? db::Value(QString("ã").repeated(n))
                                 : n % 3 == 2 ? db::Value("x")
                                              : db::Value());
                // An eighth is 125 thousandths: n = 3 gives 375 with scale 3, which is 0.375.
                QCOMPARE(row[1].toDecimal(), db::Decimal(n * 125, 3));
                QCOMPARE(row[3], n % 2 == 0 ? db::Value(QString("b").repeated(300) + QString::number(n)) : db::Value());
                QString characters;
                // Built character by character because the emoji takes two UTF-16 units, while the
                // server's left counts it as one.
                for (int i = 0; i < n % 300; ++i)
                    characters += QStringList{"a", "😀", "ç", "ã", "o", "€"}[i % 6];
                QCOMPARE(row[4], db::Value(characters));
            }
        }

        const db::Rows rows = db.query({R"(select 1 as "LBL_Ação", cast('03/02/2026' as date) as Dia)"});
        QCOMPARE(rows.columns().first().name, "LBL_Ação");
        // The unquoted alias is folded to lower case by the server, yet DIA finds it: lookup by
        // name ignores case. The date also shows that the session reads 03/02 day first.
        QCOMPARE(rows.first()["DIA"], day);
        QVERIFY_THROWS_EXCEPTION(db::Error, rows.first()["outra"]);
    }

    /// Half a UTF-16 pair is no character: it is stored as U+FFFD, and never joined with the character after it.
    void loneSurrogatesAreStoredVisibly()
    {
        test::Database database;
        db::Connection db(database.parameters());
        const QChar high(0xD800);
        const QChar low(0xDC00);
        const QString replacement(QChar::ReplacementCharacter);
        // Only a high half directly followed by a low one is a pair. In high, high, low the first
        // is replaced and the other two stay together; in low, high both are replaced.
        const std::pair<QString, QString> texts[] = {
            {QString("a") + high + "b", "a" + replacement + "b"},
            {QString("a") + low + "b", "a" + replacement + "b"},
            {QString("a") + high, "a" + replacement},
            {QString(low) + high + "b", replacement + replacement + "b"},
            {QString(high) + high + low, replacement + high + low},
            {"😀" + QString(low), "😀" + replacement},
        };
        for (const auto& [text, stored] : texts) {
            const db::Row row = db.query({"select cast(? as text), length(cast(? as text))", {text, text}}).first();
            QCOMPARE(row[0].toString(), stored);
            // The server counts characters, so the expected text is counted in code points: a
            // replacement followed by a pair is 2, though its QString size is 3.
            QCOMPARE(row[1].toInt(), stored.toUcs4().size());
        }
    }

    /// The limit survives a comment at the end, and a select that limits itself keeps the smaller of the two.
    void limitsRows()
    {
        test::Database database;
        db::Connection db(database.parameters());
        const db::Dialect& sql = db.dialect();
        struct Case {
            const char* select;
            int rows;
            const char* limited;
            int answered;
        };
        // The limit goes on a line of its own so that a trailing comment cannot swallow it, and a
        // closing semicolon is dropped. Only a limit or fetch of the outer select causes wrapping;
        // the word inside a literal or a subquery does not.
        const Case cases[] = {
            {"select generate_series(1, 9) -- all of them", 2, "select generate_series(1, 9) -- all of them\nlimit 2",
             2},
            {"select generate_series(1, 9) ; ", 2, "select generate_series(1, 9)\nlimit 2", 2},
            {"select generate_series(1, 9) limit 3", 5,
             "select * from (\nselect generate_series(1, 9) limit 3\n) as limited\nlimit 5", 3},
            {"select generate_series(1, 9) fetch first 7 rows only", 5,
             "select * from (\nselect generate_series(1, 9) fetch first 7 rows only\n) as limited\nlimit 5", 5},
            {"select 'limit' from (select generate_series(1, 9) limit 4) as t", 3,
             "select 'limit' from (select generate_series(1, 9) limit 4) as t\nlimit 3", 3},
            {"select 1 union all select generate_series(1, 9) order by 1", 4,
             "select 1 union all select generate_series(1, 9) order by 1\nlimit 4", 4},
        };
        for (const auto& [select, rows, limited, answered] : cases) {
            const db::Statement statement = sql.limit({select}, rows);
            QCOMPARE(statement.sql, limited);
            // Running the statement as well shows that the server accepts the rewritten text and
            // that the smaller limit wins: 3 rows for limit 3 within 5.
            QCOMPARE(db.query(statement).size(), answered);
        }
        QVERIFY_THROWS_EXCEPTION(db::Error, sql.limit({"delete from t"}, 5));
    }

    void writesAndRollsBack()
    {
        test::Database database;
        db::Connection db(database.parameters());
        // The serial key draws on a sequence with rights of its own, so a grant on the table alone
        // would not let another role insert.
        database.sql(
            "create table t (k serial primary key, a integer check (a > 0)); grant all on t, t_k_seq to public");

        // With a key column named, insert returns the generated key; execute returns the number of
        // rows touched, 0 when no key matches.
        QCOMPARE(db.insert(db::insertInto("t", {{"a", 1}}), "k"), 1);
        QCOMPARE(db.execute(db::update("t", {{"a", 2}}, {{"k", 1}})), 1);
        QCOMPARE(db.execute(db::update("t", {{"a", 2}}, {{"k", 9}})), 0);
        // The first insert is valid and the second breaks the check, so there is something to roll
        // back.
        const auto halfValid = [&] {
            db.execute(db::insertInto("t", {{"a", 3}}));
            db.execute(db::insertInto("t", {{"a", -1}}));
        };
        QCOMPARE(failureOf([&] { db.transaction(halfValid); }), db::Error::Kind::Statement);
        // The connection must still work after the failed transaction. The 3 is missing from the
        // final list because it was undone along with the -1.
        db.execute(db::insertInto("t", {{"a", 4}}));
        QCOMPARE(database.scalar("select string_agg(a::text, ',' order by k) from t"), "2,4");
    }

    void proceduresAnswerWithRowsOrACursor()
    {
        test::Database database;
        // One function returns its rows directly, the other an open cursor, which PostgreSQL
        // closes when its transaction ends. Callers must see plain rows from both: for 4, shaped
        // gives 4 + 1 = 5.
        database.sql(R"(
            create function fixed(n integer) returns table (a integer, b text) language sql as 'select n, ''x''';
            create function shaped(n integer) returns refcursor language plpgsql as $$
            declare c refcursor; begin open c for select n + 1 as dobro, 'y' as b; return c; end $$;
            grant execute on function fixed, shaped to public)");
        db::Connection db(database.parameters());
        QCOMPARE(db.call("fixed", {4}).first()["b"], "x");
        QCOMPARE(db.call("shaped", {4}).first()["dobro"], 5);
        QCOMPARE(db.callScalar("host_name", {}), database.parameters().workstation);
    }

    void logsOnWithAnyPassword()
    {
        test::Database database;
        db::Parameters parameters = database.parameters();
        parameters.user = parameters.database;
        // Braces, semicolons and equals signs can have meaning in a connection string, so they
        // must reach the server as plain characters. A single quote would not do here, because the
        // create role statement places the password between quotes.
        parameters.password = "a;b}c{ %41+ç=";
        database.sql(QString("create role %1 login password '%2'").arg(parameters.user, parameters.password));
        QVERIFY(db::Connection(parameters).ping());
        parameters.password = "outra";
        QCOMPARE(failureOf([&] { db::Connection{parameters}; }), db::Error::Kind::Connection);
    }

    void slowStatementsEnd()
    {
        test::Database database;
        db::Parameters parameters = database.parameters();
        parameters.statementTimeout = 1s;
        db::Connection impatient(parameters);
        QCOMPARE(failureOf([&] { impatient.query({"select pg_sleep(60)"}); }), db::Error::Kind::Timeout);
        // A timeout ends the statement, not the connection, which must answer again at once.
        QVERIFY(impatient.ping());

        db::Connection db(database.parameters());
        std::optional<db::Error::Kind> failure;
        std::jthread worker([&](std::stop_token stop) {
            // Set on the worker's own token, so that stopping the thread cancels the query it is
            // waiting for.
            db.setStopToken(stop);
            failure = failureOf([&] { db.query({"select pg_sleep(?)", {100}}); });
        });
        // Waits until the server reports the sleep; a stop sent earlier could arrive before the
        // query was running and test something else.
        test::waitFor([&] {
            return database
                .scalar("select 1 from pg_stat_activity where datname = current_database() and wait_event = 'PgSleep'")
                .toBool();
        });
        const QDeadlineTimer soon(30s);
        // Assigning an empty jthread requests a stop on the old one and joins it. The sleep lasts
        // 100 seconds, so returning within 30 proves that the stop cut it short.
        worker = {};
        QVERIFY(!soon.hasExpired());
        QCOMPARE(failure, db::Error::Kind::Cancelled);
        // A stop request cannot be withdrawn, so the used token is replaced before the connection
        // runs anything more.
        db.setStopToken({});
        QVERIFY(db.ping());
    }

    void poolReusesConnectionsAndDropsDeadOnes()
    {
        test::Database database;
        db::Pool pool(database.parameters());
        // The lease lasts only for this expression, so the connection is back in the pool when the
        // call returns. The process id tells which server session answered.
        const auto backend = [&] { return pool.acquire()->query({"select pg_backend_pid()"}).scalar(); };
        const db::Value first = backend();
        QCOMPARE(backend(), first);

        // While this lease is out, the next call cannot share its connection and needs another.
        db::Pool::Lease held = pool.acquire();
        backend(); // Leaves a second connection idle.
        database.setReachable(false);
        // The failed query is how the loss comes to light. After that, neither the held connection
        // nor the idle one may be lent as if alive.
        QCOMPARE(failureOf([&] { held->query({"select 1"}); }), db::Error::Kind::Connection);
        held.reset();
        database.setReachable(true);
        QVERIFY(backend() != first);

        // A connection lent out when another was lost went down with it, though nothing it ran has told yet: it is
        // never lent again unchecked.
        held = pool.acquire();
        db::Pool::Lease quiet = pool.acquire();
        // Succeeds before the cut and runs nothing after it, so this connection is returned
        // without having reported a failure.
        quiet->query({"select 1"});
        database.setReachable(false);
        QCOMPARE(failureOf([&] { held->query({"select 1"}); }), db::Error::Kind::Connection);
        held.reset();
        quiet.reset();
        database.setReachable(true);
        QCOMPARE(failureOf(backend), std::nullopt);
    }

    void connectsToASilentServerFailWithinTheirTimeout()
    {
        QTcpServer silent;
        // The system completes TCP connects to a listening socket by itself, so clients get
        // through and then wait for an answer that does not come.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        test::Database database;
        db::Parameters parameters = silentParameters(database, silent);
        parameters.loginTimeout = 2s;

        // Side by side, each fails within its own timeout: none waits for another.
        QElapsedTimer clock;
        clock.start();
        const auto failures = connectAtOnce(4, parameters);
        // Four timeouts of 2 seconds in a row would take 8, so finishing under 6 shows that they
        // overlapped.
        QCOMPARE_LT(clock.elapsed(), 6000);
        for (const auto& failure : failures)
            QCOMPARE(failure, db::Error::Kind::Connection);
    }

    void connectsAndReadsWithoutChangingTheLocale()
    {
        // Setting the locale frees the name that another thread's connect or read may be reading.
        test::Database database;
        // Read after the test database is set up, so that only the workers' calls count.
        const int before = localeChanges;
        // Starts at -1 because failureOf swallows a db::Error: a worker that fails midway leaves
        // -1, which the final comparison with 0 catches.
        std::vector<int> mismatches(4, -1);
        std::vector<std::jthread> workers;
        for (int& mismatched : mismatches)
            workers.emplace_back([&mismatched, parameters = database.parameters()] {
                failureOf([&] {
                    db::Connection db(parameters);
                    int count = 0;
                    for (const auto& [type, value] : typedValues())
                        count += db.query({QString("select cast(? as %1)").arg(type), {value}}).scalar() != value;
                    // Reached only once all values have been read, so 0 means a complete run
                    // without a mismatch.
                    mismatched = count;
                });
            });
        // Joins the workers; before this, neither the counter nor the mismatches are final.
        workers.clear();
        QCOMPARE(localeChanges, before);
        QCOMPARE(mismatches, std::vector<int>(4, 0));
    }
};

QUORVAN_TEST_MAIN(Connections)
#include "tst_connection.moc"
