#include "support/transfers.h"

#include "figures.h"
#include "files/downloads.h"
#include "files/uploads.h"
#include "measure.h"
#include "office.h"
#include "support/gui.h"

#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QProcess>

namespace quorvan::bench {

namespace {

/// The blob's address with a shared access signature, since curl cannot sign a request.
QString signedAddress(const storage::BlobId& blob)
{
    const InfServidor& servidor = Session::current().servidor();
    const QString expiry = QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate);
    const QString terms = QString("%1\nrwc\nb\no\n\n%2\n\n\n2019-12-12\n").arg(servidor.storageAccount, expiry);
    const QByteArray signature = QMessageAuthenticationCode::hash(
        terms.toUtf8(), QByteArray::fromBase64(servidor.storageKey.toLatin1()), QCryptographicHash::Sha256);
    return Session::current().store()->address(blob) + "?sv=2019-12-12&ss=b&srt=o&sp=rwc&se=" + expiry
         + "&sig=" + signature.toBase64().toPercentEncoding();
}

double timeCurl(const QStringList& arguments)
{
    return timed([&] {
        if (QProcess::execute("curl", QStringList{"--silent", "--show-error", "--fail", "--noproxy", "*"} + arguments))
            test::abortTest("curl failed");
    });
}

struct Direction {
    Samples job;
    Samples curl;
    Samples memory;

    /// Gives the blob's address, or the local file.
    QString run(const std::function<void(files::Finished)>& start)
    {
        test::JobResult finished;
        memory.add(peakGrowthMib([&] {
            job.add(timed([&] {
                start(finished);
                runUntil([] { return !files::transfers().isBusy(); });
            }));
        }));
        const files::Result result = finished.take();
        if (!result)
            test::abortTest("A transfer failed");
        return result.caminho;
    }

    double ratio(const QString& what) const
    {
        explain(what, job.median());
        explain(what + ", curl", curl.median());
        return job.median() / curl.median();
    }
};

} // namespace

void measureTransfers()
{
    GeneratedOffice office;
    office.useAzure();
    const QString file = writeLargeFile();

    Direction up, down;
    // A request that follows an upload of this size finds the storage service still busy with it, so the job and curl
    // take turns at going first: each follows the other's upload in half of the rounds.
    QString container;
    QString folder;
    for (int round = 0; round < 8; ++round) {
        const bool curlFirst = round % 2 == 1; // Once the first round has named the container and the folder.
        const auto curlUpload = [&] {
            up.curl.add(timeCurl({"--upload-file", file, "--header", "x-ms-blob-type: BlockBlob",
                                  signedAddress({container, "curl.pdf"})}));
        };
        if (curlFirst)
            curlUpload();
        const storage::BlobId blob = files::blobDoCaminho(up.run([&](const files::Finished& end) {
            files::UploadFileComBD({.origem = firstEntry(), .arquivo = file}, end);
        }));
        container = blob.container;
        if (!curlFirst)
            curlUpload();

        const auto curlDownload = [&] {
            const QString copy = folder + "/curl.pdf";
            down.curl.add(timeCurl({"--output", copy, signedAddress(blob)}));
            QFile::remove(copy);
        };
        if (curlFirst)
            curlDownload();
        const QString copy = down.run([&](const files::Finished& end) { files::DownloadArquivo(blob, "Autos", end); });
        folder = QFileInfo(copy).absolutePath();
        QFile::remove(copy);
        if (!curlFirst)
            curlDownload();

        for (const storage::BlobId& stored : {blob, storage::BlobId{container, "curl.pdf"}})
            Session::current().store()->remove(stored);
    }
    report("upload_ratio", up.ratio("upload"), 1.25);
    report("download_ratio", down.ratio("download"), 1.25);
    // Not the median: later rounds reuse the memory of the first.
    report("transfer_mib", std::max(up.memory.highest(), down.memory.highest()), 64);
}

} // namespace quorvan::bench
