/*
 * Prints the calculation report from an assessment's card menu and reads the finished PDF back
 * through the external pdftotext program, so that its figures are compared as text. The same
 * request then goes through Navigation with the database unreachable, where one message and no
 * opened file are expected. Taking the opened addresses empties their record, so the second half
 * sees only its own.
 */
#include "shared/navigation.h"
#include "shared/requests/documents.h"
#include "shared/temptree.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/test.h"
#include "support/transfers.h"

#include <QProcess>

using namespace quorvan;
using namespace quorvan::test;

namespace {

/// The text of a PDF, as an outside reader finds it.
QString textoDoPdf(const QString& path)
{
    QProcess leitor;
    leitor.start("pdftotext", {"-layout", path, "-"});
    if (!leitor.waitForFinished(30000) || leitor.exitCode() != 0)
        qFatal("pdftotext could not read %s", qPrintable(path));
    // Runs of blanks and line breaks become one space, so the columns of a total compare as "Total
    // R$ 42.480,50 R$ 27.480,50".
    return QString::fromUtf8(leitor.readAllStandardOutput()).simplified();
}

} // namespace

class TestAssessment : public QObject {
    Q_OBJECT

private slots:
    void theCardMenuPrintsTheCalculationReport()
    {
        Office office;
        CaseWindow::forget();
        const CaseWindow consulta = CaseWindow::open(1, "Avalia");
        auto* cards = child<ui::CardList>(consulta.frame(), "ScrollGrid");
        waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the assessments");

        chooseInCardMenu(cards, 2, "Relatório");
        finishTransfers();
        const QList<QUrl> abertos = office.opened.take();
        QCOMPARE(abertos.size(), 1);
        const QString pdf = abertos.first().toLocalFile();
        QVERIFY(pdf.startsWith(tempFolder(TempFolder::Relatorio)));
        QVERIFY(pdf.endsWith(".pdf"));

        const QString texto = textoDoPdf(pdf);
        QVERIFY2(texto.contains("Relatório de avaliação CIV-0001"), qPrintable(texto));
        QVERIFY2(texto.contains("Total R$ 42.480,50 R$ 27.480,50"), qPrintable(texto));
        QVERIFY(office.dialogs.isEmpty());

        // Without the database the report says so, and nothing opens.
        office.setReachable(false);
        Navigation::open(ImprimeAvaliacao{cards->cards()[1].key}, nullptr);
        finishTransfers();
        // Comes before the checks, because a failing QCOMPARE returns at once and would skip it.
        office.setReachable(true);
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Erro, ao criar conexao com o BD!"});
        QVERIFY(office.opened.take().isEmpty());
    }
};

QUORVAN_TEST_MAIN(TestAssessment)
#include "tst_assessment.moc"
