/*
 * Runs the upgrade script against test databases and compares what they hold before and after. A
 * temporary SQL function describes a database as pairs of object and content, stateOf collects
 * them in a map, and differences names what two maps do not share. A test takes one state at the
 * moment that must be preserved, runs the script, and expects no differences from a second state.
 * The script runs as a process of its own, so its effects are seen through the test's separate
 * connection.
 */
#include "support/test.h"

#include <QProcess>

using namespace quorvan;
using namespace quorvan::test;

namespace {

/// What a database holds, object by object: each table's rows and each sequence's position, and the definition and
/// grants of every table, column, index, constraint, routine, trigger, view, policy and row type of ours.
const QString stateFunction = R"(
create function pg_temp.estado() returns table (objeto text, valor text) language plpgsql as $body$
declare
    nossos constant oid[] := array(select oid from pg_namespace
                                   where nspname !~ '^pg_' and nspname <> 'information_schema');
    alheios constant oid[] := array(select objid from pg_depend where deptype = 'e');
    item record;
    conteudo text;
begin

    for item in select c.oid::regclass as tabela from pg_class c
                where c.relkind in ('r', 'p') and c.relnamespace = any (nossos)
                  and c.oid <> all (alheios)
    loop
        execute format('select count(*) || '' '' || md5(coalesce(string_agg(x::text, chr(10) order by x::text), ''''))
                        from %s x', item.tabela) into conteudo;
        return query select 'linhas de ' || item.tabela::text, conteudo;
    end loop;

    return query
    select 'sequência ' || s.schemaname || '.' || s.sequencename, s.last_value::text from pg_sequences s
    union all
    select 'esquema ' || n.nspname, coalesce(n.nspacl::text, '') from pg_namespace n where n.oid = any (nossos)
    union all
    select 'relação ' || c.oid::regclass::text,
           c.relkind::text || ' ' || coalesce(c.relacl::text, '') || ' ' || c.relrowsecurity
           || ' ' || coalesce(pg_get_viewdef(c.oid), '')
           || ' ' || coalesce((select string_agg(a.attname || ' ' || format_type(a.atttypid, a.atttypmod) || ' '
                                                 || a.attnotnull || ' ' || coalesce(pg_get_expr(d.adbin, d.adrelid), '')
                                                 || ' ' || coalesce(a.attacl::text, ''), ', ' order by a.attnum)
                               from pg_attribute a left join pg_attrdef d on (d.adrelid, d.adnum) = (a.attrelid, a.attnum)
                               where a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped), '')
    from pg_class c
    where c.relnamespace = any (nossos) and c.oid <> all (alheios)
      and c.relkind not in ('i', 'S', 't')
    union all
    select 'índice ' || i.indexrelid::regclass::text, pg_get_indexdef(i.indexrelid) from pg_index i
    where i.indrelid in (select oid from pg_class where relnamespace = any (nossos))
      and i.indexrelid <> all (alheios)
    union all
    select 'restrição ' || r.conrelid::regclass::text || '.' || r.conname, pg_get_constraintdef(r.oid) from pg_constraint r
    where r.connamespace = any (nossos) and r.conrelid <> 0
    union all
    select 'rotina ' || p.oid::regprocedure::text, md5(pg_get_functiondef(p.oid)) || ' ' || coalesce(p.proacl::text, '')
    from pg_proc p
    where p.pronamespace = any (nossos) and p.oid <> all (alheios) and p.prokind <> 'a'
    union all
    select 'gatilho ' || t.tgrelid::regclass::text || '.' || t.tgname, pg_get_triggerdef(t.oid) || ' ' || t.tgenabled::text
    from pg_trigger t
    where not t.tgisinternal and t.tgrelid in (select oid from pg_class where relnamespace = any (nossos))
    union all
    select 'política ' || p.schemaname || '.' || p.tablename || '.' || p.policyname, p::text from pg_policies p
    where p.schemaname::text::regnamespace = any (nossos);
end $body$)";

using State = QMap<QString, QString>;

State stateOf(Database& database)
{
    // The function lives in the session's temporary schema, and a plain "create function" fails if
    // it is there already, so a second call on the same connection needs this drop. That schema's
    // name starts with "pg_", which the function filters out, so the helper does not show up in
    // the state it measures.
    database.sql("drop function if exists pg_temp.estado()");
    // Rows are hashed in sorted order, so their physical order does not count. Objects belonging
    // to extensions are skipped, and so are aggregates, which pg_get_functiondef refuses.
    database.sql(stateFunction);
    State state;
    // An insert replaces an equal key, so the function's labels matter: "linhas de" and "relação"
    // keep a table's rows apart from its definition.
    for (const db::Row& row : database.sql("select objeto, valor from pg_temp.estado()"))
        state.insert(row[0].toString(), row[1].toString());
    return state;
}

/// The objects that differ, for the failure's message. A sequence counts too: an insert that its conflict turns
/// into an update has still taken a key, and keys taken at every upgrade would run out of their range.
QStringList differences(const State& expected, const State& actual)
{
    // The order of the arguments decides the wording: an object found in the first state alone is
    // "lost", one found in the second alone is "left over". QMap iterates by key, so the list
    // comes in a stable order.
    QStringList differing;
    for (auto item = expected.begin(); item != expected.end(); ++item) {
        // Indexing a const map with a missing key gives an empty string, so without this check a
        // lost object would be reported as changed to nothing.
        if (!actual.contains(item.key()))
            differing << "lost: " + item.key();
        else if (actual[item.key()] != item.value())
            differing << "changed: " + item.key() + " from " + item.value() + " to " + actual[item.key()];
    }
    for (auto item = actual.begin(); item != actual.end(); ++item) {
        if (!expected.contains(item.key()))
            differing << "left over: " + item.key();
    }
    return differing;
}

// The status is the script's exit code, or -1 when it did not end normally; the errors are what it
// wrote to standard error.
struct Run {
    int status = -1;
    QString errors;
};

Run runScript(const QStringList& arguments)
{
    QProcess script;
    script.start(qEnvironmentVariable("QUORVAN_TEST_DATABASE_SCRIPT"), arguments);
    // False means that two minutes have passed or that the script never started.
    if (!script.waitForFinished(120'000))
        abortTest("scripts/database did not end: " + arguments.join(u' '));
    // An exit code means something after a normal exit alone, so a crash is turned into -1, which
    // no caller takes for success.
    return {script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1,
            QString::fromUtf8(script.readAllStandardError())};
}

// For runs that have to succeed. A test that expects a refusal calls runScript and looks at the
// result itself.
void upgrade(const QStringList& arguments)
{
    if (const Run run = runScript(arguments); run.status != 0)
        abortTest("The upgrade failed: " + run.errors);
}

} // namespace

class Upgrade : public QObject {
    Q_OBJECT

private slots:
    void aDatabaseUpgradedAgainAndAgainKeepsEverything_data()
    {
        // The first column picks both the template and the script's first argument, so the two
        // can't disagree.
        QTest::addColumn<bool>("office");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("the demo office") << true << QStringList{"--demo"};
        QTest::newRow("an office") << true << QStringList{};
        QTest::newRow("the directory") << false << QStringList{};
    }

    /// The template has been made by one run of the files; every later run finds their objects there.
    void aDatabaseUpgradedAgainAndAgainKeepsEverything()
    {
        QFETCH(bool, office);
        QFETCH(QStringList, options);
        Database database(office ? Database::Template::Office : Database::Template::Directory);
        const QString name = database.parameters().database;
        if (office) {
            // Rows typed into the office, beside the demo's.
            database.sql("insert into Tb_Fase (Nome) values ('Fase digitada')");
        }
        // Taken after the insert, so the typed row is part of what each run has to keep.
        const State made = stateOf(database);

        for (int run = 1; run <= 2; ++run) {
            // For the demo office the arguments are "office", the database's name and "--demo".
            upgrade(QStringList{office ? "office" : "directory", name} + options);
            // Both runs are compared with the first state, not with each other. A sequence that
            // the first run moves from 10 to 11 is thus reported at once, and small changes can't
            // add up unseen.
            const QStringList differing = differences(made, stateOf(database));
            if (!differing.isEmpty())
                QFAIL(qPrintable(QString("Run %1: %2").arg(run).arg(differing.join('\n'))));
        }
    }

    /// An office that an earlier version upgraded may hold objects that the files no longer define. What an office
    /// keeps in a schema of its own is its own.
    void anUpgradeLeavesOnlyWhatTheFilesDefine()
    {
        Database database;
        // What is created before the state is taken must survive, and what is created after it
        // must go. The view calls the function, so the surviving objects also depend on each
        // other.
        database.sql("create schema relatorios");
        database.sql("create function relatorios.abertos() returns bigint language sql"
                     " return (select count(*) from Db_Processo)");
        database.sql("create view relatorios.Vw_Abertos as select relatorios.abertos() as total");
        const State made = stateOf(database);
        // PostgreSQL won't drop a function while a trigger still uses it, so the upgrade has to
        // remove this pair in the right order or together.
        database.sql("create function private.conta_antiga() returns trigger language plpgsql as $$"
                     " begin return new; end $$");
        database.sql("create trigger antigo before insert on private.Senha for each row execute function "
                     "private.conta_antiga()");
        database.sql("create view private.Vw_Antiga as select 1 as um");
        // A composite type has an entry in pg_class, so the state lists it as a "relação".
        database.sql("create type private.antigo as (um integer)");
        database.sql("create function Vrel.antiga() returns integer language sql return 1");
        // Policy names are unique per table, so both tables can carry this one. The state's key
        // includes schema and table and tells them apart.
        database.sql("create policy antiga on private.Senha using (true)");
        database.sql("create policy antiga on Db_Processo using (true)");

        upgrade({"office", database.parameters().database});
        QCOMPARE(differences(made, stateOf(database)), QStringList());
    }

    /// An office that already holds two rows that a new unique index refuses.
    void anUpgradeThatStopsSaysWhatToDo()
    {
        Database database;
        // The unique index gives way to a plain one with the same name and columns, as otherwise
        // the repeated rows below could not be stored.
        database.sql("drop index Db_Producao_Pedido");
        database.sql(
            "create index Db_Producao_Pedido on Db_Producao (Cod_origem, Cod_RotinaProducao, Codigo_pesquisa)");
        // Copies two existing rows under a search code that marks them, so the table must hold at
        // least two.
        database.sql("insert into Db_Producao (Cod_RotinaProducao, Codigo_pesquisa, Cod_origem, Dt_Solicitacao,"
                     " Cod_UserSolicitacao, Cod_StatusProducao)"
                     " select Cod_RotinaProducao, 'repetido', Cod_origem, Dt_Solicitacao, Cod_UserSolicitacao,"
                     " Cod_StatusProducao from Db_Producao order by cod_Producao limit 2");
        // Gives both copies the same key, (77, 1, repetido), which the message has to quote.
        database.sql(
            "update Db_Producao set Cod_origem = 77, Cod_RotinaProducao = 1 where Codigo_pesquisa = 'repetido'");
        const State before = stateOf(database);

        const Run run = runScript({"office", database.parameters().database});
        // A crash would give -1 and pass this line too; the messages checked next show that the
        // script stopped on purpose.
        QCOMPARE_NE(run.status, 0);
        // PostgreSQL folds unquoted names to lower case, so Db_Producao_Pedido is reported as
        // db_producao_pedido.
        for (const QString& said :
             {QString("A atualização do banco %1 parou e nada foi alterado").arg(database.parameters().database),
              QString("O novo índice único db_producao_pedido não aceita repetição, e a tabela db_producao tem mais de "
                      "uma linha com (cod_origem, cod_rotinaproducao, codigo_pesquisa)=(77, 1, repetido)."),
              QString("Deixe uma só dessas linhas")})
            QVERIFY2(run.errors.contains(said), qPrintable(run.errors));
        // The state includes sequences, and PostgreSQL does not roll those back, so this holds
        // only if the stopped run took no key from them.
        QCOMPARE(differences(before, stateOf(database)), QStringList());

        // The copies were inserted last, so the highest key belongs to one of them. Following the
        // message's advice leaves a single row with that key, and the same upgrade must then
        // succeed.
        database.sql("delete from Db_Producao where cod_Producao = (select max(cod_Producao) from Db_Producao)");
        upgrade({"office", database.parameters().database});
    }
};

QUORVAN_TEST_MAIN(Upgrade)
#include "tst_upgrade.moc"
