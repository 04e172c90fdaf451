/*
 * Drives the window that searches and shows cases, from the search box over result cards, tabs,
 * markers and links to the removal of a case. Each test sets up an Office or a Journey, prepares
 * rows, rights or faults by SQL, opens a CaseWindow and then checks widgets, recorded dialogs and
 * the database. Where the content of a tab does not matter, ProbeFrame takes its place and notes
 * its finished loads in one static list. provideProbes() clears that list and is called before the
 * window opens, so that the tabs are built with the probes. Faults are made by renaming or
 * dropping database functions, or by a constraint that refuses a write.
 */
#include "shared/links.h"
#include "shared/loader.h"
#include "shared/navigation.h"
#include "shared/requests/shortcuts.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/html.h"
#include "support/journey.h"
#include "support/relay.h"
#include "support/test.h"
#include "ui/cards/cardview.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace quorvan;
using records::TipoAba;
using test::CaseWindow;

namespace {

/// Stands for the frame of another area, and notes every load that it would show. Lock 1 holds its load back.
class ProbeFrame : public records::CaseFrame {
public:
    // Shared by all probes and outliving them, in the order in which loads finish. A load that is
    // cancelled adds nothing.
    static inline QStringList shown;

    ProbeFrame(const records::AbaDoCaso& aba, QWidget* parent)
        : CaseFrame("FrameProbe", aba, parent)
    {
    }

    void populaCampos() override
    {
        // A shared lock lets many probes load at once, but waits while another session holds lock
        // 1 exclusively. The xact form ends with the transaction, so nothing has to be unlocked.
        // An entry reads like "TRI-0024 Outros números".
        m_loader.start([](db::Connection& db) { return db.query({"select pg_advisory_xact_lock_shared(1)"}); },
                       [this](const db::Rows&) { shown.append(caso().codigoPasta + " " + aba().caption); });
    }

private:
    Loader m_loader;
};

// Numero and Robot get probes. Deposito and Lancamento get an empty provider, which leaves their
// tabs without a frame: disabled, and passed over by the keyboard.
void provideProbes()
{
    records::provideTab<ProbeFrame>(TipoAba::Numero);
    records::provideTab<ProbeFrame>(TipoAba::Robot);
    records::provideTab(TipoAba::Deposito, {});
    records::provideTab(TipoAba::Lancamento, {});
    ProbeFrame::shown.clear();
}

// Goes through the Qt property, so one helper serves labels, buttons and line edits alike. A
// widget without such a property gives an empty string.
QString textOf(const QWidget* parent, const QString& name)
{
    return test::child(parent, name)->property("text").toString();
}

void turnWheel(QWidget* widget)
{
    // An angle of -120 is one notch of a common wheel, turned towards the user, which scrolls
    // forward. The event is sent, not posted, so its effect is there on return.
    QWheelEvent turn({9, 9}, widget->mapToGlobal(QPointF(9, 9)), {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &turn);
}

} // namespace

class Consultation : public QObject {
    Q_OBJECT

private slots:
    void init() { CaseWindow::forget(); }

    // One long visit: an empty window, a search, markers, details, then leaving and coming back to
    // the search and the tab left behind.
    void searchesMarksAndComesBack()
    {
        test::Journey journey;
        provideProbes();
        journey.clickTile(Modulo::Consulta);
        CaseWindow consulta;
        QVERIFY(!test::findWindow("FrmPrincipal"));
        test::click(consulta, "PnlVoltaPesquisaProcesso"); // The results, which nothing has filled yet.
        QCOMPARE(textOf(consulta, "LblInfTotalReg"), "Nenhuma Busca Realizada");
        consulta.screenshot("case-empty");

        // The surplus blanks are deliberate: on the return below the box shows "serra clara".
        consulta.search("  serra   clara ");
        // The list stands in parentheses because the preprocessor would otherwise split the
        // macro's arguments at its commas.
        QCOMPARE(consulta.listedKeys(), (QList{24, 21, 15, 1}));
        QCOMPARE(textOf(consulta, "LblQntResultPesquisa"), "4");
        QCOMPARE(consulta.selectedTab(), "PnlProcesso");
        QVERIFY(!test::child(consulta, "PnlProcDeposito")->isEnabled());

        test::clickCard(consulta.cards(), 21);
        QCOMPARE(textOf(consulta, "EdtCodPastaPrincipal"), "TRB-0021");
        QVERIFY(test::child<QTextEdit>(consulta.frame(), "HtmlDados")->toPlainText().contains("R$ 58.119,50"));
        test::click(consulta, "LblCheck1");
        test::click(consulta, "LblCheck2");
        consulta.screenshot("case-results");
        consulta.clickTab("PnlProcOutroNumero");
        test::click(consulta, "BtnSalvaMarcador");
        QVERIFY(!test::child(consulta, "BtnSalvaMarcador")->isVisible());
        QVERIFY(test::child<QAbstractButton>(consulta, "LblCheck2")->isChecked());
        // Fields are joined by '/', and concat_ws leaves out nulls. "1/f/8/1" is marker 1, now
        // off, once checked by user 8 and unchecked by user 1. "2/t/1" is marker 2, on, checked by
        // user 1, with nobody in the last column.
        QCOMPARE(
            journey.scalar("select string_agg(concat_ws('/', Cod_TpMarcador, Bit_Marcador, Cod_UserChecked, "
                           "Cod_UserUnChecked), ' ' order by Cod_TpMarcador) from Db_Marcador where Cod_Pasta = 21"),
            "1/f/8/1 2/t/1");

        test::doubleClickCard(consulta.cards(), 21);
        QVERIFY(consulta.header()->isVisible());
        consulta.clickTab("PnlProcesso");
        consulta.screenshot("case-details");
        consulta.clickTab("PnlProcOutroNumero");

        test::click(consulta, "PnlFechar");
        QVERIFY(test::findWindow("FrmPrincipal"));
        QVERIFY(!records::CaseContext::current().caso());
        journey.clickTile(Modulo::Consulta);
        // The window was closed and opened anew, so the helper has to be taken anew as well.
        consulta = CaseWindow();
        QCOMPARE(textOf(consulta, "BtnEdtBusca"), "serra clara");
        QCOMPARE(consulta.selectedTab(), "PnlProcOutroNumero");
        // The repeated search chooses its first hit, case 24, not the 21 shown before, and opens
        // it on the remembered tab.
        QCOMPARE(ProbeFrame::shown.last(), "TRI-0024 Outros números");
    }

    /// Each command asks its rights, in its order, for the case it acts on; a refusal stops at the first.
    void asksEachRightInItsOrder()
    {
        test::Office office;
        // From here on the questions about rights are noted. "67/1/2" is right 67, user 1, case 2;
        // "Db_Processo/2" is the edit rule of that table for record 2. Reading the notes empties
        // them, so each check sees only the last command.
        office.recordRights();
        const auto consulta = CaseWindow::open(2);
        QCOMPARE(office.rightsAsked(), "3/1/1"); // The summary's own rule, on value 1.
        consulta.showDetails();

        // Closes a window and checks that it asked for confirmation exactly when expected. The
        // count also empties the list of dialogs for the next step.
        const auto closeWindow = [&](const char* name, bool asks = true) {
            if (asks)
                office.dialogs.answer("Sim");
            test::window(name)->close();
            test::settle();
            QCOMPARE(office.dialogs.take().size(), asks ? 1 : 0);
        };
        test::click(consulta, "ImgEditProc");
        QCOMPARE(office.rightsAsked(), "Db_Processo/2 4/1/2");
        closeWindow("FrmProcInfProcesso");
        test::click(consulta, "ImgRemoveProc");
        QCOMPARE(office.rightsAsked(), "67/1/2 Db_Processo/2");
        closeWindow("FrmProcRemoveProcesso", false);
        test::click(consulta, "BtnNovoProcesso");
        QCOMPARE(office.rightsAsked(), "121/1/null");
        closeWindow("FrmCadastroProcesso");
        test::click(consulta, "LblCheck1");
        QCOMPARE(office.rightsAsked(), "46/1/2");
        // The right is asked before the question, so 109 is noted even though the answer is no and
        // the module stays closed.
        office.dialogs.answer("Não");
        test::click(consulta, "PnlKolmAprovacao");
        QCOMPARE(office.dialogs.takeTexts().join('|'),
                 "Quorvan - Aviso: Você está acessando o módulo financeiro do escritório.\nCaso deseje acessar o "
                 "módulo financeiro do Processo utilize o menu de Lançamentos.\nDeseja continuar?");
        QCOMPARE(office.rightsAsked(), "109/1/11");
        QVERIFY(!test::findWindow("FrmModuloKolm"));
        office.dialogs.answer("Sim");
        test::click(consulta, "PnlKolmAprovacao");
        QCOMPARE(office.dialogs.take().size(), 1);
        QCOMPARE(office.rightsAsked(), "109/1/11");
        QCOMPARE(test::window("FrmModuloKolm")->windowTitle(), "Modulo Gerencial de Finança(s)");
        test::click(consulta, "PnlKolmAprovacao"); // The module is open: neither the right nor the question again.
        QCOMPARE(office.rightsAsked(), "");
        closeWindow("FrmModuloKolm", false);
        test::click(consulta, "PnlTarefaFrmModuloconsultaProcesso");
        QCOMPARE(office.rightsAsked(), "");
        closeWindow("FrmModuloTarefa", false);

        // A record that may not change: its rule alone is told, and right 4 is not asked.
        office.sql("call define_regra_edicao('Db_Processo', 99, 'Processo encerrado', 'select 1 where $1 = 2')");
        test::click(consulta, "ImgEditProc");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Regras de Alteração: Processo encerrado"});
        QCOMPARE(office.rightsAsked(), "Db_Processo/2");
        // Removal asks right 67 before the record's edit rule. Case 2 is barred by both now, and
        // the title "Regras de Usuário" with a single note shows that the first refusal ended it.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (1, 67, false)");
        test::click(consulta, "ImgRemoveProc");
        QVERIFY(office.dialogs.takeTexts().join('|').startsWith("Quorvan - Regras de Usuário: "));
        QCOMPARE(office.rightsAsked(), "67/1/2");

        // A rule that answers no row is a failure told, never a yes.
        office.sql("alter function FN_SYS_RegraEdicao_Base rename to FN_SYS_RegraEdicao_Cheia");
        // The rename frees the name for a function of the same columns whose `where false` yields
        // no row, in spite of the `true` it selects.
        office.sql("create function FN_SYS_RegraEdicao_Base(t text, k integer) returns table (b boolean, m text) "
                   "language sql as $$ select true, '' where false $$");
        test::click(consulta, "ImgEditProc");
        QCOMPARE(office.dialogs.take().size(), 1);
        QCOMPARE(office.rightsAsked(), "Db_Processo/2");
        QVERIFY(!test::findWindow("FrmProcInfProcesso"));
    }

    /// The header pane tells each step of its load, from before it has a connection until it lays the header out.
    void theHeaderTellsEachStepOfItsLoad()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1);
        consulta.search("serra clara");
        consulta.showDetails();
        // Collects the texts as they are painted, since a step may be gone again before a test
        // could read it from the widget.
        test::PaintedTexts pintados(consulta);
        test::Relay database(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        // Kept to put the pool back later. The relay lives only as long as this test, and the
        // checks further down need the direct way.
        const db::Parameters direct = Session::current().pool()->parameters();
        test::reachDatabaseThrough(database);
        // Nothing gets through from the first byte on, so the pane stays at its connecting step
        // until restore(). This must be set before the card is chosen, which starts the load.
        database.stallAfter(0);
        consulta.cards()->select(15);
        test::waitFor([&] { return pintados.texts().contains("Conencanto ao banco"); }, "the pane connecting");
        database.restore();
        test::waitFor([&] { return !consulta.header()->toPlainText().isEmpty(); }, "the header");
        Session::current().pool()->setParameters(direct);
        QStringList passos = pintados.take();
        // A step is painted as often as the pane is redrawn. Dropping repeats keeps the first of
        // each, so the order of the steps remains to be compared.
        passos.removeDuplicates();
        const QStringList esperados{"Conencanto ao banco", "Buscando detalhes", "Listando detalhes"};
        QCOMPARE(passos.filter(QRegularExpression("^(Conencanto|Buscando|Listando)")), esperados);
        QVERIFY(test::child(consulta, "ImgEditProc")->isVisible());

        // Without a header the pane says so, and offers neither edit nor removal; nor when its load fails.
        office.sql("alter function FN_PROC_DadosProcesso rename to FN_PROC_DadosProcesso_Base");
        // Passes each case on to the renamed function except 15, for which it gives no row: an
        // empty answer, not an error.
        office.sql("create function FN_PROC_DadosProcesso(c integer, u integer) returns table (h text, q text) "
                   "language sql as $$ select * from FN_PROC_DadosProcesso_Base(c, u) where c <> 15 $$");
        // True if either command shows, so its negation demands that both are hidden.
        const auto offered = [&] {
            return test::child(consulta, "ImgEditProc")->isVisible()
                || test::child(consulta, "ImgRemoveProc")->isVisible();
        };
        // Case 1 first brings the commands back, otherwise their absence for case 15 would prove
        // nothing.
        consulta.cards()->select(1);
        test::settle();
        QVERIFY(offered());
        consulta.cards()->select(15);
        test::settle();
        QCOMPARE(test::child<ui::StatePane>(consulta, "PnlListaDadosProcessoEstado")->text(),
                 "Nenhum Detalhe Encontrado");
        QVERIFY(!offered());
        // Now the call itself fails, even for case 1, which had a header a moment ago. The pane
        // may not report that as "Nenhum", the text for an empty answer.
        office.sql("drop function FN_PROC_DadosProcesso");
        consulta.cards()->select(1);
        test::settle();
        QVERIFY(!test::child<ui::StatePane>(consulta, "PnlListaDadosProcessoEstado")->text().contains("Nenhum"));
        QVERIFY(!offered());
    }

    // A search with no hit, one with more hits than are listed and one that fails must look
    // different, or a fault would pass for "no such case".
    void tellsEmptyFullAndFailedSearchesApart()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1);
        consulta.search("ninguém com este nome");
        QCOMPARE(textOf(consulta, "LblInfTotalReg"), "Verifique o Argumento de Busca");
        QVERIFY(test::child(consulta, "BtnNovoProcessoBusca")->isVisible());
        QVERIFY(consulta.header()->toPlainText().isEmpty());
        consulta.clickTab("PnlProcesso");
        QCOMPARE(consulta.frameMessage(), "Nenhum Processo Selecionado, Efetue uma Busca valida.");
        consulta.screenshot("case-nothing");

        // Sixty new cases are enough to pass the limit of 50 whatever else is stored.
        office.sql("insert into Db_Processo (Codigo_Pasta) select 'LOTE-' || n from generate_series(1, 60) n");
        consulta.search("");
        QCOMPARE(consulta.listedKeys().size(), 50);
        QCOMPARE(textOf(consulta, "LblInfTotalReg"), "Mostrando os 50 primeiros registros");

        // The search still works, only the two loads that follow a choice fail. Each panel tells
        // its own failure, and without the menu of tabs no frame is built.
        office.sql("drop function Fn_Proc_Marcadores_Pasta, FN_PROC_MenuProcesso");
        consulta.search("CIV-0002");
        QVERIFY(textOf(consulta, "LblMarcador").startsWith("Não foi possível"));
        QVERIFY(textOf(consulta, "LblListaMenu").startsWith("Não foi possível"));
        QVERIFY(!consulta.frame());

        // Now the search itself fails. Unlike after a search without hits, creating a new case is
        // not offered, since nobody knows whether the case exists.
        office.sql("drop function fn_PROC_Pesquisa_Processo");
        consulta.search("serra");
        QCOMPARE(consulta.cards()->state(), ui::StatePane::State::Error);
        QVERIFY(!test::child(consulta, "BtnNovoProcessoBusca")->isVisible());
    }

    void refusesWhatTheUserMayNot()
    {
        test::Office office(test::Office::restrictedUser);
        // Denies right 3 on item 1, the one that the summary asks for, so the window opens with a
        // refusal in place of its frame.
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Cod_Item, Bit_Permitido) values (6, 3, 1, false)");
        const auto consulta = CaseWindow::open(2);
        QVERIFY(!consulta.frame());
        QVERIFY(consulta.frameMessage().startsWith("Usuário sem permissão"));

        consulta.showDetails();
        for (const char* command : {"LblCheck1", "ImgEditProc", "ImgRemoveProc"}) {
            test::click(consulta, command);
            QVERIFY(office.dialogs.takeTexts().join('|').startsWith("Quorvan - Regras de Usuário"));
        }
        // The refused click leaves the marker as it was, hence there is nothing to save either.
        QVERIFY(!test::child<QAbstractButton>(consulta, "LblCheck1")->isChecked());
        QVERIFY(!test::child(consulta, "BtnSalvaMarcador")->isVisible());
        QVERIFY(!test::findWindow("FrmProcInfProcesso") && !test::findWindow("FrmProcRemoveProcesso"));
    }

    // A save that fails may not lose the switches: a second click on save, with no marker touched
    // in between, has to write both.
    void keepsSwitchedMarkersUntilTheyAreWritten()
    {
        test::Office office;
        office.sql("update Tb_TpMarcador set Font_Color = '#575757'");
        // `not valid` spares the rows already stored, while any new write of marker 2 breaks the
        // check.
        office.sql("alter table Db_Marcador add constraint falha check (Cod_TpMarcador <> 2) not valid");
        const auto consulta = CaseWindow::open(2);
        test::click(consulta, "LblCheck1");
        test::click(consulta, "LblCheck2");
        test::click(consulta, "BtnSalvaMarcador");
        QCOMPARE(office.dialogs.take().size(), 1);

        office.sql("alter table Db_Marcador drop constraint falha");
        test::click(consulta, "BtnSalvaMarcador");
        QCOMPARE(office.scalar("select count(*) from Db_Marcador where Cod_Pasta = 2 and Bit_Marcador"), 2);
    }

    void followsLinksAndRemovesACase()
    {
        test::Office office;
        provideProbes();
        const auto consulta = CaseWindow::open(1, "robot");
        QCOMPARE(consulta.selectedTab(), "PnlProcRobot");
        consulta.showDetails();
        // The link in the header of case 1 leads to case 15 as a new search would: the list holds
        // that case alone, on its first tab instead of Robot.
        test::clickText(consulta.header(),
                        office.scalar("select Identificacao from Db_Processo where Cod_Pasta = 15").toString());
        test::settle();
        QCOMPARE(consulta.listedKeys(), QList{15});
        QCOMPARE(consulta.selectedTab(), "PnlProcesso");

        // The case is open already, so only the tab changes.
        consulta.showDetails();
        // `codigo` becomes the selection of the tab named in `menu`: 9 arrives as
        // selecao.outroNumero.
        RotinaDadosHTML("ABREMENUPROC<buscaprocesso>15</buscaprocesso><menu>numero</menu><codigo>9</codigo>", nullptr);
        test::settle();
        QVERIFY(consulta.header()->isVisible());
        QCOMPARE(consulta.selectedTab(), "PnlProcOutroNumero");
        QCOMPARE(consulta.frame()->estado().selecao.outroNumero, 9);

        office.sql("update Tb_Usuario set Senha = 'segredo 1' where Cod_User = 1");
        test::click(consulta, "ImgRemoveProc");
        QWidget* remocao = test::window("FrmProcRemoveProcesso");
        // The trailing blank makes it wrong: a password is compared as typed, not trimmed like the
        // search text.
        test::type(remocao, "BtnEdtSenha", "segredo 1 ");
        test::screenshot(remocao, "case-removal");
        test::click(remocao, "BtnRemover");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Remover Processo: Senha incorreta, verifique!"});
        // string_agg over no rows is null, which means nothing removed. concat takes a null date
        // as empty, so the later "15" says both that case 15 is inactive and that Dt_Removido is
        // not set.
        const QString removidos =
            "select string_agg(concat(Cod_Pasta, Dt_Removido), ' ') from Db_Processo where not Bit_Ativo";
        QVERIFY(office.scalar(removidos).isNull());

        test::type(remocao, "BtnEdtSenha", "segredo 1");
        // Return in the password field does the same as the button.
        test::press(test::child(remocao, "BtnEdtSenha"), Qt::Key_Return);
        QCOMPARE(office.scalar(removidos), "15");
        QVERIFY(!test::findWindow("FrmProcRemoveProcesso"));
        QVERIFY(!consulta.listedKeys().contains(15));
    }

    /// The removal window opened again for another case, its password typed, removes that case alone.
    void aRemovalOpenedAgainActsOnTheNewCase()
    {
        test::Office office;
        office.sql("update Tb_Usuario set Senha = 'segredo 1' where Cod_User = 1");
        const auto consulta = CaseWindow::open(1);
        consulta.search("serra clara");
        // The window opened for 21 is left open with its password typed, and is then asked for
        // again for 15.
        for (const int codPasta : {21, 15}) {
            test::clickCard(consulta.cards(), codPasta);
            consulta.showDetails();
            test::click(consulta, "ImgRemoveProc");
            QWidget* remocao = test::window("FrmProcRemoveProcesso");
            // On the second pass this proves that the password typed for 21 did not carry over to
            // 15.
            QVERIFY(test::child<QLineEdit>(remocao, "BtnEdtSenha")->text().isEmpty());
            test::type(remocao, "BtnEdtSenha", "segredo 1");
            test::click(consulta, "PnlVoltaPesquisaProcesso");
        }
        // Clicked once, after both passes: 15 alone is removed, and 21 stays active.
        test::click(test::window("FrmProcRemoveProcesso"), "BtnRemover");
        QCOMPARE(office.scalar("select string_agg(Cod_Pasta::text, ' ') from Db_Processo where not Bit_Ativo"), "15");
    }

    /// The password that the removal asks for again is a guess like those of the logon: wrong ones hold the login,
    /// the logon finds it held too, and while it is held not even the right password removes the case.
    void guessesAtTheRemovalsPasswordHoldTheLogin()
    {
        test::Office office;
        office.sql("update Tb_Usuario set Senha = 'segredo 1' where Cod_User = 1");
        const auto consulta = CaseWindow::open(2);
        consulta.showDetails();
        test::click(consulta, "ImgRemoveProc");
        QWidget* remocao = test::window("FrmProcRemoveProcesso");
        const auto tenta = [&](const QString& senha) {
            test::type(remocao, "BtnEdtSenha", senha);
            test::click(remocao, "BtnRemover");
            return office.dialogs.takeTexts().join('|');
        };
        const QString held = "Muitas tentativas com senha incorreta. O login está retido até ";
        // Guesses 0 to 3 get the usual answer. The fifth wrong one, "palpite 4" below, is told
        // that the login is held, and so is the right password after it.
        for (int guess = 0; guess < 4; ++guess)
            QCOMPARE(tenta(QString("palpite %1").arg(guess)),
                     "Quorvan - Remover Processo: Senha incorreta, verifique!");
        for (const char* senha : {"palpite 4", "segredo 1"}) {
            const QString said = tenta(senha);
            QVERIFY2(said.startsWith("Quorvan - Remover Processo: " + held), qPrintable(said));
        }
        QVERIFY(test::findWindow("FrmProcRemoveProcesso"));
        QVERIFY(office.scalar("select Bit_Ativo from Db_Processo where Cod_Pasta = 2").toBool());
        // Asks the logon's own function with the right password. Only the start is compared, since
        // the time until which the login is held follows.
        QVERIFY(office
                    .scalar("select txtMessage from FN_Sys_LogonUser("
                            "(select Login::text from Tb_Usuario where Cod_User = 1), 'segredo 1')")
                    .toString()
                    .startsWith(held));
    }

    // The link's text equals the search already made, and the window shows another of its hits. It
    // must still go to case 7 and not take the search as done.
    void aLinkLeavesAnotherHitOfTheSameText()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1);
        consulta.search("7");
        QCOMPARE(consulta.listedKeys().first(), 7);
        // Takes the second hit, so "7" has to find at least two cases.
        test::clickCard(consulta.cards(), consulta.listedKeys().at(1));
        RotinaDadosHTML("ABREMENUPROC<buscaprocesso>7</buscaprocesso><menu>Processo</menu>", nullptr);
        test::settle();
        QCOMPARE(consulta.frame()->caso().codPasta, 7);
    }

    /// Such a tab is remembered all the same: the case shown keeps its tab, and the next one opens on its first.
    void aLinkToATabThatTheCaseLacks()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(7, "numero");
        QCOMPARE(consulta.selectedTab(), "PnlProcOutroNumero");
        RotinaDadosHTML("ABREMENUPROC<buscaprocesso>7</buscaprocesso><menu>Inexistente</menu>", nullptr);
        test::settle();
        QCOMPARE(consulta.selectedTab(), "PnlProcOutroNumero");
        // Without a `menu` the link names no tab, so the first tab comes from the remembered
        // "Inexistente", which case 15 lacks too.
        RotinaDadosHTML("ABREMENUPROC<buscaprocesso>15</buscaprocesso>", nullptr);
        test::settle();
        QCOMPARE(consulta.frame()->caso().codPasta, 15);
        QCOMPARE(consulta.selectedTab(), "PnlProcesso");
    }

    // A rebuild replaces the frame by a new one that takes over its selection and filter, while
    // closing the window forgets them.
    void rebuildsTheTabAndKeepsItsState()
    {
        test::Office office;
        provideProbes();
        auto& context = records::CaseContext::current();
        // With no window open, neither call may fail or open one.
        context.verificaFrameInformacao();
        context.updateProcessoEdicao(3);
        QVERIFY(!test::findWindow("FrmModuloConsultaProcesso"));

        const auto consulta = CaseWindow::open(3, "Robot", {.robot = 5});
        const QPointer old = consulta.frame();
        old->estado().filtroRobot.pendentes = false;
        context.verificaFrameInformacao();
        // Comes after the rebuild was asked for, so it must not reach the new frame, which keeps
        // 5. The filter was changed before, and does carry over.
        old->estado().selecao.robot = 0;
        test::settle();
        QVERIFY(!old);
        QCOMPARE(consulta.frame()->estado().selecao.robot, 5);
        QVERIFY(!consulta.frame()->estado().filtroRobot.pendentes);

        consulta->close();
        // The filter is back at its initial value, as the state went with the closed window.
        QVERIFY(CaseWindow::open(3, "Robot").frame()->estado().filtroRobot.pendentes);
    }

    void keepsTheFrameWhenItsTabHasNoneToGive()
    {
        test::Office office;
        provideProbes();
        const auto consulta = CaseWindow::open(3);
        const QPointer shown = consulta.frame();
        // Unlike the empty provider in provideProbes(), this one exists, so the tab can be
        // clicked, but it returns null. The frame on show must then stay, the very same object.
        records::provideTab(TipoAba::Numero,
                            [](const records::AbaDoCaso&, QWidget*) -> records::CaseFrame* { return nullptr; });
        consulta.clickTab("PnlProcOutroNumero");
        QCOMPARE(consulta.frame(), shown.data());
        QVERIFY(shown->isVisible());
    }

    void choosesACaseByTheLinesOfItsCardAlone()
    {
        test::Office office;
        provideProbes();
        const auto consulta = CaseWindow::open(1);
        consulta.search("serra clara");
        ui::CardList* cards = consulta.cards();
        QCOMPARE(cards->selectedKeys(), {24});
        test::clickCard(cards, 15); // On its first line.
        QCOMPARE(cards->selectedKeys(), {15});
        const QString escolhido = textOf(consulta, "EdtCodPastaPrincipal");
        // The text is compared after each click below, so it must be there and differ from that of
        // case 21, else a wrong choice would go unnoticed.
        QVERIFY(!escolhido.isEmpty() && escolhido != "TRB-0021");

        const ui::CardRef outro{.key = 21, .index = int(consulta.listedKeys().indexOf(21))};
        const QRect rect = cards->view()->rectOf(outro);
        // Two spots inside the card but off its lines: near the bottom edge, and one pixel in from
        // the left at half height.
        const QList<QPoint> vazios = {{rect.center().x(), rect.bottom() - 2}, {rect.left() + 1, rect.center().y()}};
        for (const QPoint ponto : vazios) {
            QTest::mouseClick(cards->view()->viewport(), Qt::LeftButton, {}, ponto);
            QTest::mouseDClick(cards->view()->viewport(), Qt::LeftButton, {}, ponto);
            test::settle();
            QCOMPARE(cards->selectedKeys(), {15});
            QCOMPARE(textOf(consulta, "EdtCodPastaPrincipal"), escolhido);
            QVERIFY(!consulta.header()->isVisible()); // The double click went nowhere either.
        }
        test::doubleClickCard(cards, 21);
        QCOMPARE(textOf(consulta, "EdtCodPastaPrincipal"), "TRB-0021");
        QVERIFY(consulta.header()->isVisible());
    }

    // Choices come faster than their loads end. Whatever was started for an earlier one may
    // neither show nor stay behind as a frame.
    void showsOnlyTheLastOfHastyChoices()
    {
        test::Office office;
        provideProbes();
        const auto consulta = CaseWindow::open(1);
        consulta.search("CIV");
        // Holds lock 1 so that no probe can finish, then runs through cases 1 to 12. Even keys go
        // to Robot, odd ones to Processo, so it ends on case 12 with Robot. The waits of 1, 2, 3
        // and 0 ms interrupt the loads at different stages.
        const auto hurry = [&] {
            office.sql("select pg_advisory_lock(1)");
            for (int key = 1; key <= 12; ++key) {
                consulta.cards()->select(key);
                QTest::qWait(key % 4);
                test::child<QAbstractButton>(consulta, key % 2 ? "PnlProcesso" : "PnlProcRobot")->click();
            }
        };
        hurry();
        // settle() would wait for the loads that the lock holds back, so only the frame is awaited
        // here.
        test::waitFor([&] { return consulta.frame() && consulta.frame()->aba().tipo == TipoAba::Robot; });
        // Replaced frames are deleted through the event loop. Doing that before the unlock leaves
        // case 12's probe as the only one to finish.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        office.sql("select pg_advisory_unlock(1)");
        test::settle();
        QCOMPARE(ProbeFrame::shown, {"CIV-0012 Produção"});
        QVERIFY(consulta.header()->toPlainText().contains("1061407-36.2023.8.26.0114"));
        QCOMPARE(consulta->findChildren<records::CaseFrame*>().size(), 1);

        hurry();
        records::CaseContext::current().updateProcessoEdicao(12);
        consulta->close();
        test::settle(); // Returns although the lock is held, since closing cancels the loads.
        // Still the single entry from the first round: none of the loads cancelled by closing was
        // noted.
        QCOMPARE(ProbeFrame::shown.size(), 1);
    }

    // The keys go to the search box with Ctrl held and move the tabs from there. Both directions
    // wrap around: back from the first tab leads to the last, and forward from the last to the
    // first.
    void walksTheTabsByKeyboard()
    {
        test::Office office;
        provideProbes();
        const auto consulta = CaseWindow::open(1);
        QWidget* busca = test::child(consulta, "BtnEdtBusca");
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            test::press(busca, key, Qt::ControlModifier | modifiers);
            return consulta.selectedTab();
        };
        QCOMPARE(press(Qt::Key_Tab, {}), "PnlProcAndamento");
        QCOMPARE(consulta.frame()->aba().tipo, TipoAba::Andamento);
        QCOMPARE(press(Qt::Key_Backtab, Qt::ShiftModifier), "PnlProcesso");
        QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), "PnlProcRobot"); // As X11 reports it.
        QCOMPARE(press(Qt::Key_PageUp, {}), "PnlProcObjeto");
        QCOMPARE(press(Qt::Key_PageUp, {}), "PnlProcAvaliacao");
        // Over "Depósitos", whose frame the probes take away, and "Lançamentos", which has none.
        QCOMPARE(press(Qt::Key_PageUp, {}), "PnlProcOutroNumero");
        QCOMPARE(press(Qt::Key_PageDown, {}), "PnlProcAvaliacao");
        QCOMPARE(press(Qt::Key_PageDown, {}), "PnlProcObjeto");
        QCOMPARE(press(Qt::Key_PageDown, {}), "PnlProcRobot");
        QCOMPARE(press(Qt::Key_PageDown, {}), "PnlProcesso");
        QCOMPARE(consulta.frame()->aba().tipo, TipoAba::Processo);
    }

    void scrollsWhatLiesUnderTheWheel()
    {
        test::Office office;
        provideProbes();
        // Nine more markers make their pane overflow. A pane with nothing hidden could not scroll,
        // and the check would fail for the wrong reason.
        office.sql("insert into Tb_TpMarcador (Nome) select 'Marcador ' || n from generate_series(1, 9) n");
        const auto consulta = CaseWindow::open(1, "Robot");
        consulta->resize(900, 420);
        consulta.search("serra");
        auto* tabs = test::child<QScrollArea>(consulta, "ScrollTopMenu");
        QWidget* last = test::child(tabs, "PnlProcRobot");
        // Opened on the last tab, the strip has scrolled so far that no part of that tab is cut
        // off.
        QCOMPARE(last->visibleRegion().boundingRect(), last->rect());
        consulta.clickTab("PnlProcesso");
        consulta.screenshot("case-small");

        // Adding both bars covers panes that scroll either way. One already at its end would not
        // move, hence the return to the first tab above.
        const auto scrolls = [](QAbstractScrollArea* area) {
            const auto position = [area] {
                return area->verticalScrollBar()->value() + area->horizontalScrollBar()->value();
            };
            const int before = position();
            turnWheel(area->viewport());
            return position() > before;
        };
        QVERIFY(scrolls(tabs));
        QVERIFY(scrolls(test::child<QScrollArea>(consulta, "PnlInfMarcador")));
        QVERIFY(scrolls(consulta.cards()->view()));
        QVERIFY(scrolls(test::child<QTextEdit>(consulta.frame(), "HtmlDados")));
        consulta.showDetails();
        QVERIFY(scrolls(consulta.header()));

        test::click(consulta, "ImgEditProc");
        QWidget* editor = test::window("FrmProcInfProcesso");
        // Made low enough for the form not to fit, so that it has something to scroll.
        editor->resize(editor->width(), 300);
        test::settle();
        QVERIFY(scrolls(test::child<QScrollArea>(editor, "ScrollProcesso")));
    }

    void badgesCountPendingWorkAndLeadToIt()
    {
        test::Office office;
        // Moves the existing tasks to user 7, so that those inserted next are the only ones of
        // user 1.
        office.sql("update Db_Tarefa set Cod_UserResponsavel = 7");
        // The badge must show 2: the first two rows count, one overdue and one due in nine days.
        // The third has status 4 and the fourth belongs to user 8.
        office.sql("insert into Db_Tarefa (Cod_Pasta, Cod_TpTarefa, Dt_Limite, Cod_UserResponsavel, Cod_StatusTarefa) "
                   "values (1, 1, now() - interval '2 days', 1, 1), (1, 4, now() + interval '9 days', 1, 1), "
                   "(2, 1, now(), 1, 4), (2, 1, now(), 8, 1)");
        office.sql("delete from Db_KolmAprovacao");
        QStringList opened;
        // These stand in for the windows and only note that they were reached. "kolm" is noted
        // inside podeCriar(), that is, once the question has been answered with yes.
        Navigation::provide<AbreTarefasDoUsuario>([&](const auto&, QObject*) { opened.append("tarefas"); });
        Navigation::provide<AbreKolm>(
            [&](const AbreKolm& kolm, QObject*) { kolm.podeCriar([&] { opened.append("kolm"); }); });
        const auto consulta = CaseWindow::open(1);
        QCOMPARE(textOf(consulta, "LblTarefatFrmModuloconsultaProcesso"), "2");
        QVERIFY(!test::child(consulta, "LblKolmAprovacao")->isVisible());

        office.sql("insert into Db_KolmAprovacao (Cod_Kolm, Cod_UserAprovador) values (1, 1)");
        Navigation::open(AtualizaPendencias());
        consulta.screenshot("case-badges");
        QVERIFY(test::child(consulta, "LblKolmAprovacao")->isVisible());

        // The refresh now fails for this badge, which must keep its last count of 1 instead of
        // vanishing as if nothing were pending.
        office.sql("drop function FN_KOLM_AvisoUsuario");
        Navigation::open(AtualizaPendencias());
        test::click(consulta, "PnlTarefaFrmModuloconsultaProcesso");
        QCOMPARE(textOf(consulta, "LblKolmAprovacao"), "1");
        // Two questions but a single "kolm" in the list: the no opened nothing.
        for (const char* answer : {"Não", "Sim"}) {
            office.dialogs.answer(answer);
            test::click(consulta, "PnlKolmAprovacao");
        }
        QCOMPARE(office.dialogs.take().size(), 2);
        QCOMPARE(opened, (QStringList{"tarefas", "kolm"}));
    }
};

// As the class is declared in a .cpp, its moc output has to be included after it.
QUORVAN_TEST_MAIN(Consultation)
#include "tst_consultation.moc"
