#include "files/inbox.h"
#include "inbox/panel.h"
#include "inbox/viewer.h"
#include "publications/module.h"
#include "registration/module.h"
#include "shared/session.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/fields.h"
#include "support/look.h"
#include "support/relay.h"
#include "support/test.h"
#include "support/transfers.h"
#include "ui/cards/cardlayout.h"
#include "ui/cards/cardview.h"
#include "ui/commandbar.h"
#include "ui/statepane.h"
#include "ui/window.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace quorvan;
using test::screenshotScreen;
using test::verifyFits;
using test::verifyKeyboardReach;
using test::verifyLaidOut;

namespace {

const QString lia = "lia.prado@demo.adv.br";
const QString senhaDaLia = "Lia  d'Prado 7";

/// Where the walk goes at twice the size; the same program runs it again so.
bool twiceTheSize()
{
    return qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2;
}

QString shot(const QString& name)
{
    return QString("look-%1-%2").arg(twiceTheSize() ? "200" : "100", name);
}

/// A document of one page with those lines, as a scanner or a gazette would give it.
QString writePdf(const QString& name, const QStringList& lines)
{
    const QString path = QDir::homePath() + "/" + name;
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    painter.setFont(font);
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(40, int(60 + 18 * i), lines[i]);
    return path;
}

/// The window of the transfers shows without taking the keyboard where a window manager sees to that; the headless
/// platform gives it the keyboard anyway, and nobody gives it back as it closes.
void activateAgain(QWidget* window)
{
    window->activateWindow();
    test::settle();
}

/// Clicks without waiting for the work that the click starts, which a stalled server would keep from ending.
void clickNow(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

QToolButton* tabButton(const test::CaseWindow& consulta, const QString& tab)
{
    return test::child<QToolButton>(test::child(consulta, "ScrollTopMenu"), tab);
}

ui::CardList* tabCards(const test::CaseWindow& consulta)
{
    return test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
}

/// Escape where the focus stands: what its close button asks, and whether the window closed.
std::pair<QStringList, bool> escape(test::Journey& journey, const QString& name)
{
    test::press(QApplication::focusWidget(), Qt::Key_Escape);
    return {journey.dialogs.takeTexts(), !test::findWindow(name)};
}

/// Opens the editor of a case's tab as the user would.
using Opener = std::function<void(const test::CaseWindow&)>;

Opener command(const QString& name)
{
    return [=](const test::CaseWindow& consulta) { test::click(consulta.frame(), name); };
}

Opener cardMenu(const QString& text)
{
    return [=](const test::CaseWindow& consulta) {
        ui::CardList* cards = tabCards(consulta);
        test::chooseInCardMenu(cards, cards->cards().value(0).key, text);
    };
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class LookCase : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Journey> m_journey;

    /// The case window on the demo's first case, searched and chosen as the user would.
    test::CaseWindow openCase(const QString& numero = "CIV-0001")
    {
        m_journey->clickTile(Modulo::Consulta);
        const test::CaseWindow consulta;
        consulta.search(numero);
        return consulta;
    }

    void closeAll()
    {
        for (ui::Window* window : ui::Window::all()) {
            if (window->objectName() != "FrmPrincipal")
                window->finish();
        }
        test::settle();
        m_journey->dialogs.take();
    }

private slots:
    void initTestCase()
    {
        // A 1366 x 768 screen, at 200 % when the program runs again for it.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(),
                 twiceTheSize() ? QSize(683, 384) : QSize(1366, 768));

        // The administrator makes a lawyer in the table of users, who then logs on.
        m_journey = std::make_unique<test::Journey>();
        m_journey->useAzure(); // So that a relay can stall or cut the inbox's mirroring.
        test::click(test::browseTable("Usuário"), "BtnNovo");
        QWidget* form = test::window("FrmCampos");
        test::type(test::field(form, "Nome"), "Lia Prado");
        test::chooseItem(test::field(form, "Tipo de usuário"), "Advogado");
        test::type(test::field(form, "Login"), lia);
        test::type(test::field(form, "Senha"), senhaDaLia);
        test::click(form, "LblCommit");
        QVERIFY(!test::findWindow("FrmCampos"));

        QWidget* login = [this] {
            test::Dialogs firstAccess;
            QWidget* shown = m_journey->start();
            firstAccess.take();
            return shown;
        }();
        test::type(login, "edtLogin", lia);
        test::type(login, "BtnEdtSenha", senhaDaLia);
        test::click(login, "BtnLogon");
        QCOMPARE(test::child(test::window("FrmPrincipal"), "LblNomeUsuario")->property("text").toString(), "Lia Prado");
    }

    /// Where the controls of a row that scrolls sideways do not all fit, as the tab's commands or the case's tabs and
    /// markers at twice the size, the row's arrow steps back a whole control at a time, none ever shown in part, to the
    /// first; Tab then brings the last back in whole.
    static void stepBackToTheFirstControl(const test::CaseWindow& consulta, const QString& tab)
    {
        for (QScrollArea* row : consulta->findChildren<QScrollArea*>()) {
            auto* back = row->parentWidget()->findChild<QToolButton*>("PnlLeft", Qt::FindDirectChildrenOnly);
            if (!row->isVisible() || !row->property("wholeControls").toBool() || !back || !back->isVisible())
                continue;
            QList<QWidget*> controls = row->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            controls.removeIf([](const QWidget* control) {
                return !control->isVisible() || control->property("role") == "commandSeparator";
            });
            std::ranges::sort(controls, {}, &QWidget::x);
            // At twice the size the window's body scrolls: the row is brought into view as the user would.
            if (auto* body = consulta->findChild<QScrollArea*>("PnlCorpo"); body && body->isAncestorOf(row)) {
                body->ensureWidgetVisible(row, 0, 0);
                test::settle();
            }
            const auto noneInPart = [&] {
                for (const QWidget* control : std::as_const(controls))
                    QVERIFY2(!test::showsInPart(control), qPrintable(row->objectName() + ": " + control->objectName()));
            };
            for (qsizetype i = 0; back->isVisible() && i < controls.size(); ++i) {
                test::click(back);
                noneInPart();
            }
            QVERIFY(!back->isVisible());
            QCOMPARE(controls.first()->visibleRegion().boundingRect(), controls.first()->rect());
            screenshotScreen(
                shot(QString("case-first-%1-%2")
                         .arg(row->objectName() == "ScrollComandos" ? "commands" : row->objectName(), tab)),
                consulta);
            if (!(controls.last()->focusPolicy() & Qt::TabFocus))
                continue;
            controls.last()->setFocus(Qt::TabFocusReason);
            test::settle();
            noneInPart();
            QCOMPARE(controls.last()->visibleRegion().boundingRect(), controls.last()->rect());
        }
    }

    void init() { test::CaseWindow::forget(); }
    void cleanup() { closeAll(); }
    void cleanupTestCase() { m_journey.reset(); }

    void caseTabsAndTheirEditorsFitAndAnswerTheKeyboard_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("editor");
        QTest::newRow("deposit") << "PnlProcDeposito" << command("BtnNovo") << "FrmInfDeposito";
        QTest::newRow("other number") << "PnlProcOutroNumero" << command("BtnAdicionar") << "FrmInfOutCodigo";
        QTest::newRow("object") << "PnlProcObjeto" << command("LblNovoObjeto") << "FrmInfObjeto";
        QTest::newRow("assessment form") << "PnlProcAvaliacao" << command("Label1") << "FrmCampos";
        QTest::newRow("assessment") << "PnlProcAvaliacao" << cardMenu("Editar Avaliação") << "FrmInfAvaliacao";
        QTest::newRow("claim") << "PnlProcAvaliacao" << cardMenu("Novo Pedido") << "FrmInfPedido";
        QTest::newRow("financial entry") << "PnlProcLancamento" << command("BtnNovo") << "FrmInfLancamento";
        QTest::newRow("production") << "PnlProcRobot" << Opener() << QString();
        QTest::newRow("parties") << "PnlProcParticipante" << Opener() << QString();
    }

    /// The tab on the case window, then its editor: whole, nothing over anything, every control reached by Tab, and
    /// closed by Escape as by its button.
    void caseTabsAndTheirEditorsFitAndAnswerTheKeyboard()
    {
        QFETCH(QString, tab);
        QFETCH(Opener, open);
        QFETCH(QString, editor);
        const test::CaseWindow consulta = openCase();
        consulta.clickTab(tab);
        QVERIFY2(consulta.frame(), qPrintable(consulta.frameMessage()));
        QCOMPARE(tabCards(consulta)->state(), ui::StatePane::State::Content);
        verifyFits("FrmModuloConsultaProcesso");
        verifyLaidOut(consulta);
        // At twice the size as well: no sideways scroll, no chip cut, no word broken.
        test::verifyNothingCut(consulta);
        screenshotScreen(shot("case-" + tab), consulta);
        stepBackToTheFirstControl(consulta, tab);
        if (!open)
            return;

        open(consulta);
        QWidget* window = test::window(editor);
        verifyFits(editor);
        verifyLaidOut(window);
        test::verifyScrollsOnce(window);
        test::verifyFilesLeaveRoom(window);
        screenshotScreen(shot(QTest::currentDataTag()).replace(' ', '-'), window);
        verifyKeyboardReach(window);
        screenshotScreen(shot(QString(QTest::currentDataTag()) + "-keyboard").replace(' ', '-'), window);

        // Escape does what the close button does: it closes, or asks as that does, and the question unanswered keeps
        // the editor.
        test::click(window, "PnlFechar");
        const QStringList closeAsks = m_journey->dialogs.takeTexts();
        if (!test::findWindow(editor)) {
            open(consulta);
            test::window(editor);
        }
        QCOMPARE(escape(*m_journey, editor), std::pair(closeAsks, closeAsks.isEmpty()));
    }

    void caseListsTellLoadingEmptyAndFailedApart_data()
    {
        QTest::addColumn<QString>("tab");
        for (const char* tab : {"PnlProcDeposito", "PnlProcOutroNumero", "PnlProcObjeto", "PnlProcAvaliacao",
                                "PnlProcLancamento", "PnlProcRobot"})
            QTest::newRow(tab) << tab;
    }

    void caseListsTellLoadingEmptyAndFailedApart()
    {
        QFETCH(QString, tab);
        // A case of nothing but its number.
        m_journey->sql("insert into Db_Processo (Codigo_Pasta, Cod_Carteira, Cod_Fase) "
                       "select 'VAZ-0001', Cod_Carteira, Cod_Fase from Db_Processo where Cod_Pasta = 1 "
                       "on conflict do nothing");
        const db::Parameters direct = Session::current().pool()->parameters();
        test::Relay relay(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"));
        test::reachDatabaseThrough(relay);
        const auto away = qScopeGuard([&] { Session::current().pool()->setParameters(direct); });
        const test::CaseWindow consulta = openCase("VAZ-0001");
        consulta.clickTab(tab);
        ui::CardList* cards = tabCards(consulta);
        QCOMPARE(cards->state(), ui::StatePane::State::Empty);
        const QString empty = cards->stateText();
        QVERIFY(!empty.isEmpty());
        screenshotScreen(shot("empty-" + tab), consulta);

        // Each click builds the tab anew, and loads it.
        relay.stallAfter(0);
        clickNow(tabButton(consulta, "PnlProcesso"));
        clickNow(tabButton(consulta, tab));
        test::waitFor([&] { return consulta.frame() && tabCards(consulta)->state() == ui::StatePane::State::Loading; },
                      "the loading tab");
        QVERIFY(!tabCards(consulta)->stateText().isEmpty());
        screenshotScreen(shot("loading-" + tab), consulta);
        relay.restore();
        test::waitFor([&] { return tabCards(consulta)->state() == ui::StatePane::State::Empty; }, "the empty tab");

        relay.cut();
        clickNow(tabButton(consulta, "PnlProcesso"));
        clickNow(tabButton(consulta, tab));
        test::waitFor(
            [&] {
                return (consulta.frame() && tabCards(consulta)->state() == ui::StatePane::State::Error)
                    || !consulta.frameMessage().isEmpty();
            },
            "the failed tab");
        const QString failure = consulta.frame() ? tabCards(consulta)->stateText() : consulta.frameMessage();
        QVERIFY2(failure != empty && !failure.isEmpty(), qPrintable(failure));
        screenshotScreen(shot("failed-" + tab), consulta);
        relay.restore();
        test::settle();
        m_journey->dialogs.take();
    }

    void theRegistrationModuleFits()
    {
        // Empty, then with a document to register from.
        m_journey->clickTile(Modulo::Cadastro);
        auto* modulo = qobject_cast<registration::TFrmModuloCadProcesso*>(test::window("FrmModuloCadProcesso"));
        test::finishTransfers();
        verifyFits("FrmModuloCadProcesso");
        verifyLaidOut(modulo);
        screenshotScreen(shot("cadastro-empty"), modulo);
        const inbox::PdfViewer* viewer = modulo->inbox()->viewer();
        const QString empty = viewer->aviso();
        QCOMPARE(empty, "Nenhum documento na caixa.");

        // The inbox while it is read, and when it could not be: neither reads as an empty one.
        {
            test::StorageRelay relay;
            relay.stallAfter(0);
            clickNow(test::child(modulo, "BtnSincronizar"));
            test::waitFor([&] { return viewer->aviso() != empty; }, "the mirroring");
            QVERIFY(viewer->aviso().startsWith("Sincronizando"));
            screenshotScreen(shot("cadastro-loading"), modulo);
            relay.cut();
            test::waitFor([&] { return !viewer->aviso().startsWith("Sincronizando"); }, "the failed mirroring");
            test::finishTransfers();
            QVERIFY(viewer->aviso().startsWith("Não foi possível"));
            QVERIFY(!m_journey->dialogs.take().isEmpty());
            screenshotScreen(shot("cadastro-failed"), modulo);
        }
        test::click(modulo, "BtnSincronizar");
        test::finishTransfers();
        QCOMPARE(viewer->aviso(), empty);

        Session::current().store()->upload(writePdf("PeticaoPUBLICO.pdf", {"Petição inicial", "Reclamante: Ana Teles",
                                                                           "Processo 1000123-45.2026.5.02.0001"}),
                                           {files::digidocumento, "PeticaoPUBLICO.pdf"});
        test::click(modulo, "BtnSincronizar");
        test::finishTransfers();
        test::waitFor([&] { return modulo->inbox()->viewer()->isOpen(); }, "the document");
        verifyFits("FrmModuloCadProcesso");
        verifyLaidOut(modulo);
        test::child<QPlainTextEdit>(modulo, "MmOCR")->setPlainText("PROCESSO 1000123-45.2026.5.02.0001");
        screenshotScreen(shot("cadastro-document"), modulo);

        // The document is named, with its place among the documents. Where the form does not fit beside it, the
        // viewer has the window's width and the side tab brings in the form, which says what to do first.
        QCOMPARE(test::child<QLabel>(modulo, "LblNomeDocumento")->text(), "PeticaoPUBLICO.pdf");
        QCOMPARE(test::child<QLabel>(modulo, "LblPosicaoDocumento")->text(), "Documento 1 de 1");
        QVERIFY2(viewer->width() * (twiceTheSize() ? 4 : 2) > modulo->width() * (twiceTheSize() ? 3 : 1),
                 qPrintable(QString("%1 of %2").arg(viewer->width()).arg(modulo->width())));
        auto* inicio = test::child<ui::StatePane>(modulo, "PnlInicio");
        QVERIFY(inicio->text().startsWith("Para cadastrar um processo a partir do documento, clique em \"Processo\""));
        QCOMPARE(inicio->isVisible(), !twiceTheSize());
        if (twiceTheSize()) {
            test::click(modulo, "GrdLblIfm");
            QVERIFY(inicio->isVisible() && !viewer->isVisible());
            verifyFits("FrmModuloCadProcesso");
            verifyLaidOut(modulo);
            screenshotScreen(shot("cadastro-form"), modulo);
            test::click(modulo, "GrdLblIfm");
            QVERIFY(viewer->isVisible());
        }
        activateAgain(modulo);
        verifyKeyboardReach(modulo);

        // Escape leaves a module open.
        test::press(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(test::findWindow("FrmModuloCadProcesso"));
    }

    void thePublicationsModuleFits()
    {
        m_journey->clickTile(Modulo::Publicacao);
        auto* modulo = qobject_cast<publications::TFrmModuloPublicacao*>(test::window("FrmModuloPublicacao"));
        test::finishTransfers();
        verifyFits("FrmModuloPublicacao");
        verifyLaidOut(modulo);
        screenshotScreen(shot("publicacao-empty"), modulo);

        Session::current().store()->upload(
            writePdf("DJEPUBLICO.pdf",
                     {"DIÁRIO DA JUSTIÇA ELETRÔNICO", "Processo CIV-0001", "Intimação: manifeste-se."}),
            {"publicacao", "DJEPUBLICO.pdf"});
        test::click(modulo, "BtnSincronizar");
        test::finishTransfers();
        test::waitFor([&] { return modulo->inbox()->viewer()->isOpen(); }, "the gazette");
        test::settle();
        activateAgain(modulo);
        verifyFits("FrmModuloPublicacao");
        verifyLaidOut(modulo);
        screenshotScreen(shot("publicacao-document"), modulo);
        // No case matches: the other numbers do not go on searching.
        QCOMPARE(test::child<QLabel>(modulo, "PnlBuscaProcesso")->text(), "Nenhum processo encontrado!");
        QCOMPARE(test::child<QLabel>(modulo, "PnlOutroCodigo")->text(), "Nenhum processo selecionado.");
        verifyKeyboardReach(modulo);
    }

    /// A gazette that names a case: its cards show whole, the form keeps a margin, a number stays on one line, and the
    /// window opens the same way again.
    void thePublicationsModuleShowsItsCaseWholeTheSameWayEachTime()
    {
        const QString numero = "1014007-34.2024.8.26.0100";
        const QString nome = "DJECASOPUBLICO.pdf";
        Session::current().store()->upload(
            writePdf(nome, {"Diário Pesquisado: DJE - TJSP", "Processo " + numero, "Intimação das partes."}),
            {"publicacao", nome});

        using Geometrias = QMap<QString, QRect>;
        const auto abre = [&] {
            m_journey->clickTile(Modulo::Publicacao);
            auto* modulo = qobject_cast<publications::TFrmModuloPublicacao*>(test::window("FrmModuloPublicacao"));
            test::finishTransfers();
            for (qsizetype i = 0; modulo->inbox()->atual() != nome && i < modulo->inbox()->arquivos().size(); ++i)
                test::click(modulo, "BtnAvancar");
            test::waitFor([&] { return modulo->inbox()->atual() == nome && modulo->inbox()->viewer()->isOpen(); },
                          "the gazette");
            auto* outros = test::child<ui::CardList>(modulo, "ScrollOutroCodigo");
            test::waitFor([&] { return outros->state() == ui::StatePane::State::Content; }, "the other numbers");
            test::settle();
            activateAgain(modulo);
            // Where the form does not fit beside the publication, its tab brings it in.
            if (!test::child(modulo, "PnlDireita")->isVisible())
                test::click(modulo, "GrdLblIfm");
            Geometrias geometrias;
            for (const char* parte : {"PnlArquivo", "PnlDireita", "PnlPesquisa", "ScrollProcesso", "PnlOutNumero",
                                      "ScrollOutroCodigo", "Panel2", "PnlTarefa", "MmPublicacao"}) {
                QWidget* widget = test::child(modulo, parte);
                geometrias[parte] =
                    widget->isVisible() ? QRect(widget->mapTo(modulo, QPoint()), widget->size()) : QRect();
            }
            return std::pair(modulo, geometrias);
        };

        const auto [modulo, primeira] = abre();
        verifyFits("FrmModuloPublicacao");
        verifyLaidOut(modulo);
        test::verifyScrollsOnce(modulo);
        screenshotScreen(shot("publicacao-caso"), modulo);

        // Each card shows whole, without a bar of its own, and the case number on one line.
        for (const char* nomeLista : {"ScrollProcesso", "ScrollOutroCodigo"}) {
            auto* lista = test::child<ui::CardList>(modulo, nomeLista);
            QVERIFY2(!lista->cards().isEmpty(), nomeLista);
            const ui::CardLayout cartao = lista->view()->layoutOf({.key = lista->cards()[0].key});
            QVERIFY2(cartao.height <= lista->view()->viewport()->height(),
                     qPrintable(QString("%1: %2 in %3")
                                    .arg(nomeLista)
                                    .arg(cartao.height)
                                    .arg(lista->view()->viewport()->height())));
            QVERIFY2(!lista->view()->verticalScrollBar()->isVisible(), nomeLista);
        }
        auto* casos = test::child<ui::CardList>(modulo, "ScrollProcesso");
        const ui::CardLayout caso = casos->view()->layoutOf({.key = casos->cards()[0].key});
        QStringList linhas;
        for (const ui::CardLayout::Text& texto : caso.texts)
            linhas << texto.line;
        QVERIFY2(linhas.contains(numero), qPrintable(linhas.join(" | ")));
        QVERIFY2(linhas.contains("Partes"), qPrintable(linhas.join(" | ")));

        // The form stands inside a margin of its column.
        auto* direita = test::child<QScrollArea>(modulo, "PnlDireita");
        const QRect pesquisa(test::child(modulo, "PnlPesquisa")->mapTo(direita->viewport(), QPoint()),
                             test::child(modulo, "PnlPesquisa")->size());
        QVERIFY2(pesquisa.left() >= 8 && pesquisa.top() >= 8 && pesquisa.right() <= direita->viewport()->width() - 8,
                 qPrintable(QString("%1,%2 %3 in %4")
                                .arg(pesquisa.left())
                                .arg(pesquisa.top())
                                .arg(pesquisa.width())
                                .arg(direita->viewport()->width())));

        modulo->finish();
        test::settle();
        const Geometrias segunda = abre().second;
        QCOMPARE(segunda, primeira);
    }

    void theWalkHoldsAtTwiceTheSize()
    {
        if (twiceTheSize())
            QSKIP("This is that walk.");
        QProcess walk;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_SCALE_FACTOR", "2");
        walk.setProcessEnvironment(environment);
        walk.setProcessChannelMode(QProcess::ForwardedChannels);
        walk.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(walk.waitForFinished(-1));
        QCOMPARE(walk.exitCode(), 0);
    }
};

int main(int argc, char** argv)
{
    return test::run(argc, argv, [] { return std::make_unique<LookCase>(); });
}

#include "tst_lookcase.moc"
