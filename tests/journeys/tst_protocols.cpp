/*
 * Follows a protocol from a Word petition to a stamped PDF sheet and on to the receipt that
 * concludes it, then tries the same write-off with the storage cut off. Db_Protocolo keeps the
 * status and the code, while Db_Arquivo keeps the sheet or receipt together with its owner. The
 * generator window works in two modes: it creates a protocol, or, while one is pending, offers to
 * cancel it or write it off. So generate() has to come before the write-off.
 */
#include "files/repository.h"
#include "progress/fixture.h"
#include "support/files.h"
#include "support/officefiles.h"
#include "support/relay.h"
#include "support/stampreader.h"
#include "support/transfers.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

using namespace quorvan;

namespace {

constexpr int entry = 9002;
// Appears again, padded to seven digits, in the name of the petition's blob.
constexpr int petitionKey = 9100;
constexpr int barcodePlace = 2; ///< "Balcão do fórum": a generated sheet with bars.

/// Entry 9002 of case 30 with a Word petition stored as its file.
void addPetition(test::Office& office, const QTemporaryDir& folder)
{
    test::addEntries(office);
    const QString docx = folder.filePath("Peticao.docx");
    test::writeDocx(docx, {"Excelentíssimo Senhor Doutor Juiz de Direito", "Réplica à contestação."});
    const storage::BlobId blob{files::docdigitais, "ARQ_0009100.docx"};
    Session::current().store()->upload(docx, blob);
    // A file row names its owner by table and key, and its path is the address that the store
    // gives for the blob, not a local file.
    office.sql("insert into Db_Arquivo (Cod_Arquivo, TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
               "values (?, 'Db_Andamento', ?, 4, ?)",
               {petitionKey, entry, Session::current().store()->address(blob)});
}

// Opens the same window for a new and for a pending protocol; the caller checks which of the two
// it shows.
QWidget* openGenerator(const test::ProgressTab& tab)
{
    tab.select({entry});
    tab.click("BtnProtocolo");
    return test::window("FrmGerarProtocolo");
}

/// Picks the receipt in the write-off's file dialog; the user may close the write-off while the receipt goes up.
void chooseFile(QWidget* writeOff, const QString& path, bool thenClose = false)
{
    // The dialog is looked up as a child of the write-off right after the click, so this relies on
    // Qt's own file dialog, opened without blocking. "fileNameEdit" is the name Qt gives its line
    // edit.
    test::click(writeOff, "Image7");
    QDialog* dialog = writeOff->findChild<QFileDialog*>();
    // On failure this leaves the helper only; the calling test goes on, already marked as failed.
    QVERIFY(dialog);
    test::child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
    dialog->accept();
    // Comes before settle() runs the event loop, so the window closes while the upload is still
    // under way.
    if (thenClose)
        writeOff->close();
    test::settle();
}

// A protocol document in Db_Arquivo. tabela and codigo name its owner: the entry for a generated
// sheet, the protocol for a receipt.
struct Sheet {
    int codArquivo = 0;
    QString tabela;
    int codigo = 0;
    QString caminho;
};

// Active protocol documents, oldest first. The petition has type 4 and so is not among them.
QList<Sheet> sheets(test::Office& office)
{
    QList<Sheet> found;
    for (const db::Row row :
         office.sql("select Cod_Arquivo, TabelaOrigem, CodigoOrigem, Caminho from Db_Arquivo "
                    "where Cod_TpArquivo = 14 and Bit_Ativo and Bit_Protocolo order by Cod_Arquivo"))
        found.append({row[0].toInt(), row[1].toString(), row[2].toInt(), row[3].toString()});
    return found;
}

// Downloads into the folder under the given name and returns the bytes. Callers give different
// names to keep one download from replacing another.
QByteArray stored(const QString& caminho, const QTemporaryDir& folder, const QString& name)
{
    Session::current().store()->download(files::blobDoCaminho(caminho), folder.filePath(name));
    return test::readFile(folder.filePath(name));
}

/// Generates the protocol of the entry at the barcode place.
void generate(const test::ProgressTab& tab)
{
    QWidget* generator = openGenerator(tab);
    // The white check stands for creating. A pending protocol has the close icon on the same
    // button, so this also shows that none is pending.
    QVERIFY(test::wears(test::child<QToolButton>(generator, "PnlGerar"), "check", Qt::white));
    auto* place = test::child<QComboBox>(generator, "CmbLocalProt");
    // Chosen by its key, so neither the order nor the wording of the places matters.
    place->setCurrentIndex(place->findData(barcodePlace));
    test::screenshot(generator, "protocols-generator");
    QVERIFY(
        test::child<QPlainTextEdit>(generator, "MmNProtocolo")->toPlainText().contains("1040077-54.2025.8.26.0100"));
    test::click(generator, "PnlGerar");
    test::finishTransfers();
}

} // namespace

class ProtocolsJourney : public QObject {
    Q_OBJECT

private slots:
    // Forgets the case window before each test, so that none starts with the one of the test
    // before.
    void init() { test::CaseWindow::forget(); }

    void aWordPetitionBecomesAStampedSheetThatTheReceiptWritesOff()
    {
        test::Office office;
        const QTemporaryDir folder;
        addPetition(office, folder);
        const test::ProgressTab tab = test::ProgressTab::open();

        generate(tab);
        QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
        QVERIFY(!test::findWindow("FrmGerarProtocolo"));
        const db::Row protocol =
            office
                .sql("select Cod_Protocolo, Codigo_Digi, Status_Protocolo, Cod_LocalProtocolo, Cod_Arquivo "
                     "from Db_Protocolo where Cod_Andamento = ?",
                     {entry})
                .first();
        // Kept for the whole test: the QR code, the pending generator and the second generation
        // must all show this same code.
        const QString code = protocol[1].toString();
        QVERIFY(code.startsWith('P'));
        QCOMPARE(protocol[2].toString(), "PENDENTE");
        QCOMPARE(protocol[3].toInt(), barcodePlace);
        QCOMPARE(protocol[4].toInt(), petitionKey);

        QList<Sheet> made = sheets(office);
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0].tabela + ' ' + QString::number(made[0].codigo), "Db_Andamento 9002");
        QVERIFY2(files::nomeDoArquivo(made[0].caminho).toLower().endsWith(".pdf"), qPrintable(made[0].caminho));
        const QString pdf = folder.filePath("sheet.pdf");
        // The PDF checks work on a file, so the downloaded bytes are written out under a path they
        // can be given.
        test::writeFile(pdf, stored(made[0].caminho, folder, "download.pdf"));
        QCOMPARE(test::pdfProblems(pdf), QString());
        const QList<QImage> pages = test::drawnPages(pdf);
        QCOMPARE(pages.size(), 1);
        // Searched only in the top left 320 by 320 pixels, so a code printed elsewhere on the page
        // would fail.
        QCOMPARE(test::readCode(pages[0], ZXing::BarcodeFormat::QRCode, QRect(0, 0, 320, 320)), code);
        // The bars carry the case number without its punctuation.
        QCOMPARE(test::readCode(pages[0], ZXing::BarcodeFormat::Code39), "10400775420258260100");
        // The petition's own words can still be extracted, so the sheet was stamped over real text
        // and not over a picture of it.
        QVERIFY(test::pdfText(pdf).contains("Réplica à contestação."));

        // Pending now: the generator offers the write-off, which files the receipt as the protocol's document.
        QWidget* generator = openGenerator(tab);
        QCOMPARE(test::child<QLineEdit>(generator, "EdtnProtocolo")->text(), code);
        QCOMPARE(test::child<QToolButton>(generator, "PnlGerar")->text(), "Cancelar");
        QVERIFY(test::wears(test::child<QToolButton>(generator, "PnlGerar"), "close", Qt::white));
        test::screenshot(generator, "protocols-generator-pending");
        test::click(generator, "PnlBaixarProtocolo");
        QWidget* writeOff = test::window("FrmBaixarProtocolo");
        test::screenshot(writeOff, "protocols-writeoff");
        const QString receipt = test::writeFile(folder.filePath("recibo.pdf"), "%PDF-1.4 recibo do protocolo");
        // Closing the write-off meanwhile, the generator still learns that the protocol is concluded, and closes.
        chooseFile(writeOff, receipt, true);
        test::finishTransfers();
        QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
        QVERIFY(!test::findWindow("FrmBaixarProtocolo") && !test::findWindow("FrmGerarProtocolo"));
        // Joined with ||, a boolean becomes "true". The two tests for null show that both the user
        // and the date of the write-off were filled in.
        QCOMPARE(office.scalar("select Status_Protocolo || ' ' || (Cod_UserBaixa is not null) || ' ' || "
                               "(Dt_Baixa is not null) from Db_Protocolo where Cod_Andamento = ?",
                               {entry}),
                 "CONCLUIDO true true");
        // Still one active document, but its owner changed from the entry to the protocol: the
        // receipt took the place of the sheet.
        made = sheets(office);
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0].tabela + ' ' + QString::number(made[0].codigo), "Db_Protocolo " + protocol[0].toString());
        QCOMPARE(stored(made[0].caminho, folder, "receipt.pdf"), "%PDF-1.4 recibo do protocolo");

        // Generated again, a concluded protocol keeps its key and its code and is pending once more.
        generate(tab);
        QCOMPARE(office.scalar("select Cod_Protocolo || ' ' || Codigo_Digi || ' ' || Status_Protocolo "
                               "from Db_Protocolo where Cod_Andamento = ?",
                               {entry}),
                 protocol[0].toString() + ' ' + code + " PENDENTE");
        // The receipt of the first round stays, and the new sheet joins it.
        QCOMPARE(sheets(office).size(), 2);
    }

    void aFailedWriteOffLeavesThePendingProtocolAndSaysSo()
    {
        test::Office office;
        // Must come before addPetition(), which already uploads to the store of the session.
        office.useAzure();
        const QTemporaryDir folder;
        addPetition(office, folder);
        const test::ProgressTab tab = test::ProgressTab::open();
        generate(tab);
        QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
        const QList<Sheet> before = sheets(office);
        // The sheet's bytes before the failure, to be compared with a fresh download after it.
        const QByteArray sheet = stored(before[0].caminho, folder, "sheet.pdf");

        QWidget* generator = openGenerator(tab);
        test::click(generator, "PnlBaixarProtocolo");
        QWidget* writeOff = test::window("FrmBaixarProtocolo");
        const QString receipt = test::writeFile(folder.filePath("recibo.pdf"), "%PDF-1.4 recibo");
        test::StorageRelay relay;
        // Cut only now, with the petition and the sheet already stored, so that the receipt is the
        // one transfer to fail.
        relay.cut();
        chooseFile(writeOff, receipt);
        test::finishTransfers();
        // The checks below download the sheet again and need the storage back.
        relay.restore();

        QVERIFY2(office.dialogs.takeTexts().join('|').contains("Erro ao enviar o Arquivo recibo.pdf"),
                 "the user is told");
        QCOMPARE(office.scalar("select Status_Protocolo from Db_Protocolo where Cod_Andamento = ?", {entry}),
                 "PENDENTE");
        QCOMPARE(sheets(office).size(), 1);
        // The owner is still the entry, so the failed receipt neither replaced the sheet nor left
        // a row of its own.
        QCOMPARE(sheets(office)[0].tabela, "Db_Andamento");
        QCOMPARE(stored(before[0].caminho, folder, "again.pdf"), sheet);
        // Both windows stay, for another try.
        QVERIFY(test::findWindow("FrmBaixarProtocolo") && test::findWindow("FrmGerarProtocolo"));
    }
};

QUORVAN_TEST_MAIN(ProtocolsJourney)
#include "tst_protocols.moc"
