/*
 * Times the filling of Word models against the least work each one needs: uploading the finished
 * document for a .docx model, converting the file for a .doc model. One petition is written,
 * converted to its .doc twin, and both are registered as models. Each round then runs a job and
 * its bare counterpart in turn, with run() making the callback jobs synchronous so that they can
 * be timed.
 */
#include "documents/documentjob.h"
#include "documents/wordjob.h"
#include "figures.h"
#include "files/uploads.h"
#include "measure.h"
#include "office.h"
#include "officedocs/libreoffice.h"
#include "support/gui.h"
#include "support/officefiles.h"
#include "support/transfers.h"

#include <QProcess>

namespace quorvan::bench {

namespace {

/// A petition of 50 placeholders of the entry's data, between paragraphs of plain text.
QString writeModel()
{
    // Eleven placeholders fill 50 items in turn: item 12 starts over with the first, and item 50
    // takes index 49 % 11 = 5. So the first six appear five times and the other five four times.
    static const QStringList placeholders{"@PASTA<MEMO1>@",        "@PROCESSO<MEMO1>@", "@CLIENTE<MEMO2>@",
                                          "@CPF_CLIENTE<MEMO1>@",  "@JUIZO<MEMO1>@",    "@VLR_CAUSA<MONEY2>@",
                                          "@DT_INICIO<DATA2>@",    "@HOJE<DATAHORA2>@", "@TP_ANDAMENTO<MEMO1>@",
                                          "@DT_ANDAMENTO<DATA1>@", "@DESCRICAO<MEMO1>@"};
    QStringList paragraphs;
    for (int i = 0; i < 50; ++i) {
        paragraphs << "Considerando o que consta dos autos, e o que dispõe a legislação aplicável, vem requerer "
                      "o que segue, nos termos da fundamentação abaixo."
                   << QString("Item %1: %2.").arg(i + 1).arg(placeholders[i % placeholders.size()]);
    }
    const QString model = QDir::home().filePath("Peticao.docx");
    test::writeDocx(model, paragraphs);
    return model;
}

// Uploads the file, then adds the row that points to it, and gives the key of that row, by which a
// job asks for the model. The upload and the address must use the same folder and name, or the row
// would lead nowhere.
int addModel(GeneratedOffice& office, const QString& file)
{
    const QString nome = files::nomeDoArquivo(file);
    Session::current().store()->upload(file, {documents::repositorio, nome});
    return office
        .inOffice("insert into Tb_Repositorio (Cod_ModeloRepositorio, Titulo, Caminho) values (2, 'Petição', ?) "
                  "returning Cod_Repositorio",
                  {Session::current().store()->address({documents::repositorio, nome})})
        .scalar()
        .toInt();
}

/// Runs the job to its end; gives the stored address.
QString run(const std::function<void(files::Finished)>& start)
{
    test::JobResult finished;
    start(finished);
    // The condition is looked at before any event is handled, so start must have made the
    // transfers busy by the time it returns; otherwise the result would be taken too early.
    runUntil([] { return !files::transfers().isBusy(); });
    const files::Result result = finished.take();
    if (!result)
        test::abortTest("A job failed");
    return result.caminho;
}

} // namespace

void measureDocuments()
{
    GeneratedOffice office;
    office.useAzure();
    const files::Origem entry = firstEntry();
    const QString docx = writeModel();
    // Its legacy twin, made by the office suite itself.
    QProcess::execute("soffice",
                      {"-env:UserInstallation=" + QUrl::fromLocalFile(QDir::home().filePath("soffice")).toString(),
                       "--headless", "--convert-to", "doc", "--outdir", QDir::home().path(), docx});
    // The suite keeps the base name and changes the extension. QProcess::execute() returns only
    // when the process has ended, so the file can be used from here on.
    const QString legacy = QDir::home().filePath("Peticao.doc");
    // The first conversion finds the suite cold, and is not measured.
    QFile::remove(officedocs::convert(legacy, officedocs::Target::Docx, QDir::home().filePath("converted")));
    const int model = addModel(office, docx);
    const int legacyModel = addModel(office, legacy);

    Samples word, upload, converted, conversion;
    for (int round = 0; round < 5; ++round) {
        const documents::Pedido pedido{.codRepositorio = model, .origem = entry};
        QString stored;
        // Keeps the address of the stored document, since the upload below must send the very file
        // that this job produced.
        word.add(timed([&] { stored = run([&](files::Finished end) { documents::RepositorioWORD(pedido, end); }); }));

        // The same document, uploaded alone.
        const QString filled = QDir::home().filePath("Preenchida.docx");
        // Clears the copy of the round before. Neither this nor the download is part of a timing.
        QFile::remove(filled);
        Session::current().store()->download(files::blobDoCaminho(stored), filled);
        upload.add(timed([&] { run([&](files::Finished end) { files::UploadFileComBD({entry, filled}, end); }); }));

        converted.add(timed([&] {
            run([&](files::Finished end) {
                documents::RepositorioWORD({.codRepositorio = legacyModel, .origem = entry}, end);
            });
        }));
        // Deleting the result belongs to the timed action, and leaves each round to write the file
        // anew.
        conversion.add(timed([&] {
            QFile::remove(officedocs::convert(legacy, officedocs::Target::Docx, QDir::home().filePath("converted")));
        }));
    }
    explain("Word model, 50 placeholders", word.median());
    explain("the same document uploaded", upload.median());
    explain(".doc model", converted.median());
    explain(".doc converted alone", conversion.median());
    // With 300 ms for the model and 250 ms for the upload the ratio is 1.2, within the limit; 400
    // ms would give 1.6 and fail.
    report("word_model_ratio", word.median() / upload.median(), 1.5);
    report("doc_model_ratio", converted.median() / conversion.median(), 1.2);
}

} // namespace quorvan::bench
