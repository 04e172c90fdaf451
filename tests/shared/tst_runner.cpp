/*
 * Runs server conversations against a test database and checks what the user sees, what the caller
 * gets back and which rows stay. A trigger talks according to the text inserted, scripted answers
 * reply to its questions, and one table of rows serves both the direct run and the run on a
 * worker. Work given to a loader hands over its result during test::settle(), so those tests start
 * it, may check that nothing has come yet, settle, and then look. The later tests put rights
 * checks and competing loads through the same cycle.
 */
#include "shared/loader.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "support/mainthread.h"
#include "support/test.h"

#include <QThread>

using namespace quorvan;

namespace {

/// A table whose trigger talks back, as the value written asks it to.
void createTalkingTable(test::Office& office)
{
    // The checks run from top to bottom and a text may hold several words, so "pergunta recusa"
    // asks first and refuses only after a yes. A sequence is not rolled back with its transaction:
    // "conflito uma vez" draws 1 and fails, and its repeat draws 2 and passes. A plain table
    // counter would go back to 1 and fail every time.
    office.sql(R"(
        create table conversa (k serial primary key, texto text);
        create sequence conflitos;
        grant all on conversa, conversa_k_seq, conflitos to public;
        create function conversa_tg() returns trigger language plpgsql as $$
        begin
            if new.texto like '%avisa%' then
                perform aviso('Primeiro');
                raise notice 'sem marca';
                perform aviso(repeat('Atenção ', 150));
            end if;
            if new.texto like '%pergunta%' then perform pergunta('Continuar?'); end if;
            if new.texto like '%insiste%' then perform pergunta('Mesmo?'); end if;
            if new.texto like '%recusa%' then perform recusa('Não pode'); end if;
            if new.texto like '%falha%' then raise exception 'quebrou'; end if;
            -- Another workstation's transaction wins, every time or the first.
            if new.texto like '%conflito sempre%' then
                raise exception 'could not serialize access' using errcode = 'serialization_failure';
            end if;
            if new.texto like '%conflito uma vez%' and nextval('conflitos') = 1 then
                raise exception 'deadlock detected' using errcode = 'deadlock_detected';
            end if;
            return new;
        end $$;
        create trigger fala before insert on conversa for each row execute function conversa_tg())");
}

/// The talking table, and the user's answers to come.
void prepare(test::Office& office, const QStringList& answers)
{
    createTalkingTable(office);
    // Answers are used in the order given, so they must stand in the order in which the trigger
    // will ask.
    for (const QString& answer : answers)
        office.dialogs.answer(answer);
}

/// The texts of the boxes shown, which all bear the topic.
QStringList boxesOf(test::Office& office)
{
    QStringList boxes;
    for (const messages::Message& message : office.dialogs.take()) {
        // A wrong caption comes back as the list itself, so the caller's comparison fails and
        // prints it.
        if (message.caption != "Quorvan - Teste")
            return {"Not under the topic: " + message.caption};
        boxes.append(message.text);
    }
    return boxes;
}

// Leaves k to its serial default, so the key of the row comes from the database and may skip
// numbers after a rolled back try.
db::Statement say(const QString& texto)
{
    return db::insertInto("conversa", {{"texto", texto}});
}

} // namespace

class Runner : public QObject {
    Q_OBJECT

private slots:
    void conversesWithTheServer_data()
    {
        // The columns must be declared in the order in which the row helper below streams its
        // values.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<Outcome::Kind>("kind");
        using enum Outcome::Kind;
        // The answers are part of the row's name, because "pergunta insiste" stands twice and
        // differs only in its second answer.
        const auto row = [](const char* texto, QStringList answers, QStringList boxes, Outcome::Kind kind) {
            QTest::addRow("%s %s", texto, qPrintable(answers.join(' '))) << texto << answers << boxes << kind;
        };
        // 8 characters times 150 make 1200, which must reach the box uncut, with the last space.
        // The trigger's plain notice, "sem marca", is expected in no box.
        const QString longNotice = QString("Atenção ").repeated(150);
        row("avisa", {}, {"Primeiro", longNotice}, Done);
        // Both notices were given before the refusal, yet only the refusal is shown: notices are
        // held back until the work has succeeded.
        row("avisa recusa", {}, {"Não pode"}, Refused);
        row("falha", {}, {"quebrou"}, Refused);
        // The trigger gives its notices before it asks, but they appear after the question, and
        // once, although the question interrupts the first run.
        row("avisa pergunta", {"Sim"}, {"Continuar?", "Primeiro", longNotice}, Done);
        row("pergunta", {"Não"}, {"Continuar?"}, Declined);
        // The first yes must still hold when the second question comes, or "Continuar?" would be
        // shown twice.
        row("pergunta insiste", {"Sim", "Sim"}, {"Continuar?", "Mesmo?"}, Done);
        row("pergunta insiste", {"Sim", "Não"}, {"Continuar?", "Mesmo?"}, Declined);
        row("pergunta recusa", {"Sim"}, {"Continuar?", "Não pode"}, Refused);
        row("conflito uma vez", {}, {}, Done);
        // One yes has to last through the repeat that the conflict causes as well. The first run
        // stops at the question before it draws from the sequence, the next draws 1 and fails, and
        // the last draws 2.
        row("pergunta conflito uma vez", {"Sim"}, {"Continuar?"}, Done);
        // Repeating has an end: when the conflict does not go away, the server's English text is
        // replaced by this one and the outcome is a refusal.
        row("conflito sempre", {},
            {"Outra estação de trabalho estava alterando os mesmos registros ao mesmo tempo, e nada foi gravado. Tente "
             "novamente."},
            Refused);
    }

    void conversesWithTheServer()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, answers);
        test::Office office;
        prepare(office, answers);

        // The second argument names the column whose new value comes back as outcome.key.
        const Outcome outcome = TExecRaisErrorQuery("Teste").insert(say(texto), "k");

        QTEST(boxesOf(office), "boxes");
        QTEST(outcome.kind, "kind");
        // The sum equals the key only if exactly that row was written. With no row it is 0, which
        // is also the key of a refused or declined insert. After "conflito uma vez" the key need
        // not be 1, so it is compared with the table and not with a fixed number.
        QCOMPARE(office.scalar("select coalesce(sum(k), 0) from conversa").toInt(), outcome.key);
        QCOMPARE(outcome.key > 0, bool(outcome));
        // However the conversation ends, it may leave no row behind in this table.
        QCOMPARE(office.scalar("select count(*) from sys_logPrompt"), 0);
    }

    /// The same conversation, with the statements on a worker and the boxes on the main thread.
    void conversesFromAWorker_data() { conversesWithTheServer_data(); }

    void conversesFromAWorker()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, answers);
        test::Office office;
        prepare(office, answers);

        Loader loader;
        std::optional<TExecRaisErrorQuery::Answer> answer;
        // Written on the worker and read on the main thread, hence atomic.
        std::atomic<bool> onMainThread = false;
        TExecRaisErrorQuery("Teste").transaction(
            loader,
            [&](db::Connection& db) {
                onMainThread = QThread::currentThread() == qApp->thread();
                db.execute(say(texto));
            },
            [&](TExecRaisErrorQuery::Answer given) { answer = std::move(given); });
        // The answer may not come from within the call itself; the caller must be free to go on
        // first.
        QVERIFY(!answer);
        test::settle();

        // An empty stopped means that the work threw nothing of its own. Refusals and declined
        // questions are told by the outcome instead.
        QVERIFY(answer && !answer->stopped && !onMainThread);
        QTEST(boxesOf(office), "boxes");
        QTEST(answer->outcome.kind, "kind");
        // This form hands back no key to compare, so the row count shows whether the transaction
        // was kept.
        QCOMPARE(office.scalar("select count(*) from conversa").toInt(), answer->outcome ? 1 : 0);
        QCOMPARE(office.scalar("select count(*) from sys_logPrompt"), 0);
    }

    /// What the work throws on purpose rolls it back and comes to the caller as such; a cancelled loader gets nothing.
    void aWorkersTransactionStopsOrIsDropped()
    {
        // A type that the runner cannot know, so it can reach the caller only if the exception is
        // carried over unchanged.
        struct Stop {};
        test::Office office;
        createTalkingTable(office);
        office.dialogs.answer("Sim");

        Loader loader;
        std::optional<TExecRaisErrorQuery::Answer> answer;
        const auto take = [&](TExecRaisErrorQuery::Answer given) { answer = std::move(given); };
        TExecRaisErrorQuery("Teste").transaction(
            loader,
            [](db::Connection& db) {
                db.execute(say("pergunta"));
                // Reached only in the run where the question already has its yes. The row is
                // inserted by then, so the count of 0 below proves a rollback.
                throw Stop();
            },
            take);
        test::settle();
        QVERIFY(answer && answer->stopped && !answer->outcome);
        // The stored exception is thrown again here, on the main thread, to check that its type
        // survived the change of thread.
        QVERIFY_THROWS_EXCEPTION(Stop, std::rethrow_exception(answer->stopped));
        QCOMPARE(office.scalar("select count(*) from conversa"), 0);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Teste: Continuar?"});
        QCOMPARE(office.scalar("select count(*) from sys_logPrompt"), 0);

        // Emptied so that a value found after the cancel could only come from the second
        // transaction.
        answer.reset();
        TExecRaisErrorQuery("Teste").transaction(
            loader, [](db::Connection& db) { db.execute(say("avisa")); }, take);
        loader.cancel();
        // Waiting before settling matters: once the worker has ended, anything it had sent would
        // be delivered by the settle, and the checks below would see it.
        loader.waitForWork();
        test::settle();
        QVERIFY(!answer);
        QCOMPARE(office.dialogs.takeTexts(), {});
    }

    /// A statement that names a topic speaks under it, and those before it under the runner's, which may be none.
    void eachStatementSpeaksUnderItsTopic()
    {
        test::Office office;
        createTalkingTable(office);
        Loader loader;
        std::optional<TExecRaisErrorQuery::Answer> answer;
        const auto converse = [&](const QString& segundo) {
            answer.reset();
            // An empty topic leaves the caption as "Quorvan - " with nothing after it.
            TExecRaisErrorQuery({}).transaction(
                loader,
                [segundo](db::Connection& db, Outcome& outcome) {
                    db.execute(say("avisa"));
                    // Changes the topic for what follows within the same transaction. Notices
                    // already received keep theirs, although all the boxes are shown only at the
                    // end.
                    TExecRaisErrorQuery::speaksAs(db, outcome, "Outro");
                    db.execute(say(segundo));
                },
                {}, [&](TExecRaisErrorQuery::Answer given) { answer = std::move(given); });
            test::settle();
            QStringList captions;
            for (const messages::Message& message : office.dialogs.take())
                captions.append(message.caption + ": " + message.text.left(9));
            return captions;
        };
        QCOMPARE(converse("avisa"), (QStringList{"Quorvan - : Primeiro", "Quorvan - : Atenção A",
                                                 "Quorvan - Outro: Primeiro", "Quorvan - Outro: Atenção A"}));
        QVERIFY(answer && answer->outcome);
        // The first statement's notices are dropped too, because the refusal undoes the
        // transaction they belong to.
        QCOMPARE(converse("recusa"), QStringList{"Quorvan - Outro: Não pode"});
        QCOMPARE(answer->outcome.kind, Outcome::Kind::Refused);
    }

    void aJobRepeatsItsWholeTransactionAfterYes()
    {
        test::Office office;
        createTalkingTable(office);
        office.dialogs.answer("Sim");

        bool done = false;
        Loader job;
        job.startTask(
            [](std::stop_token) {
                // This overload takes no loader and runs on the thread that calls it, here the
                // job's own. Its outcome becomes the job's result, true only if the work was done.
                return bool(TExecRaisErrorQuery("Arquivo").transaction([](db::Connection& db) {
                    db.execute(say("antes"));
                    db.execute(say("pergunta"));
                }));
            },
            [&](bool result) { done = result; });
        test::settle();

        QVERIFY(done);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Arquivo: Continuar?"});
        // "antes" was inserted in the run that the question broke off and again in the repeat.
        // Finding it once shows that the first insert was undone.
        QCOMPARE(office.scalar("select string_agg(texto, ' ' order by k) from conversa"), "antes pergunta");
    }

    void rightsAreRefusedInTheDatabasesWords()
    {
        test::Office office;
        // The user an Office starts with holds this right, so the refusal below comes from the
        // change of user.
        QVERIFY(RegrasUsuario(Regra::AdicionarArquivo));

        office.logOn(test::Office::restrictedUser);
        QVERIFY(!RegrasUsuario(Regra::AdicionarArquivo));
        // The expected words are read from the database function itself, so the test holds no copy
        // of them that could go stale.
        const QString reason = office.sql("select * from FN_SYS_RegraValidacao(124, 6, null)").first()[1].toString();
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Regras de Usuário: " + reason});

        // A check that cannot be made counts as a refusal, and is told with an error icon instead
        // of a reason.
        office.setReachable(false);
        QVERIFY(!RegrasEdicao("Db_Processo", 1));
        QCOMPARE(office.dialogs.take().value(0).icon, messages::Icon::Error);
    }

    /// The window goes on while its command's rights travel; the command runs once they have all allowed it.
    void aCommandRunsOnceItsRightsHaveCome()
    {
        test::Office office;
        int runs = 0;
        const auto command = [&runs] { ++runs; };
        // Held in an optional so that it can be destroyed below while a check is still under way.
        std::optional<Direitos> direitos(std::in_place);
        direitos->pede({regraUsuario(Regra::AdicionarArquivo), regraEdicao("Db_Processo", 1)}, command);
        QVERIFY(direitos->pendente() && runs == 0);
        // The first request is still pending, and the two together must lead to one run, not two.
        direitos->pede({regraUsuario(Regra::AdicionarArquivo)}, command); // A double click.
        test::settle();
        QCOMPARE(runs, 1);
        QVERIFY(office.dialogs.take().isEmpty());

        // Nothing runs for a window that has gone, or a selection that has changed.
        direitos->pede({regraUsuario(Regra::AdicionarArquivo)}, command);
        direitos->cancel();
        direitos->pede({regraUsuario(Regra::AdicionarArquivo)}, command);
        // Destroying the object must drop the pending command just as cancel() does, since the
        // command may refer to things that go with the window.
        direitos.reset();
        test::settle();
        QCOMPARE(runs, 1);

        // Refused as RegrasUsuario refuses, and at the first check that refuses.
        office.logOn(test::Office::restrictedUser);
        Direitos restrito;
        restrito.pede({regraEdicao("Db_Processo", 1), regraUsuario(Regra::AdicionarArquivo),
                       regraUsuario(Regra::AdicionarArquivo)},
                      command);
        test::settle();
        const QString reason = office.sql("select * from FN_SYS_RegraValidacao(124, 6, null)").first()[1].toString();
        // The edit right passes, the first user right refuses and the second is not heard: one box
        // for three checks.
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Regras de Usuário: " + reason});

        office.setReachable(false);
        restrito.pede({regraEdicao("Db_Processo", 1)}, command);
        test::settle();
        const QList<messages::Message> failed = office.dialogs.take();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.value(0).icon, messages::Icon::Error);
        QCOMPARE(failed.value(0).caption, "Quorvan - Regras de Alteração");
        QCOMPARE(runs, 1);
    }

    /// A step that goes on either way hears whether every check allowed it, and at once when there was none to ask.
    void aStepHearsWhetherItsRightsAllowedIt()
    {
        test::Office office;
        QList<bool> answers;
        const auto answer = [&answers](bool permitido) { answers.append(permitido); };
        Direitos direitos;
        // With nothing to check, the answer is given before confere returns, as the comparison
        // without a settle shows.
        direitos.confere({}, answer);
        QCOMPARE(answers, QList<bool>({true}));

        direitos.confere({regraUsuario(Regra::AdicionarArquivo), regraEdicao("Db_Processo", 1)}, answer);
        // Still one answer, because real checks have to travel and reply only during the settle.
        QCOMPARE(answers.size(), 1);
        test::settle();
        QCOMPARE(answers, QList<bool>({true, true}));

        office.logOn(test::Office::restrictedUser);
        direitos.confere({regraEdicao("Db_Processo", 1), regraUsuario(Regra::AdicionarArquivo)}, answer);
        direitos.confere({regraUsuario(Regra::AdicionarArquivo)}, answer); // A double click answers once.
        test::settle();
        // Two requests were refused, but the second came while the first was pending, so one false
        // is added and one box shown.
        QCOMPARE(answers, QList<bool>({true, true, false}));
        QCOMPARE(office.dialogs.take().size(), 1);

        // The waiting form names whoever asked, not the rights themselves.
        const test::MainThreadStatements sent;
        // Continue lets the test go on past the expected failure, so the recorded statement can
        // still be examined.
        QEXPECT_FAIL("", "a product file that waits on the main thread breaks the rule", Continue);
        // The path is passed by hand to stand for the caller's place, which the record below must
        // begin with.
        QVERIFY(!permite(regraUsuario(Regra::AdicionarArquivo), "src/people/participante/tab.cpp"));
        const QStringList taken = sent.taken();
        QCOMPARE(taken.size(), 1);
        QVERIFY2(taken.first().startsWith("src/people/participante/tab.cpp ") && taken.first().contains("FN_SYS_"),
                 qPrintable(taken.first()));
        office.dialogs.take();
    }

    void onlyTheNewestLoadOfALivingOwnerAnswers()
    {
        test::Office office;
        QStringList answers;
        const auto load = [&](Loader& loader, const char* sql) {
            loader.start([sql](db::Connection& db) { return db.query({sql}).scalar().toString(); },
                         [&](const QString& text) { answers.append(text); },
                         [&](const QString& error) { answers.append("failed: " + error); });
        };

        Loader loader, failing;
        // The sleep of one second keeps this load busy while the next one starts on the same
        // loader and takes its place.
        load(loader, "select 'lento' from pg_sleep(1)");
        load(loader, "select 'novo'");
        {
            // Leaving the block destroys the loader straight after the start, so its load has no
            // owner left to answer.
            Loader closed;
            load(closed, "select 'fechado'");
        }
        test::settle();
        // Uses its own loader and starts after the settle, so "novo" is sure to come first in the
        // list.
        load(failing, "select 1 / 0");
        test::settle();
        QCOMPARE(answers, QStringList({"novo", "failed: division by zero"}));
    }
};

QUORVAN_TEST_MAIN(Runner)
#include "tst_runner.moc"
