/*
 * Tests the sending, cancelling and manual marking of robot requests against the queue table
 * Db_Producao, and the lists and searches over it. Most cases put rows in with queue(), run an
 * action through aplica() and compare the text that fila() makes of the table. Rows put in by
 * queue() carry user 8 and an old date, so a change of user, status or date tells which rows an
 * action has written. The test's origins must be 900 or more, since fila() sees no others.
 */
#include "robot/operations.h"
#include "robot/queries.h"
#include "support/office.h"
#include "support/test.h"

#include <QThread>
#include <QWidget>

#include <thread>

using namespace quorvan;
using robot::Acao;
using robot::Pedido;

namespace {

/// Requests of the routine 1 whose origins no demo row uses.
Pedido pedido(int origem, const QString& codigo = "123")
{
    return {.rotina = 1, .codigoPesquisa = codigo, .origem = origem};
}

/// "origin:code:status:user" of the test's queue rows, in the order of their keys.
QString fila(test::Office& office)
{
    // Ordering by key keeps the order of insertion visible. Without any such row string_agg gives
    // null, which becomes an empty string here.
    return office
        .scalar("select string_agg(concat_ws(':', Cod_origem, Codigo_pesquisa, Cod_StatusProducao, "
                "Cod_UserSolicitacao), ' ' order by cod_Producao) from Db_Producao where Cod_origem >= 900")
        .toString();
}

// Inserts straight into the table, past the robot's own look-up, so a row that is already there is
// the database's to refuse.
void queue(test::Office& office, int origem, int status)
{
    office.sql("insert into Db_Producao (Cod_RotinaProducao, Codigo_pesquisa, Cod_origem, Dt_Solicitacao, "
               "Cod_UserSolicitacao, Cod_StatusProducao) values (1, '123', ?, '2025-01-02 10:00', 8, ?)",
               {origem, status});
}

/// Applies the action as a window does, its right asked and its statements sent on workers, and waits for the batch:
/// true when it went through to its end.
bool aplica(Acao acao, const QList<Pedido>& pedidos, int codValidacao)
{
    // aplica() of the class returns before the batch is over. settle() has to see it through
    // before this function returns, because the callback writes to a local variable and the batch
    // works with the objects declared here.
    QWidget comandos;
    Direitos direitos;
    robot::Aplicacao aplicacao(&comandos);
    bool aplicada = false;
    aplicacao.aplica(direitos, acao, pedidos, codValidacao, [&] { aplicada = true; });
    test::settle();
    return aplicada;
}

} // namespace

// All the cases but the last compare the whole text of fila(), so a row too many, a missing one
// and a wrong order fail alike.
class Queue : public QObject {
    Q_OBJECT

private slots:
    void appliesEachActionToQueuedAndNewRequests_data()
    {
        QTest::addColumn<Acao>("acao");
        QTest::addColumn<QString>("expected");
        // 901 is queued, refused by the robot; 902 and 903 were never queued.
        QTest::newRow("send") << Acao::Enviar << "901:123:1:1 902:O'Brien:1:1 903:123:1:1";
        // A cancel touches the queued request alone; the other two get no row. The quote in
        // O'Brien checks that a code reaches the table as it stands.
        QTest::newRow("cancel") << Acao::Cancelar << "901:123:7:1";
        QTest::newRow("manual") << Acao::EnviadoManualmente << "901:123:8:1 902:O'Brien:8:1 903:123:8:1";
    }

    void appliesEachActionToQueuedAndNewRequests()
    {
        QFETCH(Acao, acao);
        QFETCH(QString, expected);
        test::Office office;
        // The row starts with status 4 and user 8, and the expected texts have it end with the
        // action's status and user 1.
        queue(office, 901, 4);
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(aplica(acao, {pedido(901), pedido(902, "O'Brien"), pedido(903)}, 1));
        QCOMPARE(fila(office), expected);
        // The minimum takes in 901, queued with a date in 2025, so that row must have been given a
        // new date too. The bound is generous: a start at 10:00:05.700 counts as 10:00:04.000,
        // which leaves room for times stored without their fraction.
        QVERIFY(office.scalar("select min(Dt_Solicitacao) from Db_Producao where Cod_origem >= 900").toDateTime()
                >= antes.addMSecs(-antes.time().msec()));
        QVERIFY(office.dialogs.takeTexts().isEmpty());
    }

    /// A second click while the batch runs starts nothing, and the commands are off until the batch has ended.
    void aSecondClickWhileTheBatchRunsStartsNothing()
    {
        test::Office office;
        QWidget comandos;
        Direitos direitos;
        robot::Aplicacao aplicacao(&comandos);
        int aplicadas = 0;
        aplicacao.aplica(direitos, Acao::Enviar, {pedido(901), pedido(902)}, 1, [&] { ++aplicadas; });
        // The second call is made once the batch is known to be running, since that is the state
        // under test.
        test::waitFor([&] { return aplicacao.ocupada(); }, "the batch to start");
        QVERIFY(!comandos.isEnabled());
        aplicacao.aplica(direitos, Acao::Cancelar, {pedido(901)}, 1, [&] { ++aplicadas; });
        test::settle();
        QCOMPARE(aplicadas, 1);
        QVERIFY(comandos.isEnabled());
        // Status 1 on 901, and not 7, shows that the cancel was dropped and not put off until
        // later.
        QCOMPARE(fila(office), "901:123:1:1 902:123:1:1");
    }

    void aRequestQueuedSinceTheListWasReadIsUpdatedNotQueuedTwice()
    {
        test::Office office;
        // The module's row said that 901 had no queue row; another workstation has queued it since.
        queue(office, 901, 3);
        // The requests carry no hint of the row that 901 has by now, so the action must find it by
        // itself. It updates 901 and inserts 902.
        QVERIFY(aplica(Acao::Enviar, {pedido(901), pedido(902)}, 0));
        QCOMPARE(fila(office), "901:123:1:1 902:123:1:1");
        // Two workstations inserting at once: the second insert is refused.
        QVERIFY_THROWS_EXCEPTION(db::Error, queue(office, 902, 1));
        QCOMPARE(fila(office), "901:123:1:1 902:123:1:1");
    }

    /// Another workstation sends the same new request at the same moment: the send that comes second waits for the
    /// first, finds its row and updates it, with no message and no second row.
    void aRequestSentAtOnceFromTwoWorkstationsIsQueuedOnce()
    {
        test::Office office;
        std::atomic<bool> inseriu = false;
        // The parameters are copied into the thread, which opens connections of its own and leaves
        // the office to the test's thread.
        std::thread outra([&, parameters = office.parameters()] {
            db::Connection db(parameters);
            // A second connection, outside the transaction, so that each poll sees the current
            // sessions while the first keeps its transaction open.
            db::Connection vigia(parameters);
            db.transaction([&] {
                if (!robot::filaParaGravar(db, pedido(904)))
                    db.execute(robot::insereFila(pedido(904), 1, QDateTime(QDate(2025, 1, 2), QTime(10, 0))));
                // Set while the transaction is still open, so the test's own send starts against a
                // row that is not committed yet.
                inseriu = true;
                const db::Statement esperando{"select count(*) from pg_stat_activity "
                                              "where datname = current_database() and wait_event_type = 'Lock'"};
                // Holds the transaction open until some session of this database waits for a lock,
                // which is the send below. The limit of 250 turns of 20 ms, 5 seconds, keeps the
                // test from hanging if nothing ever waits.
                for (int vez = 0; vez < 250 && vigia.query(esperando).scalar().toInt() == 0; ++vez)
                    QThread::msleep(20);
            });
        });
        test::waitFor([&] { return inseriu.load(); }, "the other workstation's send");
        const bool enviou = aplica(Acao::Enviar, {pedido(904)}, 0);
        // Joined before the checks, so the other transaction has ended by the time the table is
        // read.
        outra.join();
        QCOMPARE(office.dialogs.takeTexts(), QStringList());
        QVERIFY(enviou);
        QCOMPARE(fila(office), "904:123:1:1");
        // Both sends leave the same status and user, so the date alone tells that the second one
        // updated the row of the first.
        QVERIFY(office.scalar("select Dt_Solicitacao from Db_Producao where Cod_origem = 904").toDateTime().date()
                != QDate(2025, 1, 2));
    }

    void aNoToTheServersQuestionSkipsThatRequestAndTheBatchGoesOn()
    {
        test::Office office;
        // The trigger refuses the insert of 902 with a text in AVISO2 marks, which is put to the
        // user as a question and not shown as an error.
        office.sql("create function test_pergunta() returns trigger language plpgsql as $$ begin "
                   "if new.Cod_origem = 902 then raise exception '<AVISO2>Enviar mesmo assim?</AVISO2>'; end if; "
                   "return new; end $$");
        office.sql("create trigger test_pergunta before insert on Db_Producao for each row "
                   "execute function test_pergunta()");
        office.dialogs.answer("Não");
        // A request skipped by a No still lets the batch reach its end, so the result is true.
        QVERIFY(aplica(Acao::Enviar, {pedido(901), pedido(902), pedido(903)}, 1));
        const QList<messages::Message> asked = office.dialogs.take();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].text.contains("Enviar mesmo assim?"));
        QCOMPARE(fila(office), "901:123:1:1 903:123:1:1");
    }

    void aCancelOfNeverQueuedRequestsWritesNothing()
    {
        test::Office office;
        QVERIFY(aplica(Acao::Cancelar, {pedido(902), pedido(903)}, 0));
        QCOMPARE(fila(office), "");
    }

    void aRefusedRightWritesNothing()
    {
        test::Office office(8);
        // The refusal covers the manual marking alone: the same user's send at the end goes
        // through.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (8, 84, false)");
        queue(office, 901, 4);
        QVERIFY(!aplica(Acao::EnviadoManualmente, {pedido(901), pedido(902)}, 1));
        // One message for two requests: the right is asked for the batch, not for each request.
        QCOMPARE(office.dialogs.take().size(), 1);
        QCOMPARE(fila(office), "901:123:4:8");
        QVERIFY(aplica(Acao::Enviar, {pedido(901)}, 1));
        QCOMPARE(fila(office), "901:123:1:8");
    }

    void aFailedStatementStopsTheBatchThere()
    {
        test::Office office;
        office.sql("alter table Db_Producao add constraint falha check (Cod_origem <> 902)");
        // 903 is queued first and so comes first in fila(). It keeps status 4 and user 8 because
        // the batch stopped at 902, while 901, already written, is not undone.
        queue(office, 903, 4);
        QVERIFY(!aplica(Acao::Enviar, {pedido(901), pedido(902), pedido(903)}, 1));
        QCOMPARE(office.dialogs.take().size(), 1);
        QCOMPARE(fila(office), "903:123:4:8 901:123:1:1");
    }

    void listsByTheFlagsAsTheTabSendsThem()
    {
        test::Office office;
        const auto numeros = [&](records::FiltroRobot filtro) {
            return robot::listaNumeros(*Session::current().pool()->acquire(), 1, filtro);
        };
        // With no flag set nothing is listed; the last flag alone lists the refused ones, whose
        // requests read "RE" or "FA".
        QCOMPARE(numeros({false, false, false, false}).size(), 0);
        const QList<robot::NumeroProducao> recusados = numeros({false, false, false, true});
        QVERIFY(!recusados.isEmpty());
        for (const robot::NumeroProducao& numero : recusados) {
            QVERIFY2(numero.descricao.contains("recusada"), qPrintable(numero.descricao));
            for (const robot::PedidoProducao& pedido :
                 robot::listaPedidos(*Session::current().pool()->acquire(), numero, {false, false, false, true}))
                QVERIFY2(pedido.status.text == "RE" || pedido.status.text == "FA", qPrintable(pedido.status.text));
        }
        // The same boxes are sent in two ways: a ticked one is -1 from the tab and 1 from the
        // module, a cleared one 0 from both.
        QCOMPARE(robot::flagsDe({true, false, true, false}, robot::Marcacao::Aba), (QList{-1, 0, -1, 0}));
        QCOMPARE(robot::flagsDe({true, false, true, false}, robot::Marcacao::Modulo), (QList{1, 0, 1, 0}));

        // The manager's search with every box cleared sends an empty text, never null, and a quote as it stands.
        const db::Statement vazia = robot::pesquisaProducao(QString(), {false, false, false, false});
        QCOMPARE(vazia.values.value(0), db::Value(QString("")));
        QVERIFY(!vazia.values.value(0).isNull());
        QCOMPARE(vazia.values.mid(2), (QList<db::Value>{0, 0, 0, 0})); // After the user's code.
        const db::Statement aspas = robot::pesquisaProducao("O'Brien", {true, true, true, true});
        QCOMPARE(aspas.values.value(0), db::Value(QString("O'Brien")));
        // The text travels as a bound value and is no part of the SQL; the query is then run to
        // see that the server accepts it.
        QVERIFY(!aspas.sql.contains("O'Brien"));
        QVERIFY(Session::current().pool()->acquire()->query(aspas).isEmpty());
    }
};

QUORVAN_TEST_MAIN(Queue)
#include "tst_queue.moc"
