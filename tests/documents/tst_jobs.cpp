/*
 * Runs the jobs that turn a repository model into a filed document or a report, and checks the
 * rows, blobs, dialogs and opened files they leave. A typical test inserts a model row, uploads
 * its file, starts a job with a JobResult as receiver and blocks in take() until the job ends.
 * Jobs run beside the test's thread, so a test that stops one first waits for a sign that it has
 * reached the intended step. Dialogs stay recorded until taken, which is why each case takes its
 * own before the next begins.
 */
#include "documents/clonejob.h"
#include "documents/exceljob.h"
#include "documents/modelcache.h"
#include "documents/pdfjobs.h"
#include "documents/prompt.h"
#include "documents/wordjob.h"
#include "files/fixture.h"
#include "files/uploads.h"
#include "shared/background.h"
#include "shared/temptree.h"
#include "support/documents.h"
#include "support/fields.h"
#include "support/officefiles.h"
#include "support/relay.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QSemaphore>

using namespace quorvan;
using namespace quorvan::documents;
using files::Result;

namespace {

// Adds models to the files fixture. Its requests all name the fixture's own progress entry as
// origin, and rows() counts the files by that entry's code, so "0 rows" means that the job under
// test filed nothing.
struct DocumentsOffice : FilesOffice {
    Pedido pedido(int codRepositorio = 0) const { return {.codRepositorio = codRepositorio, .origem = origem}; }

    // Inserts a model row and returns its key. The kinds used here are 1 for a PDF copied as it
    // is, 2 for Word, 4 for a workbook and 5 for a report, which has a data function and no file.
    // The file itself is not uploaded; a model whose blob is missing is made by leaving that step
    // out.
    int modelo(int kind, const QString& caminho, const QString& fnDados = {})
    {
        return scalar("insert into Tb_Repositorio (Cod_ModeloRepositorio, Titulo, Caminho, Fn_Dados) "
                      "values (?, 'Modelo', ?, ?) returning Cod_Repositorio",
                      {kind, db::textOrNull(caminho), db::textOrNull(fnDados)})
            .toInt();
    }

    /// A Word model of one paragraph, stored under its name.
    int modeloWord(const QString& nome, const QString& texto)
    {
        const QString arquivo = folder.filePath(nome);
        test::writeDocx(arquivo, {texto});
        Session::current().store()->upload(arquivo, {repositorio, nome});
        return modelo(2, "https://conta.example/repositorio/" + nome);
    }

    int rows() { return scalar("select count(*) from Db_Arquivo where CodigoOrigem = ?", {origem.codigo}).toInt(); }

    /// Cancels the first job once the server runs a statement of the job that the condition on pg_stat_activity names.
    void cancelOnceRunning(const QString& condition, const char* what)
    {
        // The polling statement is itself listed in pg_stat_activity, with the condition in its
        // text, so a pattern could match the poll. One caller therefore also asks for a lock wait,
        // and the other anchors its pattern at "select * from", while the poll begins with "select
        // count(*)".
        test::waitFor([&] { return scalar("select count(*) from pg_stat_activity where " + condition).toInt() > 0; },
                      what);
        // The first job is the right one because the callers have started just one.
        files::transfers().cancel(files::transfers().jobs().first());
    }
};

/// A job whose own part writes a small document.
DocumentJob escreve(const Pedido& pedido, const QString& nome, const QByteArray& bytes,
                    std::function<void()> antes = {})
{
    // Everything is captured by value, since the job runs after this function has returned. What a
    // caller's own "antes" refers to must still outlive the job.
    return {.pedido = pedido, .produz = [=](files::TtaskAcoes&, db::Connection&) {
                if (antes)
                    antes();
                return Documento{.arquivo = test::writeFile(novoArquivo(nome), bytes)};
            }};
}

QStringList run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    // A failing program gives a single line that begins with "exit", so the caller's check fails
    // and can show the reason.
    if (process.exitCode() != 0)
        return {"exit " + QString::number(process.exitCode()) + ": " + process.readAllStandardError()};
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

/// The prompt form of a job that asks these questions; the job answers with what the form gave.
QWidget* ask(const QList<Pergunta>& perguntas, test::JobResult& job)
{
    // The job blocks in pergunta() until the form is answered or closed, so it is still running
    // when this function returns. An empty optional means that there are no answers and becomes
    // Cancelled; otherwise the answers travel back in nomes.
    files::transfers().start({.work =
                                  [perguntas](files::TtaskAcoes& task) {
                                      const std::optional<Respostas> respostas = pergunta(task, perguntas);
                                      return respostas ? Result{.nomes = *respostas} : Result{Result::Kind::Cancelled};
                                  }},
                             job);
    // The form is built only once the job has asked, so it cannot be looked up right after the
    // start.
    test::waitFor([] { return test::findWindow("FrmCamposRepositorio"); });
    return test::window("FrmCamposRepositorio");
}

} // namespace

class DocumentJobs : public QObject {
    Q_OBJECT

private slots:
    void thePromptFormAnswersOnlyWhenConfirmed()
    {
        DocumentsOffice office;
        // The number in a field's name is the question's place in this list, counted from zero
        // across all types: EdtTBL0, edtFloatArray1 and 2, mskdtPicker3 and 4, COMBOBOX5. Moving a
        // question changes the names used below.
        const QList<Pergunta> perguntas{
            {Pergunta::Tipo::Texto, "Nome do cliente"}, {Pergunta::Tipo::Valor, "Honorários"},
            {Pergunta::Tipo::Valor, "Custas"},          {Pergunta::Tipo::Data, "Vencimento"},
            {Pergunta::Tipo::DataHora, "Audiência"},    {Pergunta::Tipo::Lista, "Situação", {"Ativo", "Inativo"}}};
        test::JobResult job;
        QWidget* form = ask(perguntas, job);
        test::screenshot(form, "prompt");
        // The amounts start at zero, behind their drawn "R$".
        for (const char* valor : {"edtFloatArray1", "edtFloatArray2"})
            QCOMPARE(test::child<QLineEdit>(form, valor)->text(), "0,00");
        test::type(form, "EdtTBL0", "Maria José");
        test::type(form, "edtFloatArray1", "2.500,75");
        test::type(form, "mskdtPicker4", "05/01/2024 14:30");
        // The amount keeps the digits and the comma as typed, also once it is left.
        QCOMPARE(test::child<QLineEdit>(form, "edtFloatArray1")->text(), "2500,75");
        test::chooseItem(test::child<QWidget>(form, "COMBOBOX5"), "Inativo");

        // An empty date keeps the form open, and so does one that is no date.
        test::click(form, "Label1");
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Vencimento invalida."});
        // Has the form of a date, but February has no day 31, so this tests the calendar and not
        // the mask.
        test::type(form, "mskdtPicker3", "31/02/2021");
        test::click(form, "Label1");
        const QList<messages::Message> recusa = office.dialogs.take();
        QCOMPARE(recusa.size(), 1);
        QCOMPARE(recusa[0].icon, messages::Icon::Information); // A date that is none informs, it does not warn.
        QCOMPARE(recusa[0].text, "Vencimento invalida.");
        // The refused field gets the focus back, so the user can correct it at once.
        QCOMPARE(test::child(form, "mskdtPicker3"), QApplication::focusWidget());
        QVERIFY(test::findWindow("FrmCamposRepositorio"));

        test::type(form, "mskdtPicker3", "28/02/2021");
        test::click(form, "Label1");
        // The answers keep the order of the questions. "Custas" was never touched and gives its
        // starting "0,00", and the hearing typed as 14:30 comes back with seconds, as 14:30:00.
        QCOMPARE(job.take().nomes,
                 QStringList({"Maria José", "2500,75", "0,00", "28/02/2021", "05/01/2024 14:30:00", "Inativo"}));

        // Closing the form in any other way cancels the document.
        form = ask(perguntas, job);
        test::type(form, "EdtTBL0", "Maria");
        form->close();
        QCOMPARE(job.take().kind, Result::Kind::Cancelled);
        QVERIFY(office.dialogs.isEmpty());

        // So does cancelling the job.
        ask(perguntas, job);
        files::transfers().cancel(files::transfers().jobs().first());
        QCOMPARE(job.take().kind, Result::Kind::Cancelled);
        // The form belongs to the waiting job and must go with it; left open, it would ask for a
        // job that has ended.
        QVERIFY(!test::findWindow("FrmCamposRepositorio"));
    }

    void eachDataRowFollowsItsVariables()
    {
        DocumentsOffice office;
        // The data functions need the key of an existing record. The smallest key of each table
        // serves, because only the names and the number of the columns matter here.
        const int objeto = office.scalar("select min(Cod_Objeto) from Db_Objeto").toInt();
        const int lancamento = office.scalar("select min(Cod_Lancamento) from Db_Lancamento").toInt();
        const QList<std::tuple<QString, QString, int>> tabelas{
            {"Db_Andamento", "FN_REPO_DadosAndamento", office.origem.codigo},
            {"Db_Lancamento", "FN_REPO_DadosLctoFin", lancamento},
            {"Db_Objeto", "FN_REPO_DadosObjeto", objeto},
            {"Db_LoteFin", "FN_REPO_DadosLoteFin", office.scalar("select min(Cod_LoteFin) from Db_LoteFin").toInt()},
            {"Db_Recibo", "FN_REPO_DadosRecibo", office.scalar("select min(Cod_Recibo) from Db_Recibo").toInt()}};
        // The jobs read the variables with the model's row.
        const int modelo = office.modelo(2, "https://conta.example/repositorio/Modelo.docx");
        const db::Pool::Lease conexao = Session::current().pool()->acquire();
        // Each table is paired with the function that reads its data row. The variables and that
        // row come from separate queries, so a column added to one side only would shift each
        // value after it into the wrong variable.
        for (const auto& [tabela, funcao, codigo] : tabelas) {
            const QStringList variaveis = leModelo(*conexao, modelo, erroAoPesquisar, tabela).variaveis;
            const db::Rows dados = office.sql(QString("select * from %1(?)").arg(funcao), {codigo});
            QCOMPARE(dados.size(), 1);
            QCOMPARE(dados.columnCount(), variaveis.size());
            // Names are compared by position, variable 0 with column 0 and so on. mid(1) drops the
            // leading "@", so "@PROCESSO" matches the column Processo once both are in lower case.
            for (int coluna = 0; coluna < variaveis.size(); ++coluna)
                QCOMPARE(variaveis[coluna].mid(1).toLower(), dados.columns()[coluna].name.toLower());
        }
        // A table without variables is no error: the model is still found, with an empty list.
        const Modelo semVariaveis = leModelo(*conexao, modelo, erroAoPesquisar, "Db_Pessoa");
        QCOMPARE(semVariaveis.caminho, "https://conta.example/repositorio/Modelo.docx");
        QVERIFY(semVariaveis.variaveis.isEmpty());
        // The row was inserted just above, so the key after it is not in use. procuraModelo
        // reports the missing model by an empty result, which the caller has to test.
        QVERIFY(!procuraModelo(*conexao, modelo + 1, erroAoPesquisar, "Db_Andamento"));
        // The table's name is given in lower case on purpose: the search for its variables does
        // not depend on case.
        QCOMPARE(office.sql("select * from FN_REPO_Pesquisa_Variaveis('db_andamento')").cell(1, 0), "@PROCESSO");
        QCOMPARE(office.scalar("select Tp_Andamento from FN_REPO_DadosAndamento(?)", {office.origem.codigo}),
                 "Contestação");
    }

    void linksAStoredFileWithoutANewBlob()
    {
        DocumentsOffice office;
        test::JobResult job;
        files::UploadFileComBD({office.origem, office.local("a.pdf", "a"), {FilesOffice::procuracao}}, job);
        const Result stored = job.take();
        // Listed after the first upload, so that comparing the list again at the end shows whether
        // linking has added or removed a blob.
        const QStringList blobs = office.blobs();

        // The copy keeps the origin's table and changes only the code, to the highest entry other
        // than the fixture's. Both files thus belong to progress entries, but to different ones.
        files::Origem outra = office.origem;
        outra.codigo =
            office
                .scalar("select max(Cod_Andamento) from Db_Andamento where Cod_Andamento <> ?", {office.origem.codigo})
                .toInt();
        // The row takes the type it is given, and without one (0) none chosen: there is no type 0.
        for (const int tipo : {FilesOffice::procuracao, 0}) {
            RepositorioClona({.origem = outra, .codTpArquivo = tipo}, stored.caminho, job);
            const Result linked = job.take();
            QVERIFY(linked);
            const db::Row row = office
                                    .sql("select Caminho, Nome_Original, Cod_TpArquivo from Db_Arquivo "
                                         "where Cod_Arquivo = ? and CodigoOrigem = ?",
                                         {linked.codArquivo, outra.codigo})
                                    .first();
            // The linked row repeats the stored path as its address and also as its original name.
            // Two rows then point to one blob, so the blob cannot be seen as belonging to the
            // first row alone.
            QCOMPARE(row[0], stored.caminho);
            QCOMPARE(row[1], stored.caminho);
            QCOMPARE(row[2], tipo > 0 ? tipo : files::TipoEscolhido::naoInformado);
        }
        QCOMPARE(office.blobs(), blobs);
    }

    /// A Word model is filed under its new key with its extension, named by the filled copy's path, and of no type
    /// chosen when the caller gives none.
    void filesAWordDocumentUnderItsKey()
    {
        DocumentsOffice office;
        const int modelo = office.modeloWord("Contrato.docx", "Contrato");
        test::JobResult job;
        RepositorioWORD(office.pedido(modelo), job);
        const Result filed = job.take();
        QVERIFY(filed);
        office.opened.take();
        const db::Row row = office
                                .sql("select Cod_Arquivo, Caminho, Nome_Original, Cod_TpArquivo from Db_Arquivo "
                                     "where CodigoOrigem = ?",
                                     {office.origem.codigo})
                                .first();
        const storage::BlobId blob = files::blobDoCaminho(row[1].toString());
        QCOMPARE(blob.container, files::docdigitais);
        // The key is padded with zeros to at least seven digits: key 42 gives ARQ_0000042.docx,
        // and a key with more digits is written in full. The extension is that of the model's
        // file.
        QCOMPARE(blob.name, QString("ARQ_%1.docx").arg(row[0].toInt(), 7, 10, QChar('0')));
        const QFileInfo original(row[2].toString());
        // Nome_Original holds the full local path of the filled copy, not a bare name, so both the
        // absolute path and its last part are checked.
        QVERIFY2(original.isAbsolute() && original.fileName() == "Contrato.docx", qPrintable(row[2].toString()));
        QCOMPARE(row[3].toInt(), files::TipoEscolhido::naoInformado);
    }

    void aDeclinedQuestionEndsTheJobQuietly()
    {
        DocumentsOffice office;
        // The question is asked by the server in the middle of the job's insert, so the "Não"
        // arrives when the document has already been produced. It must undo the filing and count
        // as a cancel: the question is the only dialog, and no row remains.
        office.before("insert on Db_Arquivo", "perform pergunta('Gerar o documento?')");
        office.dialogs.answer("Não");
        test::JobResult job;
        startDocumentJob(escreve(office.pedido(), "Peticao.docx", "p"), job);
        QCOMPARE(job.take().kind, Result::Kind::Cancelled);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Arquivo: Gerar o documento?"});
        QCOMPARE(office.rows(), 0);
    }

    void aRefusedFilingSaysSoAfterTheServer()
    {
        // Every kind of model that files a document: a PDF copy, a Word document and a workbook.
        const QList<std::tuple<int, QString, std::function<int(Pedido, files::Finished)>>> kinds{
            {1, "Peticao.pdf", RepositorioApenasPDF},
            {2, "Peticao.docx", RepositorioWORD},
            {4, "Planilha.xlsx", RepositorioEXCEL}};
        DocumentsOffice office;
        office.before("insert on Db_Arquivo", "raise exception '<AVISO1>Arquivo bloqueado.</AVISO1>'");
        for (const auto& [kind, nome, start] : kinds) {
            const QString local = office.folder.filePath(nome);
            // Each file has to be a valid one of its kind where the job opens it. A Word model or
            // workbook that could not be read would fail before the insert, and the refusal under
            // test would never be reached.
            if (kind == 1)
                test::writeFile(local, "%PDF modelo");
            else if (kind == 2)
                test::writeDocx(local, {"Petição"});
            else
                test::writeXlsx(local, {{"Planilha"}});
            Session::current().store()->upload(local, {repositorio, nome});
            const int modelo = office.modelo(kind, "https://conta.example/repositorio/" + nome);
            test::JobResult job;
            start(office.pedido(modelo), job);
            QCOMPARE(job.take().kind, Result::Kind::Failed);
            const QStringList textos = office.dialogs.takeTexts();
            // Two messages are expected, in this order: the server's own reason first, then the
            // general one about the filing. The name in the failure text tells which of the three
            // kinds went wrong.
            QVERIFY2(textos.size() == 2 && textos[0].contains("Arquivo bloqueado.")
                         && textos[1].endsWith("Ocorreu um erro ao inserir arquivo, por favor tente novamente!"),
                     qPrintable(nome + ": " + textos.join(" | ")));
            QCOMPARE(office.rows(), 0);
        }
    }

    void aStopWhileTheDataRowIsReadEndsQuietly()
    {
        DocumentsOffice office;
        const int modelo = office.modeloWord("Lento.docx", "@PROCESSO<MEMO1>@");
        // Another session holds the progress entries, so the record's data row waits for it.
        db::Connection outra(Session::current().pool()->parameters());
        test::JobResult job;
        // The lock lasts as long as this transaction, so the start, the wait, the cancel and the
        // result all belong inside it. If it ended sooner, the data row could be read and the job
        // might finish before it is cancelled.
        outra.transaction([&] {
            // This mode also conflicts with plain reads, which a weaker lock would let pass.
            outra.execute({"lock table Db_Andamento in access exclusive mode"});
            RepositorioWORD(office.pedido(modelo), job);
            office.cancelOnceRunning("wait_event_type = 'Lock' and query ilike '%FN_REPO_DadosAndamento%'",
                                     "the data row to wait");
            QCOMPARE(job.take().kind, Result::Kind::Cancelled);
        });
        QCOMPARE(office.dialogs.takeTexts(), {});
        QCOMPARE(office.rows(), 0);
    }

    /// "Cancelar" reaches the filling of a model: the job ends soon after, filing nothing.
    void aStopWhileTheModelIsFilledEndsSoon()
    {
        DocumentsOffice office;
        const QString arquivo = office.folder.filePath("Longo.docx");
        // The 200,000 paragraphs, each with two variables, make the filling long enough for the
        // cancel to arrive while it is still going on.
        test::writeDocx(arquivo, QStringList(200'000, "Processo @PROCESSO<MEMO1>@, @PROCESSO<MEMO2>@"));
        Session::current().store()->upload(arquivo, {repositorio, "Longo.docx"});
        const int modelo = office.modelo(2, "https://conta.example/repositorio/Longo.docx");
        test::JobResult job;
        RepositorioWORD(office.pedido(modelo), job);
        const int id = files::transfers().jobs().first();
        // Waits for the name of the step, because a cancel during the download would end the job
        // too, without showing that the filling itself can be stopped.
        test::waitFor([&] { return files::transfers().status(id).routine == "Manipulando Arquivo"; },
                      "the filling to begin");
        // Measures from the cancel and not from the start of the job, so the time for download and
        // opening does not count towards the three seconds.
        QElapsedTimer clock;
        clock.start();
        files::transfers().cancel(id);
        QCOMPARE(job.take().kind, Result::Kind::Cancelled);
        QVERIFY2(clock.elapsed() < 3'000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
        QCOMPARE(office.dialogs.takeTexts(), {});
        QCOMPARE(office.rows(), 0);
    }

    /// "Cancelar" while a workbook's table is read or written ends the job quietly too, never as a failed query.
    void aStopWhileAWorkbooksTableIsReadEndsQuietly()
    {
        DocumentsOffice office;
        const QString arquivo = office.folder.filePath("Tabela.xlsx");
        test::writeXlsx(arquivo, {{"Processo @PROCESSO<MEMO1>@"}});
        Session::current().store()->upload(arquivo, {repositorio, "Tabela.xlsx"});
        // The data function is a sleep of one minute. The job runs it as "select * from
        // pg_sleep(60)", which gives the test a statement to wait for and the cancel a query to
        // break off on the server.
        const int modelo = office.modelo(4, "https://conta.example/repositorio/Tabela.xlsx", "pg_sleep(60)");
        office.sql("update Tb_Repositorio set CampoInicioExcel = 'A3' where Cod_Repositorio = ?", {modelo});
        test::JobResult job;
        RepositorioEXCEL(office.pedido(modelo), job);
        office.cancelOnceRunning("state = 'active' and query like 'select * from pg_sleep%'",
                                 "the table's rows to be read");
        QCOMPARE(job.take().kind, Result::Kind::Cancelled);
        QCOMPARE(office.dialogs.takeTexts(), {});
        QCOMPARE(office.rows(), 0);
    }

    void filesACopyOfAPdfModel()
    {
        DocumentsOffice office;
        Session::current().store()->upload(office.local("m.pdf", "%PDF modelo"), {repositorio, "Peticao.pdf"});
        const int modelo = office.modelo(1, "https://conta.example/repositorio/Peticao.pdf");
        test::JobResult job;
        RepositorioApenasPDF(office.pedido(modelo), job);
        const Result copied = job.take();
        QVERIFY(copied);
        // The blob is named after the new file's key, not after the model: "x.pdf" stands in the
        // expectation in place of Peticao.pdf, and the names still agree.
        QCOMPARE(files::nomeDoArquivo(copied.caminho), files::nomeDoBlob(copied.codArquivo, "x.pdf"));
        QCOMPARE(office.stored(files::blobDoCaminho(copied.caminho)), "%PDF modelo");
        QCOMPARE(office.listed(), "Não informado");

        // A model whose blob is gone files nothing, and the next job runs.
        const int perdido = office.modelo(1, "https://conta.example/repositorio/Perdido.pdf");
        RepositorioApenasPDF(office.pedido(perdido));
        // Started without waiting for the job of the lost model, so it also shows that a failure
        // does not hold up the jobs behind it.
        RepositorioApenasPDF(office.pedido(modelo), job);
        QVERIFY(job.take());
        // What is missing is the model in the storage, not a row of the database.
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Não foi possivel localizar o arquivo nos servidores."});
        QCOMPARE(office.listed(), "Não informado, Não informado");
        // Three jobs were started and the one without its blob left no row, which leaves the two
        // copies.
        QCOMPARE(office.rows(), 2);
    }

    void aCutUploadFilesNothingAndTheNextJobRuns()
    {
        DocumentsOffice office;
        office.useAzure();
        // Uploads one blob and removes it while the storage still answers. The container has then
        // been used and is empty again, so the blob counted at the end is the second job's.
        Session::current().store()->upload(office.local("antigo"), {files::docdigitais, "antigo"});
        Session::current().store()->remove({files::docdigitais, "antigo"});
        test::StorageRelay storage;
        // Requests that begin with "PUT /" are lost on their way, before the storage gets them.
        // The first job's upload fails this way, and no blob of it is left behind.
        storage.cutAt({"PUT /"}, test::Relay::Lost::Request);

        // Holds the second job back inside its own part until the first has ended and the relay
        // works again. Without it, the second upload might start while requests are still being
        // cut.
        QSemaphore restored;
        test::JobResult second;
        std::optional<Result::Kind> firstEnded;
        // Runs when the first job ends. The relay is restored before the semaphore is released,
        // since the second job goes on to its upload as soon as it acquires it.
        const auto restore = [&](const Result& result) {
            firstEnded = result.kind;
            storage.restore();
            restored.release();
        };
        startDocumentJob(escreve(office.pedido(), "Peticao.docx", "um"), {&files::transfers(), restore});
        // The semaphore is captured by reference although the job runs later. That holds because
        // second.take() below blocks until the job has ended, while the locals still exist.
        startDocumentJob(escreve(office.pedido(), "Peticao.docx", "dois", [&] { restored.acquire(); }), second);
        const Result stored = second.take();
        QCOMPARE(firstEnded, Result::Kind::Failed);
        QVERIFY(stored);
        QCOMPARE(office.dialogs.take().size(), 1);
        // Just the second job's row is there: the failed upload has not left a row that points to
        // a missing blob.
        QCOMPARE(office.rows(), 1);
        QCOMPARE(office.stored(files::blobDoCaminho(stored.caminho)), "dois");
        QCOMPARE(office.blobs().size(), 1);
    }

    void aReportsDataFunctionReceivesEachKeyAfterABar()
    {
        DocumentsOffice office;
        // Echoes its argument into the report's HTML, so the text of the PDF shows exactly what
        // the function was given. The second column sets the page's orientation.
        office.sql("create function test_eco(p_codigos text) returns table (Html text, Orientacao text) "
                   "language sql as $$ select '<p>' || p_codigos || '</p>', 'poPortrait' $$");
        Pedido pedido = office.pedido(office.modelo(5, {}, "test_eco(@COD_ORIGEM)"));
        pedido.codigos = {12, 15};
        test::JobResult job;
        GerarRelatorio(pedido, job);
        const Result report = job.take();
        QVERIFY(report);
        office.opened.take();
        const QString text = run("pdftotext", {report.caminho, "-"}).join('\n');
        // Each key follows its own bar, the first one too: 12 and 15 arrive as "|12|15", not as
        // "12|15".
        QVERIFY2(text.contains("|12|15"), qPrintable(text));
    }

    void aReportNumbersItsPagesAcrossOrientations()
    {
        DocumentsOffice office;
        const int relatorio = office.modelo(5, {}, "FN_REPO_RelatorioAndamentos(@COD_ORIGEM, @cod_user)");
        Pedido pedido = office.pedido(relatorio);
        pedido.codigos = {office.origem.codigo};
        test::JobResult job;
        GerarRelatorio(pedido, job);
        const Result report = job.take();
        QVERIFY(report);
        QCOMPARE(office.opened.take(), {QUrl::fromLocalFile(report.caminho)});
        // A report is opened from its local file and is not filed, so the entry gets no row.
        QCOMPARE(office.rows(), 0);

        // A PDF with errors makes qpdf exit with another code, and run() then returns its "exit"
        // line, which this filter drops. The count is then 0 instead of 1.
        QCOMPARE(run("qpdf", {"--check", report.caminho}).filter("No syntax or stream encoding errors").size(), 1);
        const QStringList sizes =
            run("pdfinfo", {"-f", "1", "-l", "2", report.caminho}).filter(QRegularExpression("^Page +\\d+ size:"));
        QCOMPARE(sizes.size(), 2);
        // A4 measures 595 by 842 points, and pdfinfo prints the width first. On the upright first
        // page 595 therefore comes before 842, and on the second page, lying on its side, after
        // it.
        QVERIFY2(sizes[0].contains("595") && sizes[0].indexOf("595") < sizes[0].indexOf("842"), qPrintable(sizes[0]));
        QVERIFY2(sizes[1].indexOf("842") < sizes[1].indexOf("595"), qPrintable(sizes[1]));
        for (const int page : {1, 2}) {
            const QString text =
                run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), report.caminho, "-"})
                    .join('\n');
            // The total spans both orientations: the pages read 1/2 and 2/2. Pages numbered
            // separately for each orientation would both read 1/1.
            QVERIFY2(text.contains(QString("%1/2").arg(page)), qPrintable(text));
            QVERIFY2(text.contains("Contestação"), qPrintable(text));
        }

        // A data function that fails tells why.
        office.sql("update Tb_Repositorio set Fn_Dados = 'FN_REPO_Inexistente(@COD_ORIGEM)' where Cod_Repositorio = ?",
                   {relatorio});
        GerarRelatorio(pedido, job);
        QCOMPARE(job.take().kind, Result::Kind::Failed);
        const QStringList shown = office.dialogs.takeTexts();
        QCOMPARE(shown.size(), 1);
        // Only the beginning is compared, up to the line break; the server's own reason follows it
        // and depends on the server's wording.
        QVERIFY2(shown[0].startsWith("Quorvan - Aviso: Erro ao executar a consulta de relatorio.\n"),
                 qPrintable(shown[0]));
        QVERIFY(office.opened.isEmpty());

        // A model without its data function, or gone, has none to run.
        const int semFuncao = office.modelo(5, {});
        // The second key lies 1000 above the row just inserted and has no row. A model without a
        // function and a missing model give the user the same message, and neither opens a file.
        for (const int modelo : {semFuncao, semFuncao + 1000}) {
            pedido.codRepositorio = modelo;
            GerarRelatorio(pedido, job);
            QCOMPARE(job.take().kind, Result::Kind::Failed);
            QCOMPARE(office.dialogs.takeTexts(),
                     {"Quorvan - Aviso: Não foi encontrado nenhuma função para este repositório!"});
        }
        QVERIFY(office.opened.isEmpty());
    }

    void aWordModelTellsTheFirstFailureOfItsDownloadAndData()
    {
        DocumentsOffice office;
        const int presente = office.modeloWord("Modelo.docx", "Processo @PROCESSO<MEMO1>@.");
        const int perdido = office.modelo(2, "https://conta.example/repositorio/Perdido.docx");
        const QString estragado = office.folder.filePath("Estragado.docx");
        test::writeFile(estragado, "not a zip");
        Session::current().store()->upload(estragado, {repositorio, "Estragado.docx"});
        const int ilegivel = office.modelo(2, "https://conta.example/repositorio/Estragado.docx");
        // A body that would unpack to more than a model may hold is refused before it is read, the limit named.
        const int grande = office.modeloWord("Grande.docx", QString(33 << 20, u' '));
        // Both keys lie one above the highest in use, so they name no row. The models must all be
        // inserted before this line, or the next insert could take the key that is meant to be
        // missing.
        const int semModelo = office.scalar("select max(Cod_Repositorio) + 1 from Tb_Repositorio").toInt();
        const int semRegistro = office.scalar("select max(Cod_Andamento) + 1 from Db_Andamento").toInt();
        // The data row is read beside the model's row, its download and its opening, yet a failure is told in that
        // order, and only one is told.
        const QList<std::tuple<int, int, QString>> casos{
            {semModelo, semRegistro, "Quorvan - Aviso: O modelo não foi encontrado no repositório."},
            {perdido, office.origem.codigo, "Quorvan - Aviso: Ocorreu um erro ao baixar o arquivo!"},
            {perdido, semRegistro, "Quorvan - Aviso: Ocorreu um erro ao baixar o arquivo!"},
            {presente, semRegistro, "Quorvan - Aviso: O registro do documento não foi encontrado."},
            {ilegivel, semRegistro, "Quorvan - Aviso: O registro do documento não foi encontrado."},
            {ilegivel, office.origem.codigo, "Quorvan - Aviso: Não é possivel manipular o arquivo!"},
            {grande, semRegistro, "Quorvan - Aviso: O registro do documento não foi encontrado."},
            {grande, office.origem.codigo,
             "Quorvan - Aviso: O arquivo é grande demais para um modelo: a parte word/document.xml tem 33 MB "
             "descompactada, e o limite é de 32 MB."}};
        // In some cases two things fail at once, which shows the order. With "perdido" and no
        // record, the download is told; with "ilegivel" or "grande" and no record, the record is
        // told, and the file's own fault only when the record exists. The large body is 33 << 20
        // spaces, or 33 MB once unpacked, just over the limit of 32 MB, though it compresses to a
        // small file.
        for (const auto& [modelo, codigo, aviso] : casos) {
            Pedido pedido = office.pedido(modelo);
            pedido.origem.codigo = codigo;
            test::JobResult job;
            RepositorioWORD(pedido, job);
            QCOMPARE(job.take().kind, Result::Kind::Failed);
            QCOMPARE(office.dialogs.takeTexts(), {aviso});
        }
        QCOMPARE(office.rows(), 0);
        // The same model files its document once both have come.
        test::JobResult job;
        RepositorioWORD(office.pedido(presente), job);
        const Result feito = job.take();
        QVERIFY(feito);
        const QString copia = office.folder.filePath("Feito.docx");
        Session::current().store()->download(files::blobDoCaminho(feito.caminho), copia);
        // The copy is read back from the storage: the fixed text is still there and the variable
        // has given way to the record's data.
        QVERIFY(test::documentText(copia).startsWith("Processo "));
        QVERIFY(!test::documentText(copia).contains("@PROCESSO"));
    }

    /// The model's copy keeps the record's data, its prompts as they stood; nothing is filed.
    void aCancelAtThePromptFormLeavesTheCopyWithItsData()
    {
        DocumentsOffice office;
        // The text holds a data variable and a prompt, so the copy shows how far the job got: the
        // first is replaced before the form appears, the second only after it is confirmed.
        const int modelo =
            office.modeloWord("Perguntas.docx", "Processo @PROCESSO<MEMO1>@ para @<PROMPT1|Nome><MEMO1>@.");
        test::JobResult job;
        RepositorioWORD(office.pedido(modelo), job);
        test::waitFor([] { return test::findWindow("FrmCamposRepositorio"); });
        test::window("FrmCamposRepositorio")->close();
        QCOMPARE(job.take().kind, Result::Kind::Cancelled);
        QVERIFY(office.dialogs.isEmpty());
        QCOMPARE(office.rows(), 0);

        // The job's copy, in a folder of its own.
        QStringList copias;
        // The search goes through the subfolders because the job puts its copy in a folder of its
        // own. More than one match would mean that a further copy was left there.
        for (QDirIterator it(tempFolder(TempFolder::Repositorio), {"Perguntas.docx"}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            copias << it.next();
        QCOMPARE(copias.size(), 1);
        const QString texto = test::documentText(copias.first()).trimmed();
        const QString processo =
            office.scalar("select Processo from FN_REPO_DadosAndamento(?)", {office.origem.codigo}).toString();
        // An empty number would let the comparison below pass without showing that the data was
        // filled in.
        QVERIFY(!processo.isEmpty());
        QCOMPARE(texto, "Processo " + processo + " para @<PROMPT1|Nome><MEMO1>@.");
    }

    void aKeptModelServesOnlyUntilItsFileIsReplaced()
    {
        DocumentsOffice office;
        const QString arquivo = office.folder.filePath("Guardado.docx");
        const storage::BlobId blob{repositorio, "Guardado.docx"};
        // Always writes to the same blob name, so the model's address does not change and cannot
        // tell the old file from the new one.
        const auto envia = [&](const QString& texto) {
            test::writeDocx(arquivo, {texto + " @PROCESSO<MEMO1>@."});
            Session::current().store()->upload(arquivo, blob);
        };
        envia("Primeira");
        const int modelo = office.modelo(2, "https://conta.example/repositorio/Guardado.docx");
        // Makes the document and returns its first word, which tells the file it was made from:
        // "Primeira" or "Segunda". It waits for the kept copy to be written, since the next call
        // relies on it.
        const auto gera = [&] {
            test::JobResult job;
            RepositorioWORD(office.pedido(modelo), job);
            const Result feito = job.take();
            if (!feito)
                test::abortTest("The document was not made");
            background::waitForAll(); // The kept copy is written beside the job.
            const QString copia = office.folder.filePath("Feito.docx");
            // Removes the copy of the call before, so that a failed download cannot leave the old
            // text to be read as the new one.
            QFile::remove(copia);
            Session::current().store()->download(files::blobDoCaminho(feito.caminho), copia);
            return test::documentText(copia).section(' ', 0, 0);
        };
        QCOMPARE(gera(), "Primeira");
        // The next job does not download it: it is made although the blob is gone.
        Session::current().store()->remove(blob);
        QCOMPARE(gera(), "Primeira");
        // Another user replaces the file as the model's form does: the blob of the same name, then its address again.
        envia("Segunda");
        // Sets the address to its own value. PostgreSQL still carries this out as an update of the
        // row, and the next job must then leave the kept copy and download the file again.
        office.sql("update Tb_Repositorio set Caminho = Caminho where Cod_Repositorio = ?", {modelo});
        QCOMPARE(gera(), "Segunda");
        QCOMPARE(office.dialogs.takeTexts(), {});
    }

    void theKeptModelsStayWithinTheirLimitAndLoseTheLeastUsed()
    {
        const QTemporaryDir pasta;
        // The limit is 1200 bytes, which four copies of 300 bytes fill exactly. A file of 301
        // bytes is already too large for a single copy.
        const ModelCache guardados(pasta.filePath("Modelos"), 1200);
        const QString baixado = test::writeFile(pasta.filePath("baixado"), QByteArray(300, 'x'));
        const QString grande = test::writeFile(pasta.filePath("grande"), QByteArray(301, 'x'));
        // keep() writes in the background, so each copy is awaited before the next; otherwise the
        // order of their times, on which the choice of the least used rests, would be left to
        // chance.
        const auto guarda = [&](const QString& chave, const QString& arquivo) {
            guardados.keep(chave, arquivo);
            background::waitForAll();
            QTest::qWait(20); // So that their times differ.
        };
        for (const QString chave : {"a", "b", "c", "d"})
            guarda(chave, baixado);
        // A use makes a copy the newest, and one too large for the folder is not kept.
        QVERIFY(guardados.take("a", pasta.filePath("usado")));
        QTest::qWait(20);
        guarda("grande", grande);
        guarda("e", baixado);
        QStringList guardadas;
        for (const QString chave : {"a", "b", "c", "d", "e", "grande"}) {
            if (guardados.take(chave, pasta.filePath("tirado-" + chave)))
                guardadas << chave;
        }
        // The folder is full with a, b, c and d. Using "a" makes "b" the oldest, "grande" is
        // turned away without pushing anything out, and "e" then takes the place of "b".
        QCOMPARE(guardadas, QStringList({"a", "c", "d", "e"}));
        // Hidden files are counted too, so a partly written copy left in the folder would show.
        QCOMPARE(QDir(pasta.filePath("Modelos")).entryList(QDir::Files | QDir::Hidden).size(), 4);
        // Its name is safe whatever the address and version, and no version keeps nothing.
        QCOMPARE(ModelCache::key("https://conta.example/repositorio/../../x.docx", "v1").size(), 64);
        // An empty version gives an empty key, under which nothing is kept. The host is part of
        // the key as well, so files of the same name and version at two addresses do not share a
        // copy.
        QVERIFY(ModelCache::key("https://conta.example/repositorio/x.docx", "").isEmpty());
        QVERIFY(ModelCache::key("https://conta.example/repositorio/x.docx", "v1")
                != ModelCache::key("https://outra.example/repositorio/x.docx", "v1"));
    }

    void theModelsOfARequestShareTheirAnswersAndAskOnlyTheRest()
    {
        DocumentsOffice office;
        int modelos[2];
        // Both models ask for PROMPT1, and only the second asks for PROMPT2. MEMO1 puts the answer
        // in as typed and MEMO2 in capitals, so one answer "Ana" appears as "Ana" in the first
        // document and "ANA" in the second.
        const QStringList textos{"Para @<PROMPT1|Nome><MEMO1>@.",
                                 "Para @<PROMPT1|Nome><MEMO2>@, @<PROMPT2|Cargo><MEMO1>@."};
        for (int i = 0; i < 2; ++i) {
            const QString arquivo = office.folder.filePath(QString("Modelo%1.docx").arg(i));
            test::writeDocx(arquivo, {textos[i]});
            Session::current().store()->upload(arquivo, {repositorio, files::nomeDoArquivo(arquivo)});
            modelos[i] = office.modelo(2, "https://conta.example/repositorio/" + files::nomeDoArquivo(arquivo));
        }
        // Makes one document and checks what was asked on the way. Jobs with the same nomeUnico
        // belong to one request and share their answers; "perguntas" lists the labels that the
        // form must show, and "respostas" what to type under each, in the same order.
        const auto gera = [&](int modelo, const QString& nomeUnico, const QStringList& perguntas,
                              const QStringList& respostas) {
            Pedido pedido = office.pedido(modelo);
            pedido.nomeUnico = nomeUnico;
            test::JobResult job;
            RepositorioWORD(pedido, job);
            // An empty list says that no form may appear. The job is then awaited directly, and
            // one that asked after all would stay waiting for its answer.
            if (!perguntas.isEmpty()) {
                test::waitFor([] { return test::findWindow("FrmCamposRepositorio"); });
                QWidget* form = test::window("FrmCamposRepositorio");
                QStringList rotulos;
                for (const QLabel* rotulo : form->findChildren<QLabel*>(QRegularExpression("^labelArray")))
                    rotulos << rotulo->text();
                // Compares the whole list, so a question asked again fails here just as a missing
                // one does.
                if (rotulos != perguntas)
                    test::abortTest("Asked " + rotulos.join(", "));
                for (int i = 0; i < respostas.size(); ++i)
                    test::type(test::field(form, perguntas[i]), respostas[i]);
                test::click(form, "Label1");
            }
            const Result feito = job.take();
            if (!feito)
                test::abortTest("The document was not made");
            const QString copia = office.folder.filePath(nomeUnico + QString::number(modelo) + ".docx");
            Session::current().store()->download(files::blobDoCaminho(feito.caminho), copia);
            return test::documentText(copia).trimmed();
        };
        QCOMPARE(gera(modelos[0], "pedido1", {"Nome"}, {"Ana"}), "Para Ana.");
        // "Nome" was answered for the first model of this request, so the form asks for "Cargo"
        // alone.
        QCOMPARE(gera(modelos[1], "pedido1", {"Cargo"}, {"gerente"}), "Para ANA, gerente.");
        // Another request asks again.
        QCOMPARE(gera(modelos[0], "pedido2", {"Nome"}, {"Rui"}), "Para Rui.");
        // The answers of the first request outlast the second: nothing is asked, and the name is
        // "Ana" again, not "Rui".
        QCOMPARE(gera(modelos[0], "pedido1", {}, {}), "Para Ana.");
    }
};

QUORVAN_TEST_MAIN(DocumentJobs)
#include "tst_jobs.moc"
