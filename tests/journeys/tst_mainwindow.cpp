/*
 * Walks the main window through logon, opening modules from tiles, the questions before the
 * program ends, and the loss of the database. A tile asks for a right and then goes through
 * Navigation, where the test modules are registered; an opened module makes the main window step
 * aside. Journey::nobody leaves the logon to the test, so that registrations and database changes
 * can come before it, while a plain Journey starts logged on.
 */
#include "app/querylogwindow.h"
#include "app/tiles.h"
#include "db/querylog.h"
#include "files/transfers.h"
#include "shared/navigation.h"
#include "shared/requests/progress.h"
#include "shared/runner.h"
#include "support/test.h"
#include "ui/widgets.h"

#include <QAction>
#include <QPlainTextEdit>

#include <condition_variable>

using namespace quorvan;
using test::Journey;

namespace {

/// Stands in for every module, so that these journeys hold whichever modules the program has.
class Module : public ui::ModuleWindow {
    Q_OBJECT

public:
    // All modules share this one name, so finding FrmModulo tells that a module opened, not which
    // one; everyTileAsksForItsOwnModule tells the tiles apart by the right they ask for.
    Module()
        : ModuleWindow("FrmModulo")
    {
    }
};

void provide(Modulo modulo)
{
    Navigation::provideModule(modulo, [](QObject* opener) {
        ui::single<Module>()->showCentred(opener);
        return true;
    });
}

/// Before the logon, since a tile is enabled as the main window is built.
void logOnWithModules(Journey& journey, int codUser)
{
    using enum Modulo;
    for (Modulo modulo :
         {Consulta, Publicacao, Tabela, Pessoa, Financeiro, Zunt, Tarefa, Cadastro, Indicador, Kolm, Robot})
        provide(modulo);
    journey.logOn(codUser);
}

} // namespace

class MainWindow : public QObject {
    Q_OBJECT

private slots:
    void aTileAsksForTheRight()
    {
        Journey journey(Journey::nobody);
        logOnWithModules(journey, Journey::restrictedUser);
        QVERIFY(!test::findWindow("FrmLogQuery"));

        journey.clickTile(Modulo::Tabela);
        QCOMPARE(journey.dialogs.takeTexts(),
                 QStringList{"Quorvan - Regras de Usuário: Usuário sem permissão para abrir o módulo de tabelas."});
        QVERIFY(test::findWindow("FrmPrincipal") && !test::findWindow("FrmModulo"));

        // Kolm has a right of its own.
        journey.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (6, 109, true)");
        // The right was granted after the logon and works at the next click, so it is looked up
        // then and not kept from the logon.
        journey.clickTile(Modulo::Kolm);
        QVERIFY(test::findWindow("FrmModulo") && !test::findWindow("FrmPrincipal"));
    }

    /// Each tile asks right 1 for its module, and Kolm right 109 for module 11; none sends its key as null.
    void everyTileAsksForItsOwnModule()
    {
        Journey journey(Journey::nobody);
        // Recording starts before the logon, so the rights asked there are taken and dropped
        // below; each comparison then sees what its own click asked.
        journey.recordRights();
        logOnWithModules(journey, Journey::administrator);
        journey.rightsAsked();
        using enum Modulo;
        const QList<std::pair<Modulo, QString>> tiles{
            {Consulta, "1/1/1"}, {Tarefa, "1/1/8"},     {Cadastro, "1/1/9"}, {Publicacao, "1/1/2"},
            {Zunt, "1/1/6"},     {Indicador, "1/1/10"}, {Tabela, "1/1/3"},   {Pessoa, "1/1/4"},
            {Robot, "1/1/13"},   {Financeiro, "1/1/5"}, {Kolm, "109/1/11"},
        };
        for (const auto& [modulo, asked] : tiles) {
            journey.clickTile(modulo);
            QCOMPARE(journey.rightsAsked(), asked);
        }
    }

    void itStepsAsideForAModuleAndEndsTheProgramWithoutOne()
    {
        Journey journey(Journey::nobody);
        logOnWithModules(journey, Journey::administrator);
        QWidget* principal = test::window("FrmPrincipal");
        test::screenshot(principal, "main-window");

        test::press(test::child(principal, "MnGerencialProcesso"), Qt::Key_Tab);
        QCOMPARE(principal->focusWidget()->objectName(), "MnConsultaTarefa");
        test::press(principal->focusWidget(), Qt::Key_Return);
        QVERIFY(!principal->isVisible());

        // The menu action brings the main window back while a module is open. Closing it then just
        // hides it, since FrmModulo still gives the user something to work in; once that is closed
        // too, the same click ends the program.
        principal->findChild<QAction*>("AbrirMenu1")->trigger();
        test::click(principal, "PnlFechar");
        QVERIFY(!principal->isVisible() && !journey.hasEnded());

        test::click(test::window("FrmModulo"), "PnlFechar");
        test::click(principal, "PnlFechar");
        QVERIFY(journey.hasEnded());

        journey.logOn(Journey::administrator);
        test::window("FrmPrincipal")->findChild<QAction*>("EncerrarAplicao1")->trigger();
        QVERIFY(journey.hasEnded());
    }

    void itAsksBeforeEndingATransfer()
    {
        Journey journey;
        QWidget* principal = test::window("FrmPrincipal");
        files::transfers().start({.work = [](files::TtaskAcoes& task) {
            std::mutex mutex;
            std::unique_lock lock(mutex);
            // The predicate is always false and nobody notifies, so the wait ends only when a stop
            // is requested. The transfer therefore can't finish by itself before the questions
            // below. condition_variable_any is needed because std::condition_variable has no wait
            // that takes a stop token.
            std::condition_variable_any().wait(lock, task.control().stop, [] { return false; });
            return files::Result{};
        }});

        journey.dialogs.answer("Não");
        // One answer serves both attempts, by the panel and by the menu action. With the Sim below
        // that makes the three dialogs counted at the end.
        test::click(principal, "PnlFechar");
        principal->findChild<QAction*>("EncerrarAplicao1")->trigger();
        QVERIFY(principal->isVisible() && !journey.hasEnded());

        journey.dialogs.answer("Sim");
        test::click(principal, "PnlFechar");
        QVERIFY(journey.hasEnded());
        QCOMPARE(journey.dialogs.take().size(), 3);
    }

    void anOpenEditorIsAskedBeforeTheProgramEnds()
    {
        Journey journey;
        QWidget* principal = test::window("FrmPrincipal");
        Navigation::open(AbreAndamento{.codPasta = 1}, principal);
        QWidget* editor = test::window("FrmInfAndamento");
        test::type(editor, "MmDescricao", "Ainda não salvo.");

        journey.dialogs.answer("Não");
        test::click(principal, "PnlFechar");
        QStringList asked = journey.dialogs.takeTexts();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].endsWith("Deseja Fechar esta janela de Andamento?"), qPrintable(asked[0]));
        QVERIFY(!journey.hasEnded());
        QVERIFY(test::findWindow("FrmInfAndamento"));

        journey.dialogs.answer("Sim");
        principal->findChild<QAction*>("EncerrarAplicao1")->trigger();
        QCOMPARE(journey.dialogs.take().size(), 1);
        QVERIFY(journey.hasEnded());
    }

    void whatTheDatabasesSaidAtTheLogonStaysReadable()
    {
        Journey journey(Journey::nobody);
        // Both notices have to be set before the logon, which reads them. LblRecado joins them
        // with a line feed, the directory's first, and keeps the bold tags as they were written.
        journey.directory.sql("update Sys_Escritorio set Mensagem = 'Manutenção no sábado, das 8h às 12h.'");
        journey.sql("update Tb_Usuario set Mensagem = 'Atualize seu <b>cadastro</b>.'");
        journey.logOn(Journey::administrator);
        QWidget* principal = test::window("FrmPrincipal");
        test::screenshot(principal, "main-window-notice");
        QCOMPARE(test::child<QLabel>(principal, "LblRecado")->text(),
                 "Manutenção no sábado, das 8h às 12h.\nAtualize seu <b>cadastro</b>.");
    }

    void aMissingOrBrokenModuleStrandsNobody()
    {
        Journey journey(Journey::nobody);
        // Registrations are state shared through Navigation, so earlier ones are cleared first.
        // Robot must have no module here, or its tile would be enabled.
        Navigation::clear();
        Navigation::provideModule(Modulo::Tarefa, [](QObject*) -> bool { throw std::runtime_error("quebrou"); });
        Navigation::provideModule(Modulo::Pessoa, [](QObject*) { return true; });
        journey.logOn(Journey::administrator);
        QWidget* principal = test::window("FrmPrincipal");
        test::screenshot(principal, "main-window-few-modules");
        QVERIFY(!test::child(principal, app::tileName(Modulo::Robot))->isEnabled());

        journey.clickTile(Modulo::Tarefa);
        QCOMPARE(journey.dialogs.takeTexts(), QStringList{"Quorvan - Erro: quebrou"});
        journey.clickTile(Modulo::Pessoa);
        // Pessoa claimed success but showed no window. Minimised rather than hidden, the main
        // window can still be restored by the user.
        QVERIFY(principal->isVisible() && principal->isMinimized());
    }

    void theAdministratorSeesEveryStatement()
    {
        Journey journey(Journey::nobody);
        logOnWithModules(journey, Journey::administrator);
        journey.clickTile(Modulo::Consulta);
        QWidget* window = test::window("FrmLogQuery");
        test::screenshot(window, "query-log");

        auto* log = test::child<QPlainTextEdit>(window, "MmLog");
        // The anchors make this cover the whole log: a dated heading closed by 52 equals signs,
        // then one or more entries of time, 59 dashes, statement and 59 equals signs. A dot
        // doesn't match a line feed here, so a statement has to be on a single line.
        const QRegularExpression expected(R"(\A[\d/]{10} [\d:]{8} - Log Criado\nTodas as .*\n={52}\n)"
                                          R"(([\d/]{10} [\d:]{8}\n-{59}\n.+\n={59}\n?)+\z)");
        QVERIFY2(log->toPlainText().contains(expected), qPrintable(log->toPlainText()));
        QVERIFY(log->toPlainText().contains("dt_ultimoAcesso")); // From a worker thread.
        QVERIFY(log->toPlainText().contains("FN_SYS_RegraValidacao"));

        QTest::mouseDClick(test::child(window, "PnlAtalho"), Qt::LeftButton);
        QVERIFY(test::findWindow("FrmPrincipal"));
        test::click(window, "PnlFechar");
        QVERIFY(window->isMinimized());

        // This adds as many line feeds as the log may have lines, on top of what is already there.
        // The count can stay at mostLines only if older lines are dropped.
        emit db::QueryLog::instance().insereLog(QString(app::TFrmLogQuery::mostLines, u'\n'));
        QCOMPARE(log->blockCount(), app::TFrmLogQuery::mostLines);
    }

    void aTriggerTalksToTheLoggedOnUser()
    {
        Journey journey;
        journey.sql(R"(
            create function fala() returns trigger language plpgsql as $$
            begin
                case new.Nome
                    when 'avisa' then perform aviso('Um'), aviso('Dois');
                    when 'recusa' then perform recusa('Não pode');
                    else perform pergunta('Continuar?');
                end case;
                return new;
            end $$;
            create trigger fala before update on Tb_Escritorio for each row execute function fala())");
        using enum Outcome::Kind;
        // The update has no where clause and the trigger fires per row, so the expected boxes hold
        // just for a single row in Tb_Escritorio: two rows would show Um and Dois twice. The new
        // name picks the branch in fala, and sys_logPrompt has to be empty after every outcome.
        const auto rename = [&](const QString& nome, Outcome::Kind kind, const QStringList& boxes,
                                const QString& stored) {
            const Outcome outcome =
                TExecRaisErrorQuery("Nome").executaQuery({"update Tb_Escritorio set Nome = ?", {nome}});
            QCOMPARE(outcome.kind, kind);
            QCOMPARE(journey.dialogs.takeTexts().replaceInStrings("Quorvan - Nome: ", ""), boxes);
            QCOMPARE(journey.scalar("select Nome from Tb_Escritorio").toString(), stored);
            QCOMPARE(journey.scalar("select count(*) from sys_logPrompt"), 0);
        };

        rename("avisa", Done, {"Um", "Dois"}, "avisa");
        // Refused or declined, the update is undone: the stored name stays that of the last call
        // that was Done.
        rename("recusa", Refused, {"Não pode"}, "avisa");
        journey.dialogs.answer("Sim");
        // A name other than avisa and recusa gets the question, so aceito and desisto differ just
        // in the answer set beforehand.
        rename("aceito", Done, {"Continuar?"}, "aceito");
        journey.dialogs.answer("Não");
        rename("desisto", Declined, {"Continuar?"}, "aceito");
    }

    void theSessionOutlivesItsDatabase()
    {
        Journey journey(Journey::nobody);
        logOnWithModules(journey, Journey::administrator);

        journey.setReachable(false);
        for (int attempt = 0; attempt < 2; ++attempt) { // On the lost connection, then without any.
            journey.clickTile(Modulo::Consulta);
            const QStringList told = journey.dialogs.takeTexts();
            QVERIFY2(told.size() == 1 && told[0].contains("banco de dados"), qPrintable(told.join('|')));
            QVERIFY(!test::findWindow("FrmModulo"));
        }

        journey.setReachable(true);
        // The same session has to work again without a new logon, so the failed attempts must not
        // leave it unusable.
        journey.clickTile(Modulo::Consulta);
        QVERIFY(test::findWindow("FrmModulo"));
    }
};

QUORVAN_TEST_MAIN(MainWindow)
#include "tst_mainwindow.moc"
