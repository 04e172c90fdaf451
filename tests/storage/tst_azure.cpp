/*
 * Tests the Azure store against a storage account, against scripted servers that give answers a
 * real account would rarely give, and through the service's own client library run in node. Most
 * tests open a store, upload one small shared file and then check the requests, the blobs or the
 * kind of error. failureOf turns a thrown storage error into a value that can be compared, empty
 * when the work succeeded.
 */
#include "failure.h"
#include "storage/azurestore.h"
#include "support/fakeserver.h"
#include "support/files.h"
#include "support/storageaccount.h"
#include "support/test.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace quorvan;
using namespace quorvan::storage;
using enum Error::Kind;
using Peer = test::FakeServer::Peer;

/// What the Azure store does beyond the contract.
class AzureTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // Needs m_folder to be declared first, since members are initialised in that order. The file
    // serves all the tests, so each must leave its three bytes, "old", as they are.
    const QString m_file = test::writeFile(m_folder.filePath("file"), "old");
    const BlobId m_blob{"docdigitais", "ARQ_0000001.PDF"};
    // Takes its name from m_blob, which must therefore stand above it.
    const BlobId m_public{publicContainer, m_blob.name};

private slots:
    void onlyThePublicContainerIsOpenToAll()
    {
        const test::StorageAccount account;
        const auto store = account.open();
        store->upload(m_file, m_blob);
        store->copy(m_blob, m_public);

        // A client set up without the store's key, so it sees what anybody with the address would
        // see.
        HttpClient anyone({});
        const HttpResponse open = anyone.send({.url = store->address(m_public)});
        QCOMPARE(open.body, "old");
        QCOMPARE(open.headers["content-type"], "application/pdf");
        // The same content in its own container stays closed. The next check shows that even the
        // public container does not let its list of names be read, only blobs whose address is
        // known.
        QVERIFY(!anyone.send({.url = store->address(m_blob)}).ok());
        QVERIFY(
            !anyone
                 .send({.url = account.azure().addressOf({publicContainer}) + QString("?restype=container&comp=list")})
                 .ok());
    }

    /// Blobs that other programs of the office read, as the service's own client library reads them: whole, as block
    /// blobs with the content type of their names, in blocks of the size sent, under the names given.
    void theServicesOwnLibraryReadsTheBlobsAsWritten()
    {
        const test::StorageAccount account;
        const auto store = account.open();
        // 20 MB is more than two blocks of 8 MB, so this file has to go up in several parts.
        QByteArray large(20 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < large.size(); ++i)
            large[i] = char(i * 7919 >> 5);
        const QTemporaryDir folder;
        const QString largeFile = test::writeFile(folder.filePath("large"), large);
        // The spaces, accents, "&" and "%" must each be encoded on the way out and come back as
        // the same name.
        const BlobId model{"repositorio", "Modelos/Petição inicial & réplica 100%.docx"};
        const BlobId video{"docdigitais", "ARQ_0000002.mp4"};
        // A system's list of types may lack the mail program's own files.
        const BlobId mail{"docdigitais", "ARQ_0000003.msg"};
        store->upload(m_file, m_blob);
        store->upload(m_file, mail);
        store->upload(largeFile, video);
        store->upload(m_file, model);
        store->copy(m_blob, m_public);

        QJsonArray blobs;
        // The answers are matched by position, so this order must be that of the expected list
        // below.
        for (const BlobId& blob : {m_blob, video, model, m_public, mail})
            blobs.append(QJsonArray{blob.container, blob.name});
        const QJsonObject request{{"endpoint", account.azure().endpoint.toString()},
                                  {"account", account.name()},
                                  {"key", test::StorageAccount::key()},
                                  {"blobs", blobs}};
        QProcess node;
        node.start("node", {QUORVAN_BLOB_FORM, QUORVAN_TEST_SERVICES,
                            QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact))});
        // Allows the script up to 60 seconds, since waitForFinished would give up after 30 by
        // default.
        QVERIFY(node.waitForFinished(60000));
        QVERIFY2(node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0, node.readAllStandardError());
        const QJsonObject answer = QJsonDocument::fromJson(node.readAllStandardOutput()).object();

        const auto sha256 = [](const QByteArray& bytes) {
            return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        };
        struct Expected {
            const char* contentType;
            QByteArray content;
            QList<qint64> blocks; ///< A blob sent in one request has none.
        };
        // 20 MB in blocks of 8 leaves 4 for the last. The files of three bytes go in one request
        // and so have no block list. The fourth entry is the copy, which has to carry over its
        // source's content type.
        const Expected expected[] = {
            {"application/pdf", "old", {}},
            {"video/mp4", large, {8 << 20, 8 << 20, 4 << 20}},
            {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "old", {}},
            {"application/pdf", "old", {}},
            {"application/vnd.ms-outlook", "old", {}}};
        const QJsonArray read = answer["blobs"].toArray();
        QCOMPARE(read.size(), 5);
        for (int i = 0; i < 5; ++i) {
            const QJsonObject blob = read[i].toObject();
            const QString name = blob["name"].toString();
            QCOMPARE(blob["type"].toString(), "BlockBlob");
            QVERIFY2(blob["contentType"].toString() == expected[i].contentType, qPrintable(name));
            QCOMPARE(blob["length"].toInteger(), expected[i].content.size());
            // The hash is compared instead of the bytes, so 20 MB need not pass through the
            // script's output.
            QVERIFY2(blob["sha256"].toString() == sha256(expected[i].content), qPrintable(name));
            QList<qint64> blocks;
            for (const QJsonValue& size : blob["blocks"].toArray())
                blocks << size.toInteger();
            QCOMPARE(blocks, expected[i].blocks);
        }
        // Entry 3 is the public blob, the only one made by a copy and so the only one asked for a
        // copy status.
        QCOMPARE(read[3].toObject()["copyStatus"].toString(), "success");
        QCOMPARE(answer["listed"].toObject()["repositorio"].toArray(), QJsonArray{model.name});
        // The list comes in order of name, not of upload: the mail was sent before the video.
        QCOMPARE(answer["listed"].toObject()["docdigitais"].toArray(),
                 (QJsonArray{m_blob.name, video.name, mail.name}));
    }

    void wrongKeyIsDeniedAndNeverReadsAsMissing()
    {
        const test::StorageAccount account;
        const auto store = openStore(account.endpoint(), account.name(), "d3Jvbmc=");
        QCOMPARE(failureOf([&] { store->containers(); }), Denied);
        // The blob does not exist in this new account, and the answer must still be a denial. An
        // empty result would tell the caller that the file is missing.
        QCOMPARE(failureOf([&] { store->info(m_blob); }), Denied);
        QCOMPARE(failureOf([&] { store->upload(m_file, m_blob); }), Denied);
    }

    void aGrantSignsEveryRequestInPlaceOfTheKey()
    {
        // Answers each request on a connection until an empty read shows that no more will come.
        const test::FakeServer server([&](Peer& peer) {
            while (!peer.readRequest().isEmpty())
                peer.answer("404 Not Found", "x-ms-error-code: BlobNotFound\r\n");
        });
        const QString endpoint = server.url().toString();
        // The spaces around the grant and its leading "?" are cut off. A missing blob gives an
        // empty result, not an error.
        QVERIFY(!openStoreWithGrant(endpoint, "a", " ?sv=2021-08-06&sr=c&sp=rl&sig=YQ%3D%3D ")->info(m_blob));
        // The signature must arrive exactly as it was given. Encoding "%3D" again would make
        // "%253D", and the signature would no longer match.
        QVERIFY(
            server.heard().contains(" /docdigitais/ARQ_0000001.PDF?sv=2021-08-06&sr=c&sp=rl&sig=YQ%3D%3D HTTP/1.1"));
        // Header names may be written in any case, so the text is lowered before the search.
        QVERIFY(!server.heard().toLower().contains("authorization:"));

        // Neither a key nor anything that would change the request is taken for one.
        for (const char* grant : {"", "d3Jvbmc=", "sv=2021-08-06&sig=", "sv=1&sig=a b", "sig=a#x", "sig=a\r\nx: y"})
            QCOMPARE(failureOf([&] { openStoreWithGrant(endpoint, "a", grant); }), Other);

        // Nor is a signature that may do more than read and list, or that does not say what it may do.
        for (const char* grant : {"sv=1&sr=c&sp=rwl&sig=a", "sv=1&sr=c&sp=racwdl&sig=a", "sv=1&sr=c&sp=&sig=a",
                                  "sv=1&sr=c&sig=a", "sv=1&sr=c&sp=rl&sp=w&sig=a", "sv=1&sr=c&ssp=rl&sig=a"})
            QCOMPARE(failureOf([&] { openStoreWithGrant(endpoint, "a", grant); }), Other);
        // Nor one of the whole account, or that does not say what it was signed for.
        for (const char* grant : {"sv=1&ss=b&srt=co&sp=rl&sig=a", "sv=1&sp=rl&sig=a", "sv=1&sr=c&ss=b&sp=rl&sig=a",
                                  "sv=1&sr=c&srt=o&sp=rl&sig=a", "sv=1&sr=s&sp=rl&sig=a", "sv=1&sr=c&sr=x&sp=rl&sig=a",
                                  "sv=1&xsr=c&sp=rl&sig=a"})
            QCOMPARE(failureOf([&] { openStoreWithGrant(endpoint, "a", grant); }), Other);
        // The accepted grants are for a container or a single blob, with reading alone or with
        // listing, and with the letters and fields in any order.
        for (const char* grant : {"sp=r&sr=c&sig=a", "sv=1&sr=b&sp=lr&sig=a"})
            QVERIFY(openStoreWithGrant(endpoint, "a", grant));

        // A folder holds no account to sign for.
        const QTemporaryDir releases;
        const auto folder = openStoreWithGrant("file://" + releases.filePath("{account}"), "releases", {});
        folder->upload(m_file, m_blob);
        QCOMPARE(folder->info(m_blob)->size, 3);
    }

    void listsEveryPage()
    {
        const test::StorageAccount account;
        // Two names a page spread the five blobs over three pages, 2 + 2 + 1, so a list that
        // stopped after the first would hold two.
        const AzureStore store(account.azure(), 2);
        for (const char* name : {"a", "b ç&", "c", "d", "e"})
            store.upload(m_file, {"repositorio", name});
        QCOMPARE(store.list("repositorio").size(), 5);
    }

    void buildsAndReadsAddresses()
    {
        // {account} is replaced by the account's name when the store is opened.
        const QString endpoint = "https://{account}.blob.core.windows.net/";
        QCOMPARE(openStore(endpoint, "silva", {})->address(m_blob),
                 "https://silva.blob.core.windows.net/docdigitais/ARQ_0000001.PDF");
        // Put in place of {account}, this name would end the host at its slash and send requests
        // to another server, so opening the store fails.
        QCOMPARE(failureOf([&] { openStore(endpoint, "evil.example/", {}); }), Other);
        // When the host names the account, the first part of the path is the container. On a
        // loopback host the first part is the account and the second the container. The rest is
        // the blob's name, slashes included, with escapes such as %2F decoded and a lone "%" kept.
        // An address with no name after the container gives nothing.
        const std::pair<QString, std::optional<BlobId>> addresses[] = {
            {"https://a.blob.core.windows.net/publicacao/Diário 5%.pdf", BlobId("publicacao", "Diário 5%.pdf")},
            {"https://a.blob.core.windows.net/publicfile/docdigitais/ARQ_1.pdf",
             BlobId("publicfile", "docdigitais/ARQ_1.pdf")},
            {"https://A.Blob.Core.Windows.Net/c1/a%2Fb", BlobId("c1", "a/b")},
            {"http://127.0.0.1:10000/silva/docdigitais/2024/a.pdf", BlobId("docdigitais", "2024/a.pdf")},
            {"http://localhost:10000/silva/docdigitais/a.pdf", BlobId("docdigitais", "a.pdf")},
            {"http://[::1]:10000/silva/docdigitais/a.pdf", BlobId("docdigitais", "a.pdf")},
            {"http://127.0.0.1:10000/silva/docdigitais", std::nullopt},
            {"https://a.blob.core.windows.net/only", std::nullopt},
            {"https://a.blob.core.windows.net/only/", std::nullopt},
            {"file:///blobs/docdigitais/a.pdf", std::nullopt},
            {{}, std::nullopt},
        };
        for (const auto& [address, blob] : addresses)
            QVERIFY2(blobAt(address) == blob, qPrintable(address));

        // A store reads its own addresses, at any host, and those of the other form.
        for (const char* own : {"https://{account}.blob.core.windows.net/", "http://storage.lan:10000/{account}"}) {
            const auto store = openStore(own, "silva", {});
            const BlobId blob{"docdigitais", "2024/a.pdf"};
            // The second endpoint has the account in its path but no loopback host, so the address
            // can be read back only by comparing it with the store's own endpoint.
            QCOMPARE(store->blobAt(store->address(blob)), blob);
            QCOMPARE(store->blobAt(addresses[3].first), addresses[3].second);
        }
    }

    void keepsTheOldFileWhenTheBlobDoesNotArrive_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // Promises 10 bytes and sends 4.
        QTest::newRow("cut short") << QByteArray("x-ms-blob-type: BlockBlob\r\nContent-Length: 10\r\n\r\nhalf");
        // Complete and with status 200, but without the header that marks a blob. A page put in
        // between by a network must not be saved as the document.
        QTest::newRow("a gateway's page") << QByteArray("Content-Length: 6\r\n\r\nLog in");
    }

    void keepsTheOldFileWhenTheBlobDoesNotArrive()
    {
        QFETCH(QByteArray, answer);
        const test::FakeServer server([&](Peer& peer) {
            peer.readRequest();
            peer.write("HTTP/1.1 200 OK\r\n" + answer);
        });
        const AzureStore store({server.url(), "a"});
        // Both cases count as network failures, not as a missing blob.
        QCOMPARE(failureOf([&] { store.download(m_blob, m_file); }), Network);
        // Neither answer is a list of blobs, so listing must fail as well and not return an empty
        // list. The kind of error is left open.
        QVERIFY(failureOf([&] { store.list("docdigitais"); }));
        QCOMPARE(test::readFile(m_file), "old");
        // The folder holds the old file alone, so the broken download left no partial file beside
        // it.
        QCOMPARE(test::entriesOf(m_folder.path()), QStringList("file"));
    }

    void awaitsASlowCopy_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<std::optional<Error::Kind>>("failure");
        QTest::newRow("done") << QByteArray("success") << std::optional<Error::Kind>();
        QTest::newRow("failed") << QByteArray("failed") << std::optional(Other);
        // This copy never ends by itself; only the stop request ends the wait.
        QTest::newRow("stopped") << QByteArray("pending") << std::optional(Cancelled);
    }

    void awaitsASlowCopy()
    {
        QFETCH(QByteArray, end);
        QFETCH(std::optional<Error::Kind>, failure);
        QByteArrayList states{"success", "pending", "pending"}; // The source, the start, the first look.
        std::stop_source source;
        const test::FakeServer server([&](Peer& peer) {
            while (!peer.readRequest().isEmpty()) {
                // The three prepared states are used up by the second look at the copy, so the
                // stop comes while the store is already waiting.
                if (states.isEmpty() && failure == Cancelled)
                    source.request_stop();
                peer.answer("200 OK", "x-ms-copy-status: " + (states.isEmpty() ? end : states.takeFirst()) + "\r\n");
            }
        });
        const AzureStore store({server.url(), "a"});
        // For the row "done" the expected failure is empty, which means that copy() returned
        // normally.
        QCOMPARE(failureOf([&] { store.copy(m_blob, m_public, {.stop = source.get_token()}); }), failure);
        // One look finds the copy pending and the next finds its end. The question about the
        // source goes to another container and is not counted.
        QCOMPARE(server.heard().count("HEAD /publicfile/"), 2);
        // Only a stopped copy is called off at the service; one that succeeded or failed has
        // nothing left to abort.
        QCOMPARE(server.heard().contains("x-ms-copy-action: abort"), failure == Cancelled);
    }
};

QUORVAN_TEST_MAIN(AzureTest)
#include "tst_azure.moc"
