/*
 * Makes documents from the demo's own model files by way of the progress tab and the repository
 * window, then downloads what was filed and compares it with the model or with the case's entries.
 * Both tests first upload the models and end every step with finishTransfers(), since the filed
 * row and blob exist only after the job has run.
 */
#include "files/repository.h"
#include "platform/paths.h"
#include "progress/fixture.h"
#include "support/cards.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/test.h"
#include "support/transfers.h"
#include "support/workbook.h"

#include <QDir>
#include <QLineEdit>

using namespace quorvan;
using namespace quorvan::test;

namespace {

/// The demo's model files, in the container that its rows name, as scripts/run puts them.
void guardaModelosDoDemo()
{
    const QDir modelos(QUORVAN_SAMPLE_MODELS);
    for (const QString& nome : modelos.entryList(QDir::Files))
        Session::current().store()->upload(modelos.filePath(nome), {"repositorio", nome});
}

/// Opens the repository from the progress tab for that entry and chooses the demo model of that title.
void gera(const ProgressTab& aba, int entrada, const QString& titulo)
{
    aba.select({entrada});
    aba.click("BtnRepositorioArq");
    auto* cards = child<ui::CardList>(window("FrmRepositorio"), "ScrollGrid");
    waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the models");
    // A card's first line holds the title. The key comes from the card found, so the position of
    // the model in the list does not matter here.
    for (const ui::Card& card : cards->cards()) {
        if (card.lines.first().value.text == titulo)
            return doubleClickCard(cards, card.key);
    }
    abortTest("no demo model " + titulo);
}

// Downloads the entry's one active file under the given name and returns the local path. Any other
// count stops the test, so a job that files nothing, or files twice, is not mistaken for a wrong
// content.
QString baixaUnico(Office& office, int entrada, const QString& nome)
{
    const db::Rows rows = office.sql(
        "select Caminho from Db_Arquivo where TabelaOrigem = 'Db_Andamento' and CodigoOrigem = ? and Bit_Ativo",
        {entrada});
    if (rows.size() != 1)
        qFatal("%d files instead of one", rows.size());
    const QString copia = platform::PastaTemporaria() + "/" + nome;
    Session::current().store()->download(files::blobDoCaminho(rows.first()[0].toString()), copia);
    return copia;
}

} // namespace

class TestDemoModels : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, so both open their progress tab after the
    // forget.
    void init() { CaseWindow::forget(); }

    void thePdfModelIsFiledAsItsFile()
    {
        Office office;
        addEntries(office);
        guardaModelosDoDemo();
        const ProgressTab aba = ProgressTab::open();
        gera(aba, 9002, "Petição de juntada de documentos");
        finishTransfers();
        const QByteArray modelo = readFile(QString(QUORVAN_SAMPLE_MODELS) + "/Peticao_Juntada.pdf");
        QCOMPARE(readFile(baixaUnico(office, 9002, "juntada.pdf")), modelo);

        // The eye on a tile opens the model itself, from its container.
        aba.click("BtnRepositorioArq");
        auto* cards = child<ui::CardList>(window("FrmRepositorio"), "ScrollGrid");
        waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the models");
        // Key and index are fixed by the demo's data; the title is checked at that index before
        // the signal is sent, so a changed order shows up there and not as a wrong file.
        const ui::CardRef juntada{.key = 2, .index = 1};
        QCOMPARE(cards->cards()[juntada.index].lines.first().value.text, "Petição de juntada de documentos");
        emit cards->actionTriggered("abrir", juntada);
        finishTransfers();
        const QList<QUrl> abertos = office.opened.take();
        QCOMPARE(abertos.size(), 1);
        QCOMPARE(readFile(abertos.first().toLocalFile()), modelo);
        QVERIFY(office.dialogs.isEmpty());
    }

    void theWorkbookModelListsTheCaseEntriesFromItsStartCell()
    {
        Office office;
        addEntries(office);
        guardaModelosDoDemo();
        const ProgressTab aba = ProgressTab::open();
        gera(aba, 9002, "Andamentos do processo em Excel");
        type(field(window("FrmCamposRepositorio"), "Responsável pela planilha"), "Ana");
        // The job waits for this form, so it must be confirmed before finishTransfers().
        click(window("FrmCamposRepositorio"), "Label1");
        finishTransfers();
        QVERIFY(office.dialogs.isEmpty());

        const QList<QStringList> textos = readWorkbookTexts(baixaUnico(office, 9002, "andamentos.xlsx"));
        for (const QStringList& linha : textos) {
            for (const QString& texto : linha)
                QVERIFY2(!texto.contains('@'), qPrintable(texto));
        }
        // Rows and columns count from zero: value(3) is the sheet's row 4 and value(5) its row 6.
        // A missing row gives an empty list, which fails the check without reading out of range.
        QVERIFY2(textos.value(3).join(' ').contains("por Ana"), qPrintable(textos.value(3).join(' ')));
        // The titles at A6, then the case's entries, newest first.
        QCOMPARE(textos.value(5).value(0), "Data");
        QVERIFY(textos.value(5).contains("Descrição"));
        // The column is found by its title, so the entries below are read from the same column
        // wherever the query puts it.
        const qsizetype descricao = textos.value(5).indexOf("Descrição");
        QCOMPARE(textos.value(6).value(descricao), "Agravo.");
        QCOMPARE(textos.value(10).value(descricao), "Cite-se.");
    }
};

QUORVAN_TEST_MAIN(TestDemoModels)
#include "tst_demomodels.moc"
