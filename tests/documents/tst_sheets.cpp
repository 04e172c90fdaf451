#include "documents/entrysheets.h"
#include "documents/guidejob.h"
#include "inbox/pdfs.h"
#include "platform/paths.h"
#include "shared/formats.h"
#include "support/office.h"
#include "support/stampreader.h"
#include "support/test.h"
#include "support/transfers.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace quorvan;
using namespace quorvan::documents;

namespace {

/// The QR code of each page of the PDF, in order.
QStringList codigosDasPaginas(const QString& pdf)
{
    QStringList codigos;
    for (const QImage& pagina : test::drawnPages(pdf, 150))
        codigos << test::readCode(pagina, ZXing::BarcodeFormat::QRCode, QRect(0, 0, 160, 160));
    return codigos;
}

} // namespace

class EntrySheets : public QObject {
    Q_OBJECT

private slots:
    // Each sheet is one page with its entry's code, in the order asked; the same entry twice gives two pages, and a
    // Kolm entry has its own function and letter.
    void eachEntryGivesItsSheetInOrder_data()
    {
        QTest::addColumn<bool>("kolm");
        QTest::addColumn<int>("repetidos");
        QTest::newRow("finance") << false << 1;
        QTest::newRow("the same entry twice") << false << 2;
        QTest::newRow("kolm") << true << 1;
    }
    void eachEntryGivesItsSheetInOrder()
    {
        QFETCH(bool, kolm);
        QFETCH(int, repetidos);
        test::Office office;
        const db::Rows chaves =
            office.sql(kolm ? "select Cod_Kolm, Codigo_Digi from Db_Kolm where Bit_Ativo "
                              "order by Cod_Kolm desc limit 2"
                            : "select Cod_Lancamento, Codigo_Digi from Db_Lancamento where Bit_Ativo "
                              "order by Cod_Lancamento desc limit 2");
        QCOMPARE(chaves.size(), 2);
        QList<int> codigos;
        QStringList esperados;
        for (int vez = 0; vez < repetidos; ++vez)
            for (const db::Row linha : chaves) {
                codigos << linha[0].toInt();
                esperados << linha[1].toString();
            }
        test::JobResult job;
        GerarfichaLCTO(
            {.origem = kolm ? GeraFichasLancamentos::Origem::Kolm : GeraFichasLancamentos::Origem::Financeiro,
             .codigos = codigos},
            job);
        const files::Result result = job.take();
        QVERIFY(result);
        QCOMPARE(office.opened.take(), QList<QUrl>{QUrl::fromLocalFile(result.caminho)});
        QCOMPARE(test::pdfProblems(result.caminho), QString());
        QCOMPARE(codigosDasPaginas(result.caminho), esperados);
        QVERIFY(office.dialogs.isEmpty());
    }

    // What a reader takes from the sheet is what it prints and stamps: no ligature stands for "fi", and "~" is itself.
    void aReaderTakesTheSheetsTextAsItWasPrinted()
    {
        const QTemporaryDir pasta;
        const QString destino = pasta.filePath("ficha.pdf");
        const QString texto = "Ficha do beneficio: fim do prazo ~ 10 dias, eficaz e final.";
        std::atomic<bool> pronta = false;
        QString falha;
        std::thread trabalho([&] {
            try {
                geraFicha({.html = "<p>" + texto + "</p><p style=\"font-family: Inter\">" + texto + "</p>",
                           .identificador = "LCTO~7"},
                          destino);
            } catch (const files::Failure& erro) {
                falha = erro.text + ' ' + erro.details;
            }
            pronta = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(pronta, 60000);
        trabalho.join();
        QCOMPARE(falha, QString());
        const QString lido = test::pdfText(destino);
        QCOMPARE(lido.count(texto), 2);
        QVERIFY(lido.contains("LCTO~7"));
        QVERIFY(!lido.contains(QChar(0xFB01)));
        // So is the footer that each page carries.
        QVERIFY2(lido.contains(formatDate(QDate::currentDate())) && lido.contains("Pagina 1"), qPrintable(lido));
    }

    // A guide from the portal that the PDF library cannot get through is read on the job's thread, never the window's,
    // and given up once the installation's limit has passed, or at once when the job is stopped.
    void givesUpAGuideThatCannotBeReadWithoutHoldingTheWindow()
    {
        QSettings(platform::installationFile(), QSettings::IniFormat).setValue("pdf/limit_seconds", 2);
        const auto restaura = qScopeGuard(
            [] { QSettings(platform::installationFile(), QSettings::IniFormat).remove("pdf/limit_seconds"); });
        const QTemporaryDir pasta;
        const QString guia = pdfAutoReferente(pasta.filePath("guia.pdf"));
        for (const bool parada : {false, true}) {
            std::stop_source cancelar;
            std::atomic<bool> pronta = false;
            QString falha;
            QElapsedTimer relogio;
            relogio.start();
            std::thread trabalho([&] {
                try {
                    compoeGuia({.html = "<p>Ficha</p>", .identificador = "LCTO7"}, guia, pasta.filePath("GuiaComp.pdf"),
                               cancelar.get_token());
                } catch (const files::Failure& erro) {
                    falha = erro.details;
                }
                pronta = true;
            });
            qint64 maiorEspera = 0;
            for (QElapsedTimer volta; !pronta && relogio.elapsed() < 10000;) {
                volta.start();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                maiorEspera = std::max(maiorEspera, volta.elapsed());
                if (parada && relogio.elapsed() > 300)
                    cancelar.request_stop();
            }
            trabalho.join();
            QVERIFY2(maiorEspera < 500, qPrintable(QString::number(maiorEspera)));
            QCOMPARE(falha, parada ? "A leitura foi interrompida." : "O arquivo não pôde ser lido em 2 segundos.");
            QVERIFY2(relogio.elapsed() < (parada ? 1500 : 4000), qPrintable(QString::number(relogio.elapsed())));
            QVERIFY(!QFile::exists(pasta.filePath("GuiaComp.pdf")));
        }
    }

    // Two requests at once work apart: each opens its own file with its own sheets.
    void twoRequestsAtOnceKeepTheirOwnSheets()
    {
        test::Office office;
        const db::Rows chaves =
            office.sql("select Cod_Lancamento, Codigo_Digi from Db_Lancamento where Bit_Ativo order by 1 limit 2");
        test::JobResult primeiro;
        test::JobResult segundo;
        GerarfichaLCTO({.codigos = {chaves.cell(0, 0).toInt()}}, primeiro);
        GerarfichaLCTO({.codigos = {chaves.cell(1, 0).toInt()}}, segundo);
        const QString a = primeiro.take().caminho;
        const QString b = segundo.take().caminho;
        QVERIFY(a != b);
        QCOMPARE(codigosDasPaginas(a), QStringList{chaves.cell(0, 1).toString()});
        QCOMPARE(codigosDasPaginas(b), QStringList{chaves.cell(1, 1).toString()});
    }

    // An entry without a sheet fails the whole request: nothing is opened, and the user is told.
    void anEntryWithoutASheetFailsTheRequest()
    {
        test::Office office;
        const int existente = office.scalar("select min(Cod_Lancamento) from Db_Lancamento where Bit_Ativo").toInt();
        test::JobResult job;
        GerarfichaLCTO({.codigos = {existente, 987654}}, job);
        QVERIFY(!job.take());
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Erro, ao gerar ficha do LCTO!"});
        QVERIFY(office.opened.take().isEmpty());
    }
};

QUORVAN_TEST_MAIN(EntrySheets)
#include "tst_sheets.moc"
