#include "support/casewindow.h"
#include "support/mainthread.h"
#include "support/test.h"

using namespace quorvan;
using test::CaseWindow;

namespace {

/// A tab, and its command; without a tab, a command of the case's header.
struct Command {
    const char* row;
    const char* tab;
    const char* command;
    const char* window;
};

constexpr Command commands[] = {
    {"new deposit", "Deposito", "BtnNovo", "FrmInfDeposito"},
    {"new other number", "OutroNumero", "BtnAdicionar", "FrmInfOutCodigo"},
    {"other number's edit", "OutroNumero", "BtnEditar", "FrmInfOutCodigo"},
    {"new object", "Objeto", "LblNovoObjeto", "FrmInfObjeto"},
    {"new other number", "OutroNumero", "BtnAdicionar", "FrmInfOutCodigo"},
    {"new financial entry", "Lancamento", "BtnNovo", "FrmInfLancamento"},
    {"new assessment", "Avaliacao", "Label1", "FrmCampos"},
    {"repository of an entry's files", "Andamento", "BtnRepositorioArq", "FrmRepositorio"},
    {"phase", "Andamento", "BtnFase", "FrmInfStatusProcesso"},
    {"header's edit", "", "ImgEditProc", "FrmProcInfProcesso"},
    {"removal", "", "ImgRemoveProc", "FrmProcRemoveProcesso"},
};

} // namespace

/// A window that a command opens does not make the main thread wait for the database: the checks of rights and what
/// the window reads first travel on a worker, while the program goes on painting.
class Opening : public QObject {
    Q_OBJECT

private slots:
    void caseCommandsOpenTheirWindowsWithoutWaiting_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        for (const auto& [row, tab, command, window] : commands)
            QTest::newRow(row) << QString(tab) << QString(command) << QString(window);
    }

    void caseCommandsOpenTheirWindowsWithoutWaiting()
    {
        QFETCH(QString, tab);
        QFETCH(QString, command);
        QFETCH(QString, window);
        test::Office office;
        const auto consulta = tab.isEmpty() ? CaseWindow::open(1) : CaseWindow::open(1, tab);
        QWidget* bar = tab.isEmpty() ? static_cast<QWidget*>(consulta) : consulta.frame();
        if (tab.isEmpty())
            consulta.showDetails();

        const test::MainThreadStatements sent;
        test::click(bar, command);
        test::window(window);
        const QStringList waited = sent.taken();
        QVERIFY2(waited.isEmpty(), qPrintable(waited.join(" | ")));
        QVERIFY(office.dialogs.isEmpty());
    }
};

QUORVAN_TEST_MAIN(Opening)
#include "tst_opening.moc"
