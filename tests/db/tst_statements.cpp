#include "db/placeholders.h"
#include "support/test.h"

using namespace quorvan;

class Statements : public QObject {
    Q_OBJECT

private slots:
    void bindsPlaceholders_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QList<db::Value>>("values");
        const auto row = [](const char* name, const char* sql, const char* bound, QList<db::Value> values) {
            QTest::newRow(name) << sql << bound << values;
        };
        row("any case, repeated", "f(@cod_user,\n  @COD_USER)", "f(?,\n  ?)", {7, 7});
        row("whole tokens", "f(@COLUMN_UF, @COLUMN_UF2)", "f(?, ?)", {"SP", {}});
        row("literals", "'a@COD_USER''@COD_USER' \"@COD_USER\" [@COD_USER] $x$ @COD_USER $x$ @COD_USER",
            "'a@COD_USER''@COD_USER' \"@COD_USER\" [@COD_USER] $x$ @COD_USER $x$ ?", {7});
        row("comments", "-- d'@COD_USER\n/* /* ' */ @COD_USER */ @COD_USER",
            "-- d'@COD_USER\n/* /* ' */ @COD_USER */ ?", {7});
        row("arrays", "array[@COD_USER]", "array[?]", {7});
        row("variables stay", "declare @total int; select @@COD_USER, @total",
            "declare @total int; select @@COD_USER, @total", {});
        row("values are not read again", "@ARGUMENTO", "?", {"@COD_USER"});
    }

    void bindsPlaceholders()
    {
        QFETCH(QString, sql);
        const db::Statement statement =
            db::Placeholders().set("COD_USER", 7).set("Column_Uf", "SP").set("ARGUMENTO", "@COD_USER").bind(sql);
        QTEST(statement.sql, "bound");
        QTEST(statement.values, "values");
    }

    void refusesNamesThatAreNoIdentifiers()
    {
        for (const char* name : {"Db_Processo", "Vrel.Sys_Versao", "[dbo].[Tp Arquivo]", "Ação "})
            QVERIFY2(db::isIdentifier(name), name);
        for (const char* name : {"", "a b", "a;b", "a--", "1a", "[a]]", "a(b)", "a\nb", "a."})
            QVERIFY2(!db::isIdentifier(name), name);
        QVERIFY_THROWS_EXCEPTION(db::Error, db::update("t", {{"a = 1, b", 2}}, {{"k", 1}}));
    }

    /// No SQL Server takes part in the tests, so its forms are pinned here.
    void rendersTransactSql()
    {
        const db::Dialect& sql = db::Dialect::of(db::Server::SqlServer);
        db::Parameters microsoft{.server = db::Server::SqlServer,
                                 .driver = "ODBC Driver 18 for SQL Server",
                                 .host = "sql.example",
                                 .database = "d",
                                 .user = "u",
                                 .password = "p;}",
                                 .workstation = "w/1"};
        db::Parameters freeTds = microsoft;
        freeTds.driver.clear();
        db::Parameters withPort = microsoft;
        withPort.port = "1500";

        const std::pair<QString, const char*> forms[] = {
            {sql.limit({"select distinct a from t"}, 5).sql, "select distinct top 5 a from t"},
            {sql.selectForUpdate("t", {"a", "b"}, {{"k", 1}}).sql,
             "select a, b from t with (updlock, holdlock) where k = ?"},
            {sql.returningKey(db::insertInto("t", {{"a", 1}}), "k").sql,
             "insert into t (a) values (?)\n; select scope_identity()"},
            {sql.procedure("PCD_X", {1, 2}).sql, "exec PCD_X ?, ?"},
            {sql.scalarFunction("FN_X", {1}).sql, "select dbo.FN_X(?)"},
            {sql.quote("Tp] Arquivo"), "[Tp]] Arquivo]"},
            {sql.languagePrefix(), "set language portuguese"},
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
    }

    void freeTdsIsToldToCheckTheCertificate()
    {
        const db::Dialect& sql = db::Dialect::of(db::Server::SqlServer);
        sql.connectionString({.host = "office.example", .certificateAuthority = "/etc/office.pem"});
        QFile file(qEnvironmentVariable("FREETDSCONF"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(
            "[office.example]\nhost = office.example\nca file = /etc/office.pem\ncheck certificate hostname = yes\n"));
        QVERIFY_THROWS_EXCEPTION(db::Error, sql.connectionString({.host = "office.example\nca file ="}));
    }

    void encryptsOnlyAwayFromThisMachine()
    {
        const auto mode = [](const char* host) {
            return db::Dialect::of(db::Server::PostgreSql).connectionString({.host = host}).section(';', 1, 1);
        };
        QCOMPARE(mode("127.0.0.1"), "SSLmode=disable");
        QCOMPARE(mode("127.0.0.1.example"), "SSLmode=verify-full");
    }
};

QUORVAN_TEST_MAIN(Statements)
#include "tst_statements.moc"
