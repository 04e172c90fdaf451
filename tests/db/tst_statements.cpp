/*
 * Pins the SQL text and connection strings that the database layer renders, comparing strings
 * rather than running statements. One table pairs T-SQL statements with the text expected of them:
 * one test compares both halves, and another hands the rendered half to a separate parser, so a
 * new row there is covered twice. Placeholder binding has a table of its own, whose rows share the
 * names set in the test that reads them. The remaining tests cover identifiers, certificate
 * settings and the choice of encryption by host.
 */
#include "db/placeholders.h"
#include "support/test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

using namespace quorvan;

namespace {

/// Each client statement that the T-SQL dialect renders, and what it must read.
QList<std::pair<QString, QString>> transactSqlStatements()
{
    const db::Dialect& sql = db::Dialect::of(db::Server::SqlServer);
    // Limits to 5 rows, so "top 3" stays and "top (30)" becomes "top 5". A plain select takes
    // "top" after "distinct" or "all". A union is wrapped in a derived table, because "top" in its
    // first select would limit that half alone. A union with "order by" can't be wrapped, as T-SQL
    // refuses a bare "order by" in a derived table, so it gets "offset 0 rows fetch next 5 rows
    // only".
    const auto limited = [&](const char* select) { return sql.limit({select}, 5).sql; };
    const db::Statement search = db::selectFrom("fn_PROC_Pesquisa_Processo", {"a", 1, 2});
    // Wrapped text ends with a line break before the closing bracket, or a trailing "-- both"
    // would swallow it. In a wrapped select, an unnamed or repeated column gets its position as
    // part of its name: the third column "1" becomes [Coluna 3]. If that name is taken, the
    // position is added again: with [a (5)] already there, a second "a" in fifth place becomes [a
    // (5) (5)].
    return {
        {limited("select distinct a from t"), "select distinct top 5 a from t"},
        {limited("SELECT ALL a FROM t;"), "SELECT ALL top 5 a FROM t"},
        {limited("select top 3 a from t"), "select top 3 a from t"},
        {limited("select distinct(a) from t"), "select distinct top 5 (a) from t"},
        {limited("select top (30) a from t order by a"), "select top 5 a from t order by a"},
        {limited("select a, (select top 1 b from u) from t"), "select top 5 a, (select top 1 b from u) from t"},
        {limited("select top 50 percent a from t"),
         "select top 5 * from (\nselect top 50 percent a from t\n) as limited"},
        {limited("select a from t union select b from u -- both"),
         "select top 5 * from (\nselect a from t union select b from u -- both\n) as limited"},
        {limited("select a from t union select b from u order by 1"),
         "select a from t union select b from u order by 1\noffset 0 rows fetch next 5 rows only"},
        // A query hint stays last, and outside the derived table.
        {limited("select a from t union select b from u option (recompile)"),
         "select top 5 * from (\nselect a from t union select b from u\n) as limited option (recompile)"},
        {limited("select a from t option (recompile)"), "select top 5 a from t option (recompile)"},
        // A derived table's columns each need a name of their own.
        {limited("select a, t.a, 1, count(*), x + y, [n] = 2, [b] c, null from t union select 1, 2, 3, 4, 5, 6, 7, 8"),
         "select top 5 * from (\nselect a, t.a as [a (2)], 1 as [Coluna 3], count(*) as [Coluna 4], x + y as [Coluna "
         "5], "
         "[n] = 2, [b] c, null as [Coluna 8] from t union select 1, 2, 3, 4, 5, 6, 7, 8\n) as limited"},
        {limited("select [Coluna 2], 1, a, [a (5)], a from t union select 1, 2, 3, 4, 5"),
         "select top 5 * from (\nselect [Coluna 2], 1 as [Coluna 2 (2)], a, [a (5)], a as [a (5) (5)] from t union "
         "select 1, 2, 3, 4, 5\n) as limited"},
        {limited("select top 50 percent a, b as a from t"),
         "select top 5 * from (\nselect top 50 percent a, b as [a (2)] from t\n) as limited"},
        {limited("select * from t union select * from u"),
         "select top 5 * from (\nselect * from t union select * from u\n) as limited"},
        // "top" may not stand beside "offset": the fetch is limited instead.
        {limited("select a from t order by a offset 10 rows fetch next 20 rows only"),
         "select a from t order by a offset 10 rows fetch next 5 rows only"},
        {limited("select a from t order by a offset ? rows fetch first (3) row only"),
         "select a from t order by a offset ? rows fetch next 3 rows only"},
        {limited("select a from t order by a offset ? rows fetch next ? rows only"),
         "select top 5 * from (\nselect a from t order by a offset ? rows fetch next ? rows only\n) as limited"},
        {limited("select a from t union select b from u order by 1 offset 2 rows -- next"),
         "select a from t union select b from u order by 1 offset 2 rows fetch next 5 rows only -- next"},
        {limited("select 'union' from [except] where a in (select b from u union select c from v)"),
         "select top 5 'union' from [except] where a in (select b from u union select c from v)"},
        {sql.limit(search, 500).sql, "select top 500 * from fn_PROC_Pesquisa_Processo(?, ?, ?)"},
        {sql.limit(db::selectFrom("FN_PESS_Pesquisa_Pessoa", {1, "", {}, 2}, "order by Nome"), 500).sql,
         "select top 500 * from FN_PESS_Pesquisa_Pessoa(?, ?, ?, ?) order by Nome"},
        {sql.returningKey(db::insertInto("t", {{"a", 1}}), "k").sql,
         "insert into t (a) values (?)\n; select scope_identity()"},
        {sql.returningKey(db::insertInto("dbo.Db_Tarefa", {}), "Cod_Tarefa").sql,
         "insert into dbo.Db_Tarefa default values\n; select scope_identity()"},
        {db::update("Db_Pessoa", {{"Nome", "a"}, {"CPF", {}}}, {{"Cod_Pessoa", 1}}).sql,
         "update Db_Pessoa set Nome = ?, CPF = ? where Cod_Pessoa = ?"},
        {db::deleteFrom("[Tp Arquivo]", {{"a", 1}, {"b", 2}}).sql, "delete from [Tp Arquivo] where a = ? and b = ?"},
        {sql.selectForUpdate("t", {"a", "b"}, {{"k", 1}}).sql,
         "select a, b from t with (updlock, holdlock) where k = ?"},
        {sql.procedure("PCD_X", {1, 2}).sql, "exec PCD_X ?, ?"},
        {sql.procedure("dbo.PCD_Y", {}).sql, "exec dbo.PCD_Y"},
        {sql.scalarFunction("FN_X", {1}).sql, "select dbo.FN_X(?)"},
        {sql.scalarFunction("Vrel.FN_Y", {}).sql, "select Vrel.FN_Y()"},
        {sql.languagePrefix(), "set language portuguese"},
    };
}

} // namespace

// Qt Test calls each private slot as a test, and a slot whose name ends in "_data" fills the table
// for its namesake, which then runs once per row.
class Statements : public QObject {
    Q_OBJECT

private slots:
    // The expected values stand in the order of the markers, one for each occurrence, so a name
    // used twice gives {7, 7}. COLUMN_UF2 and COLUMN_ are not set by the test, yet become "?" with
    // an empty value, while the unknown @total stays as written.
    void bindsPlaceholders_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QList<db::Value>>("values");
        // Qt Test stores a streamed char pointer as a QString, so these literals fit the QString
        // columns.
        const auto row = [](const char* name, const char* sql, const char* bound, QList<db::Value> values) {
            QTest::newRow(name) << sql << bound << values;
        };
        row("any case, repeated", "f(@cod_user,\n  @COD_USER)", "f(?,\n  ?)", {7, 7});
        // The longest name counts: @COLUMN_UF2 must not be read as @COLUMN_UF followed by a 2,
        // which would give "?2".
        row("whole tokens", "f(@COLUMN_UF, @COLUMN_UF2)", "f(?, ?)", {"SP", {}});
        // A doubled quote stays inside its literal, so the quoted, bracketed and dollar-quoted
        // names are left alone and the last one alone takes a value.
        row("literals", "'a@COD_USER''@COD_USER' \"@COD_USER\" [@COD_USER] $x$ @COD_USER $x$ @COD_USER",
            "'a@COD_USER''@COD_USER' \"@COD_USER\" [@COD_USER] $x$ @COD_USER $x$ ?", {7});
        // A dollar-quoted body ends at its own tag. The $b$ inside the last $a1$ body is plain
        // text, and binding resumes after the closing $a1$.
        row("dollar tags with digits and underscores",
            "$a1$ @COD_USER $a1$ $_x$ @COD_USER $_x$ $$ @COD_USER $$ $a1$ $b$ @COD_USER $a1$ @COD_USER",
            "$a1$ @COD_USER $a1$ $_x$ @COD_USER $_x$ $$ @COD_USER $$ $a1$ $b$ @COD_USER $a1$ ?", {7});
        // The first $a1$ follows a placeholder and is plain text. Had it opened a body, the second
        // $a1$ would close it and @COD_USER would be bound; instead the second one opens the body
        // that shields @COD_USER. In the same way $b$ after a "?" opens nothing, so the name
        // behind it is bound to 7.
        row("a dollar right after a placeholder opens no body", "@COLUMN_$a1$@$a1$@COD_USER$a1$ ?$b$ @COD_USER $b$",
            "?$a1$@$a1$@COD_USER$a1$ ?$b$ ? $b$", {{}, 7});
        row("a positional parameter is no tag", "f($1, @COD_USER, $2)", "f($1, ?, $2)", {7});
        // After an E prefix, \' does not end the literal, but in e'\\' the backslash itself is
        // escaped and the next quote closes it, which leaves the middle name outside.
        row("backslash escapes", R"(E'a\'@COD_USER' e'\\' @COD_USER e'it''s @COD_USER\n')",
            R"(E'a\'@COD_USER' e'\\' ? e'it''s @COD_USER\n')", {7});
        // Here the backslash is an ordinary character, so the quote after it ends the literal and
        // the name behind it is bound.
        row("a word ending in e is no escape string", R"(where'a\' @COD_USER)", R"(where'a\' ?)", {7});
        row("comments", "-- d'@COD_USER\n/* /* ' */ @COD_USER */ @COD_USER",
            "-- d'@COD_USER\n/* /* ' */ @COD_USER */ ?", {7});
        row("arrays", "array[@COD_USER]", "array[?]", {7});
        // The bracket after "?" is a subscript holding the quoted name "]@COD_USER". Read as a
        // bracketed name, it would end at the first "]" and leave @COD_USER to be bound.
        row("a subscript after a marker", "f(?[\"]@COD_USER\"])", "f(?[\"]@COD_USER\"])", {});
        row("variables stay", "declare @total int; select @@COD_USER, @total",
            "declare @total int; select @@COD_USER, @total", {});
        // The value set for ARGUMENTO looks like a placeholder itself; it must travel as a value
        // and not be replaced by 7.
        row("values are not read again", "@ARGUMENTO", "?", {"@COD_USER"});
    }

    void bindsPlaceholders()
    {
        QFETCH(QString, sql);
        // The names are set in mixed case on purpose, since Column_Uf has to match @COLUMN_UF.
        const db::Statement statement =
            db::Placeholders().set("COD_USER", 7).set("Column_Uf", "SP").set("ARGUMENTO", "@COD_USER").bind(sql);
        QTEST(statement.sql, "bound");
        QTEST(statement.values, "values");
    }

    void refusesNamesThatAreNoIdentifiers()
    {
        for (const char* name : {"Db_Processo", "Vrel.Sys_Versao", "[dbo].[Tp Arquivo]", "Ação "})
            QVERIFY2(db::isIdentifier(name), name);
        // In "[a]]" the doubled bracket is an escaped one, so the name is never closed, and "a."
        // lacks its last part.
        for (const char* name : {"", "a b", "a;b", "a--", "1a", "[a]]", "a(b)", "a\nb", "a."})
            QVERIFY2(!db::isIdentifier(name), name);
        // Column names go into the text unquoted. Unchecked, this one would assign a second
        // column, so the builder itself must refuse it.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::update("t", {{"a = 1, b", 2}}, {{"k", 1}}));
    }

    /// No SQL Server takes part in the tests, so its forms are pinned here, and an outside parser reads them below.
    void rendersTransactSql()
    {
        for (const auto& [rendered, expected] : transactSqlStatements())
            QCOMPARE(rendered, expected);

        const db::Dialect& sql = db::Dialect::of(db::Server::SqlServer);
        // The password holds both characters that matter in a connection string: the braces keep
        // its ";" from ending the field, and its "}" is doubled, giving {p;}}}.
        db::Parameters microsoft{.server = db::Server::SqlServer,
                                 .driver = "ODBC Driver 18 for SQL Server",
                                 .host = "sql.example",
                                 .database = "d",
                                 .user = "u",
                                 .password = "p;}",
                                 .workstation = "w/1"};
        // With no driver named, the FreeTDS form is rendered, which writes port 1433 when none is
        // given. The Microsoft form leaves the port out, or adds it to the host after a comma.
        db::Parameters freeTds = microsoft;
        freeTds.driver.clear();
        db::Parameters withPort = microsoft;
        withPort.port = "1500";

        // Cutting at ";" works here because the fields compared come before the password, whose
        // own ";" would shift the count.
        const std::pair<QString, const char*> forms[] = {
            {sql.quote("Tp] Arquivo"), "[Tp]] Arquivo]"},
            {sql.serverText("[FreeTDS][SQL Server]Recusado"), "Recusado"},
            {sql.connectionString(microsoft),
             "Driver={ODBC Driver 18 for SQL Server};Server=tcp:sql.example;Encrypt=yes;TrustServerCertificate=no;"
             "MARS_Connection=no;Database=d;UID=u;PWD={p;}}};APP=Quorvan;WSID=w/1;"},
            {sql.connectionString(withPort).section(';', 1, 1), "Server=tcp:sql.example,1500"},
            {sql.connectionString(freeTds).section(';', 0, 4),
             "Driver=FreeTDS;Servername=sql.example;Port=1433;TDS_Version=7.4;Encryption=require"},
        };
        for (const auto& [rendered, expected] : forms)
            QCOMPARE(rendered, expected);
        // A limit needs a statement that starts with the whole word "select", so "selection" is
        // refused as well as an update.
        QVERIFY_THROWS_EXCEPTION(db::Error, sql.limit({"update t set a = 1"}, 5));
        QVERIFY_THROWS_EXCEPTION(db::Error, sql.limit({"selection"}, 5));
    }

    /// Every statement above is read by a T-SQL parser that this project did not write, with "?" sent as the
    /// driver sends it. What it rejects fails, unless it is one of the few things that its grammar lacks, listed with
    /// their reasons in the reader, which scripts/test also gives the client statements of all tests after they ran.
    void transactSqlParses()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QStringList statements;
        for (const auto& [rendered, expected] : transactSqlStatements())
            statements.append(rendered);
        QFile file(folder.filePath("statements.json"));
        QVERIFY(file.open(QIODevice::WriteOnly)
                && file.write(QJsonDocument(QJsonArray::fromStringList(statements)).toJson()) > 0);
        // Closing flushes the buffered text, which the parser's process could otherwise miss.
        file.close();

        QProcess parser;
        parser.setProcessChannelMode(QProcess::MergedChannels);
        parser.start("/usr/bin/python3", {QUORVAN_TSQL_PARSER, folder.path()});
        // The wait also fails when the program could not be started, and errorString then says
        // why.
        QVERIFY2(parser.waitForFinished(120'000), qPrintable(parser.errorString()));
        const QString answer = QString::fromUtf8(parser.readAll());
        QVERIFY2(parser.exitStatus() == QProcess::NormalExit && parser.exitCode() == 0, qPrintable(answer));
        // The count guards against a reader that ends with success after reading fewer statements
        // than were written.
        QVERIFY2(answer.contains(QString("%1 client statements").arg(statements.size())), qPrintable(answer));
    }

    void freeTdsIsToldToCheckTheCertificate()
    {
        const db::Dialect& sql = db::Dialect::of(db::Server::SqlServer);
        // Called for its side effect: the result is dropped, and the section for this host is then
        // looked for in the file that FREETDSCONF names.
        sql.connectionString({.host = "office.example", .certificateAuthority = "/etc/office.pem"});
        QFile file(qEnvironmentVariable("FREETDSCONF"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(
            "[office.example]\nhost = office.example\nca file = /etc/office.pem\ncheck certificate hostname = yes\n"));
        // A line break in the host would add lines of its own to that file, so it is refused.
        QVERIFY_THROWS_EXCEPTION(db::Error, sql.connectionString({.host = "office.example\nca file ="}));
    }

    void encryptsOnlyAwayFromThisMachine()
    {
        const auto mode = [](const char* host) {
            return db::Dialect::of(db::Server::PostgreSql).connectionString({.host = host}).section(';', 1, 1);
        };
        // The second host merely begins like the loopback address, so comparing prefixes would
        // send its traffic unencrypted.
        QCOMPARE(mode("127.0.0.1"), "SSLmode=disable");
        QCOMPARE(mode("127.0.0.1.example"), "SSLmode=verify-full");
    }
};

// The class is declared in a source file, so moc's output has to be included after it.
QUORVAN_TEST_MAIN(Statements)
#include "tst_statements.moc"
