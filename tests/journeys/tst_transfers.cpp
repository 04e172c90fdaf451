/*
 * Drives uploads, downloads, public links and mirroring from their entry points through to the
 * stored bytes, the database rows and the windows a user sees. Each test builds its own
 * FilesOffice, switches it to Azure storage and works on what its earlier steps stored, so the
 * order of steps within a test matters. A StorageRelay stalls traffic at a chosen number of bytes,
 * which lets a test look at the state halfway and then resume, cancel or cut the transfer.
 * Outcomes are read from a JobResult or, after finishTransfers(), from the office.
 */
#include "files/downloads.h"
#include "files/fixture.h"
#include "files/inbox.h"
#include "files/typeprompt.h"
#include "files/uploads.h"
#include "shared/temptree.h"
#include "storage/http.h"
#include "support/relay.h"

#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>

using namespace quorvan;
using namespace quorvan::files;

namespace {

constexpr qint64 megabyte = 1 << 20;

// Overwrites each 997th byte with its block number cut to a char, so bytes 0, 997 and 1994 become
// 0, 1 and 2. The content thus changes along its length, and a part stored out of order shows in a
// comparison that a run of one letter would pass.
QByteArray bytes(qint64 count, char seed)
{
    QByteArray data(count, seed);
    for (qint64 i = 0; i < count; i += 997)
        data[i] = char(i / 997);
    return data;
}

} // namespace

class Transfer : public QObject {
    Q_OBJECT

private slots:
    void uploadsDownloadsAndLinks()
    {
        FilesOffice office;
        office.useAzure();
        const QByteArrayList contents{bytes(9 * megabyte, 'a'), bytes(2000, 'b'), bytes(10, 'c')};
        const QStringList paths{office.local("Defesa.PDF", contents[0]),
                                office.local("procuração #1.docx", contents[1]),
                                office.local("sem extensão", contents[2])};
        // The spy has to exist before the first upload starts, or the count of three below could
        // miss a signal.
        QSignalSpy changed(&transfers(), &Transfers::filesChanged);
        {
            test::StorageRelay relay;
            // 4 MB is less than the 9 MB of the first file, so the stall comes while that file is
            // under way and a later one still waits for its turn.
            relay.stallAfter(4 * megabyte);
            msgTpArquivo({.origem = office.origem, .arquivos = paths}, nullptr);
            QWidget* chooser = test::window("FrmEscolheTpArquivo");
            test::screenshot(chooser, "files-type-chooser");
            for (int i = 0; i < 3; ++i)
                test::click(chooser, "BtnSalvar");
            QVERIFY(!test::findWindow("FrmEscolheTpArquivo"));

            QWidget* sync = test::window("FrmSync");
            // A stall alone does not prove that the window has shown progress yet, so both are
            // awaited.
            test::waitFor(
                [&] { return relay.isStalled() && test::child<QProgressBar>(sync, "progressCLASS")->value() > 0; });
            QCOMPARE(sync->windowTitle(), "3 Sincronizações");
            QCOMPARE(sync->findChildren<QLabel*>("LabelRtnCLASS").last()->text(), "Aguardando vez para inserir");
            QCOMPARE(office.listed(), "Contestação");
            test::screenshot(sync, "files-transfers");
            relay.restore();
            test::finishTransfers();
        }
        QVERIFY(!test::findWindow("FrmSync"));
        QCOMPARE(changed.size(), 3);
        // Only files dropped into the temporary tree are deleted once stored.
        for (const QString& path : paths)
            QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(changed.first(), QVariantList({"Db_Andamento", office.origem.codigo}));

        // The third file replaced the first, whose type is unique.
        QCOMPARE(office.listed(), "Procuração, Contestação, Contestação-");
        // Ordering by Cod_Arquivo pairs row i with paths[i] and contents[i]; the loop below relies
        // on codes that rise in upload order.
        const db::Rows rows = office.sql("select Cod_Arquivo, Caminho, Nome_Original from Db_Arquivo "
                                         "where TabelaOrigem = 'Db_Andamento' and CodigoOrigem = ? order by 1",
                                         {office.origem.codigo});
        const QStringList extensions{".PDF", ".docx", ""};
        QList<ArquivoGuardado> stored;
        for (int i = 0; i < 3; ++i) {
            stored.append({rows[i][0].toInt(), rows[i][1].toString()});
            // Code 42 with ".PDF" would give "ARQ_0000042.PDF". The third file has no extension,
            // so its name ends after the digits.
            const QString name = "ARQ_" + rows[i][0].toString().rightJustified(7, '0') + extensions[i];
            QVERIFY(stored[i].caminho.endsWith("/docdigitais/" + name));
            QCOMPARE(rows[i][2].toString(), paths[i]);
            QVERIFY(office.stored({"docdigitais", name}) == contents[i]);
        }

        const QString folder = office.folder.filePath("saved");
        // The number in a saved name is the position in this request: stored[1] is asked for first
        // and becomes "Procuração-1.docx", stored[0] becomes "Contestação-2.PDF". The latter can
        // still be fetched although the third upload replaced it.
        DownloadArquivoParaPASTA(folder, {stored[1].codigo, stored[0].codigo});
        test::finishTransfers();
        QCOMPARE(test::entriesOf(folder), QStringList({"Contestação-2.PDF", "Procuração-1.docx"}));
        QVERIFY(test::readFile(folder + "/Contestação-2.PDF") == contents[0]);
        QCOMPARE(office.opened.take(), {QUrl::fromLocalFile(folder)});

        GerarLink({stored[1], stored[0]});
        test::finishTransfers();
        // A line break follows the second link too, so splitting the text of two links gives three
        // parts.
        const QStringList links = QGuiApplication::clipboard()->text().split("\r\n");
        QCOMPARE(links.size(), 3);
        storage::HttpClient anybody({});
        QVERIFY(anybody.send({.url = QUrl(links[0])}).body == contents[1]);
        QVERIFY(anybody.send({.url = QUrl(links[1])}).body == contents[0]);
        // Puts the bare stored name behind "/publicfile/". The 404 shows that knowing a file's
        // name is not enough to build its public link.
        const QString guessed =
            links[0].section("/publicfile/", 0, 0) + "/publicfile/" + nomeDoArquivo(stored[1].caminho);
        QCOMPARE(anybody.send({.url = QUrl(guessed)}).status, 404);
    }

    // The first upload finishes before the relay exists and sets the state that each interrupted
    // transfer must leave as it was. Its type has substitui set, so a repeated upload that dropped
    // the old record too early would show in listed().
    void interruptedTransfersLeaveNothingHalfDone()
    {
        FilesOffice office;
        office.useAzure();
        const TipoEscolhido unique{.codigo = FilesOffice::contestacao, .substitui = true};
        const Upload upload{office.origem, office.local("defesa.pdf", bytes(20 * megabyte, 'a')), unique, true};
        test::JobResult job;
        UploadFileComBD(upload, job);
        const Result first = job.take();
        QCOMPARE(office.listed(), "Contestação*");

        test::StorageRelay relay;
        // The stall at 10 MB falls in the middle of the 20 MB file. The relay is restored first
        // because the case before may have left it cut.
        const auto midway = [&](const std::function<void()>& start) {
            relay.restore();
            relay.stallAfter(10 * megabyte);
            start();
            test::waitFor([&] { return relay.isStalled(); });
        };

        midway([&] { UploadFileComBD(upload, job); });
        test::click(test::window("FrmSync"), "ImgCloseCLASS");
        // Traffic flows again before the result is taken, so the job has to end as cancelled even
        // though the upload could now go on.
        relay.restore();
        QCOMPARE(job.take().kind, Result::Kind::Cancelled);
        QCOMPARE(office.listed(), "Contestação*");
        QVERIFY(office.dialogs.isEmpty());

        midway([&] { UploadFileComBD(upload, job); });
        relay.cut();
        QCOMPARE(job.take().kind, Result::Kind::Failed);
        QCOMPARE(office.listed(), "Contestação*");
        QVERIFY(office.dialogs.takeTexts().join("|").endsWith("Erro ao enviar o Arquivo defesa.pdf"));

        const ArquivoGuardado stored{first.codArquivo, first.caminho};
        midway([&] { DownloadArquivo(stored, job); });
        relay.cut();
        QCOMPARE(job.take().kind, Result::Kind::Failed);
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Aviso: Ocorreu um erro ao baixar o arquivo " + nomeDoArquivo(first.caminho)});
        // The part that had already arrived must not stay behind in the temporary folder.
        QCOMPARE(test::entriesOf(tempFolder(TempFolder::Download)), QStringList());
        QVERIFY(office.opened.isEmpty());

        // A download that the user stops takes nothing from the record, opens nothing and says nothing.
        midway([&] { DownloadArquivo(stored, job); });
        test::click(test::window("FrmSync"), "ImgCloseCLASS");
        QCOMPARE(job.take().kind, Result::Kind::Cancelled);
        QCOMPARE(office.listed(), "Contestação*");
        QVERIFY(office.dialogs.isEmpty());
        QVERIFY(office.opened.isEmpty());
        QVERIFY(!test::findWindow("FrmSync"));

        relay.restore();
        // The single blob is that of the first upload: neither the cancelled nor the cut upload
        // left another one in the storage.
        QCOMPARE(office.blobs(), {nomeDoArquivo(first.caminho)});
        DownloadArquivo(stored);
        test::finishTransfers();
        QVERIFY(test::readFile(office.opened.take().value(0).toLocalFile()) == test::readFile(upload.arquivo));
    }

    // Both stored names contain "PUBLICO", the second through its own title, so the ending has to
    // tell them apart. User 10 is a sharp case, as that number begins with the 1 in "CODUSER1".
    void anotherUserMirrorsOnlyThePublicDocument()
    {
        FilesOffice office;
        office.useAzure();
        UploadFileFormCadastro({office.local("Citação inicial.pdf", "public")}, {.nomeUnico = false}, digidocumento);
        UploadFileFormCadastro({office.local("MINISTERIO PUBLICO.pdf", "private")}, {.codUser = 1, .nomeUnico = false},
                               digidocumento);
        test::finishTransfers();
        const QStringList both{"CAD_Citacao-inicialPUBLICO.pdf", "CAD_MINISTERIO-PUBLICOCODUSER1.pdf"};
        test::JobResult job;
        SincronizaArquivos(digidocumento, job);
        QCOMPARE(job.take().nomes, both);

        office.logOn(10);
        const QString copy = copiaLocal({digidocumento, both[0]});
        // Without its local copy the public document has to be fetched again, so the second run
        // has something to report.
        QVERIFY(QFile::remove(copy));
        SincronizaArquivos(digidocumento, job);
        QCOMPARE(job.take().nomes, {both[0]});
        QCOMPARE(test::entriesOf(QFileInfo(copy).path()), {both[0]});
        QCOMPARE(test::readFile(copy), "public");
    }
};

QUORVAN_TEST_MAIN(Transfer)
#include "tst_transfers.moc"
