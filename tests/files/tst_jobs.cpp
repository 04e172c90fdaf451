/*
 * Tests the jobs that move files between the user's disk, the database and the blob store:
 * uploads, downloads, public links, and the inboxes with their local copies. A job is started by a
 * free function and reports to a JobResult, whose take() gives the outcome, or is simply waited
 * for with finishTransfers. The tests then compare the rows listed for the entry, the blobs
 * stored, the local files and the messages shown. Many of them break something midway, such as the
 * connection, a blob or a trigger, to pin down what a job undoes and what it keeps.
 */
#include "files/downloads.h"
#include "files/fixture.h"
#include "files/inbox.h"
#include "files/uploads.h"
#include "platform/paths.h"
#include "shared/temptree.h"

#include <QClipboard>
#include <QDir>
#include <QSemaphore>

using namespace quorvan;
using namespace quorvan::files;

namespace {

/// An upload whose row is inserted and whose blob is never written: it waits until it is cancelled.
int startStuckUpload(FilesOffice& office, Finished finished = {})
{
    // The origin is captured by value because the work goes on after this function has returned
    // and must not depend on its arguments.
    const auto work = [origem = office.origem](TtaskAcoes& task) {
        return guardaArquivo(task, origem, 0, "preso.pdf", [&](const storage::BlobId&) {
            // The semaphore starts at zero, so acquire blocks until the stop callback releases it.
            // If the stop was requested earlier, the callback runs as it is constructed, and
            // acquire returns at once.
            QSemaphore stopped;
            const std::stop_callback onStop(task.control().stop, [&] { stopped.release(); });
            stopped.acquire();
            // Throwing here makes the upload end as a stopped one and not as a finished one, so
            // its row is taken back.
            task.control().throwIfStopped();
        });
    };
    // takesTurn makes later uploads queue behind this one, which the tests use to keep jobs
    // waiting.
    const int id = transfers().start({.takesTurn = true, .work = work}, std::move(finished));
    // The status is the sign that the work has got as far as the blob, with the row already
    // inserted. Returning sooner would let a test cancel before there is anything to undo.
    test::waitFor([&] { return transfers().status(id).routine == "Conectando na Nuvem"; });
    return id;
}

ArquivoGuardado store(FilesOffice& office, const QString& name, const QByteArray& bytes)
{
    test::JobResult job;
    UploadFileComBD({office.origem, office.local(name, bytes), {FilesOffice::procuracao}}, job);
    const Result result = job.take();
    // The type name is written here by hand and not read from the database;
    // aMissingBlobAmongSeveral relies on the difference.
    return {result.codArquivo, result.caminho, "Procuração"};
}

} // namespace

// Every test that needs an office or a session creates its own, and the objects go away when the
// test returns.
class Jobs : public QObject {
    Q_OBJECT

private slots:
    void namesBlobs()
    {
        // The key is padded to seven digits, 42 becoming 0000042. Just the part after the last dot
        // counts as extension, and its case is kept.
        QCOMPARE(nomeDoBlob(42, "/a/Peticao.final.PDF"), "ARQ_0000042.PDF");
        // A key of eight digits is not cut. Backslashes separate folders too, so the dot in "a.b"
        // belongs to a folder and the file has no extension.
        QCOMPARE(nomeDoBlob(10000001, R"(C:\a.b\c)"), "ARQ_10000001");
        QCOMPARE(blobDoCaminho("https://x.example/docdigitais/ARQ_0000007.pdf").name, "ARQ_0000007.pdf");
        // The accent is dropped, the space becomes a hyphen, and the marker for user 7 goes right
        // before the extension.
        QCOMPARE(nomeNaCaixa("/a/Relatório Final.PDF", {7, false}), "CAD_Relatorio-FinalCODUSER7.PDF");
        // With default options the name gets 14 digits and 32 hexadecimal digits in place of the
        // file's own name, and the public marker.
        QVERIFY(nomeNaCaixa("a.pdf", {}).contains(QRegularExpression(R"(^CAD_\d{14}[0-9A-F]{32}PUBLICO\.pdf$)")));
        // User 5 sees public names and names marked for 5. With two markers the last one decides,
        // so "CODUSER7-xCODUSER5.PDF" is visible.
        for (const char* name : {"A_PUBLICO.pdf", "B_CODUSER5.pdf", "CODUSER7-xCODUSER5.PDF"})
            QVERIFY2(visivelPara(name, 5), name);
        // "CODUSER55" must not pass for user 5 followed by another digit. A name without a marker
        // before its extension is hidden, even if it begins with one.
        for (const char* name : {"C_CODUSER55.pdf", "D.pdf", "PUBLICO-CODUSER7.pdf", "CODUSER5-xCODUSER7.pdf"})
            QVERIFY2(!visivelPara(name, 5), name);
    }

    void switchesOnlyTheMarkerBeforeTheExtension()
    {
        // An empty para asks for the public marker, a number for that user's. Several titles
        // contain the text of a marker themselves, which must stay: "CAD_CODUSER3aCODUSER3.pdf"
        // made public becomes "CAD_CODUSER3aPUBLICO.pdf". A name without a marker at its end comes
        // back unchanged.
        const struct {
            const char* nome;
            std::optional<int> para;
            const char* novo;
        } casos[] = {
            {"CAD_MINISTERIO-PUBLICOCODUSER7.pdf", {}, "CAD_MINISTERIO-PUBLICOPUBLICO.pdf"},
            {"CAD_MINISTERIO-PUBLICOPUBLICO.pdf", 7, "CAD_MINISTERIO-PUBLICOCODUSER7.pdf"},
            {"CAD_publicoxPUBLICO.PDF", 12, "CAD_publicoxCODUSER12.PDF"},
            {"CAD_CODUSER3aCODUSER3.pdf", {}, "CAD_CODUSER3aPUBLICO.pdf"},
            {"CAD_aCODUSER3.pdf", 3, "CAD_aCODUSER3.pdf"},
            {"CAD_aPUBLICO.pdf", {}, "CAD_aPUBLICO.pdf"},
            {"PUBLICO-sem-marca.pdf", 3, "PUBLICO-sem-marca.pdf"},
        };
        for (const auto& caso : casos)
            QCOMPARE(nomeComMarca(caso.nome, {caso.para}), caso.novo);
        // The result tells three cases apart: a user's marker, the public marker, which equals
        // Marca{}, and no marker at all.
        QVERIFY(marcaDe("CAD_MINISTERIO-PUBLICOCODUSER7.pdf") == Marca{7});
        QVERIFY(marcaDe("CAD_MINISTERIO-PUBLICO.pdf") == Marca{});
        QVERIFY(!marcaDe("CAD_PUBLICO-x.pdf"));

        // A name needs no marker to be accepted, and two dots inside it do no harm.
        for (const char* nome : {"CAD_aPUBLICO.pdf", "CAD a..b PUBLICO.pdf", "Ação.pdf"})
            QVERIFY2(nomeAceito(nome), nome);
        // Refused are empty names, the two dot names, and names with a slash or backslash, which
        // would lead into another folder.
        for (const char* nome : {"", ".", "..", "../CAD_aPUBLICO.pdf", "x/CAD_aPUBLICO.pdf", R"(..\CAD_aPUBLICO.pdf)"})
            QVERIFY2(!nomeAceito(nome), nome);
    }

    void jobsOutliveTheWindowAndWaitingOnesCanBeCancelled()
    {
        FilesOffice office;
        const int stuck = startStuckUpload(office);
        // Closing the window must not end the job. The uploads that follow bring the window back,
        // and its title then counts the running job along with the two waiting ones.
        test::window("FrmSync")->close();
        test::JobResult second;
        UploadFileComBD({office.origem, office.local("2.pdf"), {FilesOffice::contestacao}}, second);
        UploadFileComBD({office.origem, office.local("3.pdf"), {FilesOffice::procuracao}});
        QCOMPARE(test::window("FrmSync")->windowTitle(), "3 Sincronizações");

        // Index 0 is the stuck upload that holds the turn, so index 1 is the first of those
        // waiting.
        transfers().cancel(transfers().jobs()[1]);
        QCOMPARE(test::window("FrmSync")->windowTitle(), "2 Sincronizações");
        // Cancelling the stuck upload frees the turn, so the third upload can run. Its type is the
        // only one left in the list.
        transfers().cancel(stuck);
        QCOMPARE(second.take().kind, Result::Kind::Cancelled);
        QCOMPARE(office.listed(), "Procuração");
    }

    void theEndOfTheSessionUndoesRunningUploads()
    {
        FilesOffice office;
        startStuckUpload(office);
        UploadFileComBD({office.origem, office.local("a.pdf")});
        // The one row belongs to the stuck upload. The second upload is still waiting for its turn
        // and has not inserted anything.
        QCOMPARE(office.listed(), "Não informado");
        QVERIFY(transfers().isBusy());
        // Logging on again ends the earlier session, which has to stop both jobs and take back the
        // row before the new user sees the list.
        office.logOn(1);
        QCOMPARE(office.listed(), "");
    }

    void anUndoWaitsForTheDatabaseToComeBack()
    {
        FilesOffice office;
        test::JobResult job;
        const int stuck = startStuckUpload(office, job);
        // The database goes away before the cancel, so the row cannot be deleted at that moment.
        office.setReachable(false);
        transfers().cancel(stuck);
        // The result is Failed and not Cancelled, because the row may still be there, as the
        // message tells the user.
        QCOMPARE(job.take().kind, Result::Kind::Failed);
        QVERIFY(office.dialogs.takeTexts().join("|").contains("pode continuar na lista"));

        UploadFileComBD({office.origem, office.local("a.pdf")}, job);
        QCOMPARE(job.take().kind, Result::Kind::Failed);
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Aviso: Ocorreu um erro ao conectar ao banco de dados, tente novamente!"});

        office.setReachable(true);
        store(office, "b.pdf", "b");
        // The row of the stuck upload is gone without a further request: the undo was kept and
        // carried out once the database could be reached.
        QCOMPARE(office.listed(), "Procuração");
    }

    void theServerMayQuestionAnUpload()
    {
        FilesOffice office;
        // The question is raised by the update, which comes after the insert, so a "Não" has to
        // remove a row that already exists.
        office.before("update on Db_Arquivo", "perform pergunta('Enviar?')");
        const QString dropped = test::writeFile(freshTempPath(TempFolder::Envio, "a.pdf"));
        test::JobResult job;
        office.dialogs.answer("Não");
        UploadFileComBD({office.origem, dropped}, job);
        QCOMPARE(job.take().kind, Result::Kind::Cancelled);
        QCOMPARE(office.listed(), "");

        office.dialogs.answer("Sim");
        // The same file is sent again, which works because the refused upload left it in place.
        UploadFileComBD({office.origem, dropped, {.codigo = 0}}, job);
        QVERIFY(job.take());
        QCOMPARE(office.listed(), "Não informado");
        QCOMPARE(office.dialogs.takeTexts(), QStringList(2, "Quorvan - Arquivo: Enviar?"));
        // After a successful upload the file in the Envio folder is deleted.
        QVERIFY(!QFile::exists(dropped));
    }

    /// Each notice of the insert is shown in turn once the row stands; a refusal shows only its tagged words.
    void theServerMayWarnOrRefuseAnUpload()
    {
        FilesOffice office;
        office.before("insert on Db_Arquivo", "perform aviso('Primeiro'); perform aviso('Segundo')");
        test::JobResult job;
        UploadFileComBD({office.origem, office.local("a.pdf", "a")}, job);
        QVERIFY(job.take());
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList({"Quorvan - Arquivo: Primeiro", "Quorvan - Arquivo: Segundo"}));
        QCOMPARE(office.listed(), "Não informado");

        // office.before creates its trigger and function under fixed names, so the first pair has
        // to be dropped before another can be made.
        office.sql("drop trigger test_trigger on Db_Arquivo");
        office.sql("drop function test_trigger()");
        // marca_aviso wraps the part meant for the user; the "xx" and "yy" around it must not show
        // up in the message.
        office.before("insert on Db_Arquivo", "raise exception 'xx % yy', marca_aviso(1, 'Tipo bloqueado')");
        UploadFileComBD({office.origem, office.local("b.pdf", "b")}, job);
        QCOMPARE(job.take().kind, Result::Kind::Failed);
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Arquivo: Tipo bloqueado"});
        // The one entry is from the first upload; the refused one added none.
        QCOMPARE(office.listed(), "Não informado");
    }

    void aRefusedPointerKeepsTheStoredFile()
    {
        FilesOffice office;
        // An upload with principal set also updates the owner's row. Refusing just that update is
        // reported, but the blob and its row are complete by then and stay.
        office.before("update on Db_Andamento", "perform recusa('Bloqueado')");
        test::JobResult job;
        UploadFileComBD({.origem = office.origem, .arquivo = office.local("a.pdf", "a"), .principal = true}, job);
        QCOMPARE(office.stored(blobDoCaminho(job.take().caminho)), "a");
        QCOMPARE(office.listed(), "Não informado");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Arquivo: Bloqueado"});
    }

    /// The owner's table is read in any case; an owner without a principal file is left as it was.
    void pointsOnlyItsOwnKindOfOwnerAtThePrincipalFile()
    {
        FilesOffice office;
        const int lancamento = office
                                   .scalar("insert into Db_Lancamento (Cod_Pasta, Dt_Lancamento, Cod_TpLancamento, "
                                           "Vlr_Lancamento) values (1, current_date, 1, 150) returning Cod_Lancamento")
                                   .toInt();
        // Reads the Db_Andamento row that has the same number as the new Db_Lancamento entry. A
        // pointer written to the wrong table would change it, and as JSON the whole row is
        // compared, whatever the column.
        const auto entrada = [&] {
            return office
                .scalar("select row_to_json(a)::text from Db_Andamento a where Cod_Andamento = ?", {lancamento})
                .toString();
        };
        const QString entradaAntes = entrada();
        test::JobResult job;
        // The table name is given in lower case on purpose, and the pointer must still be set.
        UploadFileComBD(
            {.origem = {"db_lancamento", lancamento}, .arquivo = office.local("guia.pdf"), .principal = true}, job);
        const int guia = job.take().codArquivo;
        QVERIFY(guia > 0);
        QCOMPARE(
            office.scalar("select Cod_ArquivoGuia from Db_Lancamento where Cod_Lancamento = ?", {lancamento}).toInt(),
            guia);
        QCOMPARE(entrada(), entradaAntes);

        // Db_Objeto stands for an owner without a principal file: the upload succeeds and the
        // owner's row stays the same.
        const int objeto = office.scalar("select min(Cod_Objeto) from Db_Objeto").toInt();
        const auto linha = [&] {
            return office.scalar("select row_to_json(o)::text from Db_Objeto o where Cod_Objeto = ?", {objeto})
                .toString();
        };
        const QString antes = linha();
        UploadFileComBD({.origem = {"Db_Objeto", objeto}, .arquivo = office.local("laudo.pdf"), .principal = true},
                        job);
        QVERIFY(job.take());
        QCOMPARE(linha(), antes);
    }

    void storesCapturedDocuments()
    {
        FilesOffice office;
        test::JobResult job;
        // The container is given as "DigiDocumento" and appears in lower case in the path.
        UploadFileRepositorio("CAD_aPUBLICO.pdf", office.local("a.pdf", "copied"), "DigiDocumento", job);
        QVERIFY(job.take().caminho.endsWith("/digidocumento/CAD_aPUBLICO.pdf"));

        // No such document is in the inbox. The job fails, names the file and leaves no row
        // behind.
        UploadDigitalizacao({office.origem, "sumiu.pdf", digidocumento}, job);
        QCOMPARE(job.take().kind, Result::Kind::Failed);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Erro ao enviar o Arquivo sumiu.pdf"});
        QCOMPARE(office.listed(), "");

        UploadDigitalizacao({office.origem, "CAD_aPUBLICO.pdf", digidocumento}, job);
        QCOMPARE(office.stored(blobDoCaminho(job.take().caminho)), "copied");
        // With no container given, the document is taken from the program's temporary folder and
        // not from an inbox.
        test::writeFile(platform::PastaTemporaria() + "/b.pdf", "local");
        UploadDigitalizacao({office.origem, "b.pdf"}, job);
        QCOMPARE(office.stored(blobDoCaminho(job.take().caminho)), "local");
        QCOMPARE(office.listed(), "Contestação*, Contestação");

        // The second round removes a blob that is already gone, and that counts as success too.
        for (int time = 0; time < 2; ++time) {
            removerArquivo({digidocumento, "CAD_aPUBLICO.pdf"}, job);
            QVERIFY(job.take());
        }
        QCOMPARE(office.blobs(digidocumento), QStringList());
    }

    // Two workstations see the same public document before either has taken it out of the inbox: the second filing
    // is refused, naming who filed it, and makes no file, until the file made of it is removed. One that stays in the
    // inbox, as an entry's attachment does, is filed as often as asked.
    void aCapturedDocumentIsFiledOnceFromAnyWorkstation()
    {
        FilesOffice office;
        test::JobResult job;
        UploadFileRepositorio("CAD_bPUBLICO.pdf", office.local("b.pdf", "scan"), "DigiDocumento", job);
        QVERIFY(job.take());
        Origem outra = office.origem;
        outra.codigo = office
                           .scalar("insert into Db_Andamento (Cod_Pasta, Cod_TpAndamento, Dt_Andamento) "
                                   "values (2, 8, current_date) returning Cod_Andamento")
                           .toInt();
        // Counts active files only, so a removed file no longer stands in the way of filing the
        // document again.
        const auto arquivos = [&](const Origem& origem) {
            return office
                .scalar("select count(*) from Db_Arquivo where TabelaOrigem = 'Db_Andamento' and CodigoOrigem = ? "
                        "and Bit_Ativo",
                        {origem.codigo})
                .toInt();
        };

        // The last field marks a filing that takes the document out of the inbox, and such a
        // filing may happen once. The document is still there afterwards, just as a second
        // workstation would see it.
        UploadDigitalizacao({office.origem, "CAD_bPUBLICO.pdf", digidocumento, true}, job);
        QVERIFY(job.take());
        office.logOn(7);
        UploadDigitalizacao({outra, "CAD_bPUBLICO.pdf", digidocumento, true}, job);
        QCOMPARE(job.take().kind, Result::Kind::Failed);
        const QStringList avisos = office.dialogs.takeTexts();
        QCOMPARE(avisos.size(), 1);
        // Compares the beginning only, because the message ends with the moment of the first
        // filing.
        QVERIFY2(avisos[0].startsWith("Quorvan - Arquivo: O documento CAD_bPUBLICO.pdf já foi arquivado por Helena "
                                      "Vasconcelos em "),
                 qPrintable(avisos[0]));
        QCOMPARE(std::pair(arquivos(office.origem), arquivos(outra)), std::pair(1, 0));
        // The refused filing must not leave a blob without a row, so the one of the first filing
        // is all there is.
        QCOMPARE(office.blobs().size(), 1);
        // Without the last field the document stays in the inbox, so the earlier filing is no
        // obstacle.
        UploadDigitalizacao({outra, "CAD_bPUBLICO.pdf", digidocumento}, job);
        QVERIFY(job.take());
        QCOMPARE(arquivos(outra), 1);
        // Clears the attachment just made, so that the next count for this entry starts from zero.
        office.sql("update Db_Arquivo set Bit_Ativo = false where TabelaOrigem = 'Db_Andamento' and CodigoOrigem = ?",
                   {outra.codigo});

        // Its file removed, the document is filed again; stored anew under its name, it is another document.
        office.sql("update Db_Arquivo set Bit_Ativo = false where TabelaOrigem = 'Db_Andamento' and CodigoOrigem = ?",
                   {office.origem.codigo});
        UploadDigitalizacao({outra, "CAD_bPUBLICO.pdf", digidocumento, true}, job);
        QVERIFY(job.take());
        QCOMPARE(arquivos(outra), 1);
        // 1100 ms is more than a whole second, so the document stored next surely gets a later
        // time than the first and can be told from it.
        QTest::qWait(1100); // the store's times count whole seconds
        UploadFileRepositorio("CAD_bPUBLICO.pdf", office.local("b.pdf", "other scan"), "DigiDocumento", job);
        QVERIFY(job.take());
        UploadDigitalizacao({office.origem, "CAD_bPUBLICO.pdf", digidocumento, true}, job);
        QVERIFY(job.take());
        QVERIFY(office.dialogs.isEmpty());
    }

    void opensAnEarlierDownloadButNeverAStaleOne()
    {
        FilesOffice office;
        // Opens a blob as a user would and returns the content of the file that was shown, which
        // tells whether it was fetched or taken from an earlier copy.
        const auto open = [&](const storage::BlobId& blob) {
            DownloadArquivo(blob, "Tipo");
            test::finishTransfers();
            return test::readFile(office.opened.take().value(0).toLocalFile());
        };
        const storage::BlobId blob = blobDoCaminho(store(office, "a.pdf", "a").caminho);
        QCOMPARE(open(blob), "a");

        // A copy that an earlier run left may have been cut short by a power cut, and the clock may have been set
        // back since.
        for (const int days : {-1, 1}) {
            // The planted copy is dated a day before or a day after the blob was stored. Neither
            // date may make it pass for a complete download.
            const storage::BlobId other = blobDoCaminho(store(office, "c.pdf", "whole").caminho);
            QFile earlier(test::writeFile(tempFolder(TempFolder::Download) + '/' + other.name, "cut short"));
            QVERIFY(earlier.open(QIODevice::ReadWrite));
            // Qt sets a file's time through an open file, hence the open and close around it.
            QVERIFY(earlier.setFileTime(QDateTime::currentDateTime().addDays(days), QFileDevice::FileModificationTime));
            earlier.close();
            QCOMPARE(open(other), "whole");
        }

        // With the blob gone from the store, the content can only come from the copy that the
        // first open made in this session.
        Session::current().store()->remove(blob);
        QCOMPARE(open(blob), "a");

        // The blob has the name of the one opened above but lies in another container, so the copy
        // holding "a" must not be used. The second round replaces the content, and the copy of the
        // first round is then out of date.
        for (const QByteArray version : {"first", "second"}) {
            UploadFileRepositorio(blob.name, office.local("b.pdf", version), "repositorio");
            test::finishTransfers();
            QCOMPARE(open({"repositorio", blob.name}), version);
        }

        // A missing blob and a missing container are reported with different messages.
        DownloadArquivo({docdigitais, "ARQ_9.pdf"}, "Tipo");
        test::finishTransfers();
        DownloadArquivo({"nenhum", "ARQ_9.pdf"}, "Tipo");
        test::finishTransfers();
        QCOMPARE(office.dialogs.takeTexts(),
                 QStringList({"Quorvan - Aviso: Não foi possivel localizar o arquivo nos servidores.",
                              "Quorvan - Aviso: Não foi possivel localizar pasta na nuvem"}));
    }

    void opensAMirrorsCopyWithoutAskingTheStore()
    {
        const QTemporaryDir roots;
        const QString copy = test::writeFile(roots.filePath("second/docdigitais/ARQ_0000001.pdf"));
        test::OpenedUrls opened;
        // Nothing exists under the first root, so the search has to go on to the second. The
        // mirrored file itself is opened and not a copy of it.
        Session session({.localRoots = {roots.filePath("first"), roots.filePath("second")}}, {});
        DownloadArquivo({docdigitais, "ARQ_0000001.pdf"}, "Tipo");
        test::finishTransfers();
        QCOMPARE(opened.take(), {QUrl::fromLocalFile(copy)});
    }

    void aMissingBlobAmongSeveral()
    {
        FilesOffice office;
        // Changes the type's name in the database alone. The ArquivoGuardado values from store
        // still say "Procuração", so the drag below uses that name, while the export by key reads
        // the new one and has to replace its slash.
        office.sql("update Tb_TpArquivo set Nome = '../Procuração' where Cod_TpArquivo = 5");
        const QList files{store(office, "a.pdf", "a"), store(office, "b.pdf", "b"), store(office, "c.pdf", "c")};
        const QStringList dragged = DownloadArquivoDRAGDROP({files[0], files[1]});
        // The first file gets the plain type name; the second has the same type and adds its key
        // to avoid a clash.
        QCOMPARE(nomeDoArquivo(dragged.value(0)), "Procuração.pdf");
        QCOMPARE(nomeDoArquivo(dragged.value(1)), QString("Procuração-%1.pdf").arg(files[1].codigo));
        QCOMPARE(test::readFile(dragged[1]), "b");

        Session::current().store()->remove(blobDoCaminho(files[1].caminho));
        // A drag is all or nothing: one missing blob gives an empty list, not the two files that
        // are left.
        QCOMPARE(DownloadArquivoDRAGDROP(files), QStringList());
        // The known text shows that GerarLink leaves the clipboard alone when a file cannot be
        // linked.
        QGuiApplication::clipboard()->setText("before");
        GerarLink(files);
        const QString folder = office.folder.filePath("saved");
        DownloadArquivoParaPASTA(folder, {files[0].codigo, files[1].codigo, files[2].codigo});
        test::finishTransfers();
        QCOMPARE(QGuiApplication::clipboard()->text(), "before");
        // Saving to a folder does keep the files it can get. The missing one still uses up number
        // 2.
        QCOMPARE(test::entriesOf(folder), QStringList({".._Procuração-1.pdf", ".._Procuração-3.pdf"}));
        // One message each from the drag, the link and the export.
        QCOMPARE(office.dialogs.take().size(), 3);
        QCOMPARE(office.opened.take(), {QUrl::fromLocalFile(folder)});

        // With nothing saved there is no folder to show.
        Session::current().store()->remove(blobDoCaminho(files[0].caminho));
        DownloadArquivoParaPASTA(office.folder.filePath("none"), {files[0].codigo, files[1].codigo});
        test::finishTransfers();
        QCOMPARE(office.dialogs.take().size(), 1);
        QVERIFY(office.opened.isEmpty());
    }

    void publicLinksCannotBeGuessed()
    {
        FilesOffice office;
        const QList files{store(office, "a.pdf", "a"), store(office, "b", "b")};
        const auto link = [](const QList<ArquivoGuardado>& arquivos) {
            GerarLink(arquivos);
            test::finishTransfers();
            return QGuiApplication::clipboard()->text();
        };
        // Each link ends in "\r\n", so two links split into three parts, the last one empty.
        const QStringList links = link(files).split("\r\n");
        QCOMPARE(links.size(), 3);
        for (int i = 0; i < 2; ++i) {
            const storage::BlobId source = blobDoCaminho(files[i].caminho);
            const storage::BlobId copy = blobDoCaminho(links[i]);
            // The copy's name is the source's container and name with 32 hexadecimal digits before
            // the extension. The second file has no extension, so its name ends with the digits.
            // The parts are escaped because a dot would otherwise match any character.
            const QRegularExpression name("^docdigitais/" + QRegularExpression::escape(nomeSemExtensao(source.name))
                                          + "-[0-9a-f]{32}" + QRegularExpression::escape(extensao(source.name)) + '$');
            QCOMPARE(copy.container, "publicfile");
            QVERIFY2(copy.name.contains(name), qPrintable(copy.name));
            QCOMPARE(office.stored(copy), i == 0 ? "a" : "b");
        }
        QCOMPARE(office.blobs("publicfile").size(), 2);

        // Linked again, a file keeps its address, and its copy is made anew.
        Session::current().store()->upload(office.local("a2.pdf", "changed"), blobDoCaminho(files[0].caminho));
        // The links follow the order of the files passed in, here reversed, and their addresses
        // are the same as before. A link sent earlier thus goes on working and now leads to the
        // new content.
        QCOMPARE(link({files[1], files[0]}), links[1] + "\r\n" + links[0] + "\r\n");
        QCOMPARE(office.stored(blobDoCaminho(links[0])), "changed");
        QCOMPARE(office.blobs("publicfile").size(), 2);
    }

    void movesADocumentBetweenInboxesOnlyOntoAFreeName()
    {
        FilesOffice office;
        test::JobResult job;
        // Without a unique part the blob's name follows from the file's name, so the two files
        // called b.pdf, kept apart by subfolders on disk, get the same name in two inboxes.
        UploadFileFormCadastro({office.local("a.pdf", "gazette")}, {.nomeUnico = false}, publicacao, job);
        UploadFileFormCadastro({office.local("d/b.pdf", "taken")}, {.nomeUnico = false}, digidocumento, job);
        UploadFileFormCadastro({office.local("p/b.pdf", "other")}, {.nomeUnico = false}, publicacao, job);
        test::finishTransfers();
        const storage::BlobId a{publicacao, "CAD_aPUBLICO.pdf"};
        const storage::BlobId b{publicacao, "CAD_bPUBLICO.pdf"};
        const storage::BlobId movido{digidocumento, a.name};

        renomeiaArquivo(a, movido, job);
        QCOMPARE(job.take().nomes, {movido.name});
        QCOMPARE(office.blobs(publicacao), {b.name});
        QCOMPARE(office.stored(movido), "gazette");
        // The local copy moves along with the blob; a leftover under the old name would show a
        // document that is no longer in that inbox.
        QVERIFY(!QFile::exists(copiaLocal(a)));
        QCOMPARE(test::readFile(copiaLocal(movido)), "gazette");

        renomeiaArquivo(b, {digidocumento, b.name}, job);
        QCOMPARE(job.take().kind, Result::Kind::Failed);
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Aviso: Já existe um arquivo com o nome CAD_bPUBLICO.pdf na nuvem."});
        // After the refusal both blobs and the local copy of the source are as they were: nothing
        // is removed before the target name is known to be free.
        QCOMPARE(office.stored(b), "other");
        QCOMPARE(office.stored({digidocumento, b.name}), "taken");
        QCOMPARE(test::readFile(copiaLocal(b)), "other");

        // Moving a document onto its own name succeeds. Treating it as a taken name would refuse
        // it, and a plain copy and delete would lose it.
        renomeiaArquivo(b, b, job);
        QVERIFY(job.take());
        QCOMPARE(office.stored(b), "other");
    }

    void theMirrorKeepsOnlyTheCopiesOfVisibleNames()
    {
        FilesOffice office;
        test::JobResult job;
        const storage::BlobId visivel{publicacao, "AX_PUBLICO.pdf"};
        Session::current().store()->upload(office.local("ax.pdf", "seen"), visivel);
        // "X_PUBLICO.pdf" and "PUBLICO.pdf" are both endings of the stored name, so a search for
        // part of a name would wrongly keep them.
        for (const char* nome : {"X_PUBLICO.pdf", "AX_PUBLICO.pdf", "PUBLICO.pdf"})
            test::writeFile(copiaLocal({publicacao, nome}), "old");
        SincronizaArquivos(publicacao, job);
        QVERIFY(job.take());
        QCOMPARE(QDir(QFileInfo(copiaLocal(visivel)).path()).entryList({"*.pdf"}, QDir::Files), {visivel.name});
        // A copy that is already there is kept and not fetched again, hence "old" and not "seen".
        QCOMPARE(test::readFile(copiaLocal(visivel)), "old");
    }

    void sendingANameAgainIsRefused()
    {
        FilesOffice office;
        test::JobResult job;
        SincronizaArquivos(publicacao, job);
        QVERIFY(job.take());

        const storage::BlobId blob{publicacao, "CAD_aPUBLICO.pdf"};
        UploadFileFormCadastro({office.local("a.pdf", "first")}, {.nomeUnico = false}, publicacao, job);
        QCOMPARE(job.take().nomes, {blob.name});
        UploadFileFormCadastro({office.local("a.pdf", "second")}, {.nomeUnico = false}, publicacao, job);
        QCOMPARE(job.take().kind, Result::Kind::Failed);
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Aviso: Já existe um arquivo com o nome CAD_aPUBLICO.pdf na nuvem."});
        // The second file has the same name but other content; neither the blob nor the local copy
        // may take it on.
        QCOMPARE(test::readFile(copiaLocal(blob)), "first");
        QCOMPARE(office.stored(blob), "first");

        // The first file of this batch is missing. The second one exists but is not sent either,
        // as the last check shows: the inbox still holds just the earlier blob.
        UploadFileFormCadastro({"/sumiu.pdf", office.local("b.pdf")}, {}, publicacao, job);
        QCOMPARE(job.take().kind, Result::Kind::Failed);
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Envio de arquivo: Ocorreu um erro ao enviar o arquivo sumiu\nTente novamente!"});
        QCOMPARE(office.blobs(publicacao), {blob.name});
    }
};

QUORVAN_TEST_MAIN(Jobs)
#include "tst_jobs.moc"
