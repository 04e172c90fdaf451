/*
 * Runs each test twice, against a store over a temporary folder and against one opened from a
 * test::StorageAccount; a global data row picks which. init() makes a new folder and a new store
 * before every test row, so tests share no blobs. The tests move bytes through files under local/,
 * where put() writes "up" and get() writes "down". Those two files stay behind after the call, and
 * stoppedTransferLeavesTheOldContents() counts on that.
 */
#include "failure.h"
#include "support/files.h"
#include "support/storageaccount.h"
#include "support/test.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace quorvan;
using namespace quorvan::storage;
using enum Error::Kind;

/// What every store promises, run against each of them.
class StoreContract : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> m_folder;
    // Declared before m_store, so that when the fixture is destroyed its hold on the store goes
    // first and the account after it.
    std::optional<test::StorageAccount> m_account;
    std::shared_ptr<const BlobStore> m_store;
    const BlobId m_blob{"docdigitais", "ARQ_0000042.pdf"};

    QString local(const QString& name) const { return m_folder->filePath("local/" + name); }
    void put(const BlobId& blob, const QByteArray& bytes)
    {
        m_store->upload(test::writeFile(local("up"), bytes), blob);
    }

    QByteArray get(const BlobId& blob)
    {
        m_store->download(blob, local("down"));
        return test::readFile(local("down"));
    }

    QStringList names(const QString& container, const QString& prefix = {})
    {
        QStringList result;
        for (const BlobInfo& blob : m_store->list(container, prefix))
            result << blob.name;
        return result;
    }

    static QByteArray noise(qsizetype size)
    {
        // Rounds up to whole words: 5 bytes take 5 / 4 + 1 = 2 words, of which the first 5 bytes
        // are kept. Size 0 still gets one word. The fixed seed makes calls of equal size return
        // equal bytes.
        QList<quint32> words(size / 4 + 1);
        QRandomGenerator(7).fillRange(words.data(), words.size());
        return {reinterpret_cast<const char*>(words.constData()), size};
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<bool>("azure");
        QTest::newRow("folder") << false;
        QTest::newRow("azure") << true;
    }

    void init()
    {
        QFETCH_GLOBAL(bool, azure);
        m_folder.emplace();
        m_store = azure ? m_account.emplace().open() : openStore("file://" + m_folder->filePath("{account}"), "a", {});
    }

    void keepsWhatItIsGiven_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        // Even with no bytes to move, progress must be reported at least once each way, since the
        // test reads the last step.
        QTest::newRow("empty") << "vazio" << 0;
        // Full of characters that mean something in a URL. Decoded once too often, "50%41" would
        // come back as "50A".
        QTest::newRow("awkward name") << "Petição nº 1 (50%41) #2 a+b&c=d?.PDF" << 3000;
        QTest::newRow("in folders") << "2024/03/a b.pdf" << 10;
        QTest::newRow("one whole block") << "a.bin" << (8 << 20);
        // 34,603,013 bytes: in blocks of 8 MiB, four whole ones and a fifth of 1 MiB and 5 bytes.
        QTest::newRow("more blocks than are sent at once") << "b.bin" << (33 << 20) + 5;
    }

    void keepsWhatItIsGiven()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        const BlobId blob{"docdigitais", name};
        const QByteArray bytes = noise(size);
        QList<qint64> steps;
        const TransferControl control{[&](qint64 done, qint64 total) {
            QCOMPARE(total, size);
            steps << done;
        }};

        m_store->upload(test::writeFile(local("up"), bytes), blob, control);
        QVERIFY(std::ranges::is_sorted(steps));
        // Takes the upload's steps and empties the list, so that the download's are judged on
        // their own.
        QCOMPARE(std::exchange(steps, {}).last(), size);
        // Nothing has made "new folder", so the download has to create it.
        m_store->download(blob, local("new folder/down"), control);
        QVERIFY(std::ranges::is_sorted(steps));
        QCOMPARE(steps.last(), size);
        QVERIFY(test::readFile(local("new folder/down")) == bytes);

        // The store is new, so the first blob listed must be this one, and both ways of asking
        // must agree on it.
        for (const BlobInfo& info : {m_store->info(blob).value(), m_store->list(blob.container).first()}) {
            QCOMPARE(info.name, name);
            QCOMPARE(info.size, size);
            QVERIFY(info.modified.isValid());
            QVERIFY(std::abs(info.modified.secsTo(QDateTime::currentDateTime())) < 120);
        }
        const QString address = m_store->address(blob);
        QCOMPARE(m_store->blobAt(address), blob);
        // The free blobAt() has no store to consult: it answers nothing for a file: address and
        // must read back any other.
        QCOMPARE(blobAt(address), address.startsWith("file:") ? std::nullopt : std::optional(blob));
    }

    void replacesCopiesListsAndRemoves()
    {
        QCOMPARE(m_store->containers(), QStringList());
        put(m_blob, "the first, longer version");
        // Shorter than what it replaces. Were the old bytes only written over from the start, the
        // copy read at the end would be "secondrst, longer version".
        put(m_blob, "second");
        put({"docdigitais", "CAD_1.pdf"}, "c");
        put({"docdigitais", "ARQ/inner.txt"}, "i");
        m_store->copy(m_blob, {publicContainer, "cópia 1.pdf"});
        m_store->copy({publicContainer, "cópia 1.pdf"}, {publicContainer, "b.pdf"});

        QCOMPARE(m_store->containers(), QStringList({"docdigitais", "publicfile"}));
        // Sorted by character code, with folders as a mere part of the name: '/' (0x2F) comes
        // before '_' (0x5F).
        QCOMPARE(names("docdigitais"), QStringList({"ARQ/inner.txt", m_blob.name, "CAD_1.pdf"}));
        QCOMPARE(names("docdigitais", "ARQ_"), QStringList(m_blob.name));
        QCOMPARE(names(publicContainer, "cópia "), QStringList("cópia 1.pdf"));

        m_store->remove(m_blob);
        QVERIFY(!m_store->info(m_blob));
        QCOMPARE(get({publicContainer, "b.pdf"}), "second");
    }

    void tellsWhatIsMissing()
    {
        const QString kept = test::writeFile(local("kept"), "old");
        // The first round finds no container. The put() that ends it creates one holding another
        // blob, so the second round fails on the blob alone. Copying reports BlobNotFound in both.
        for (const Error::Kind expected : {ContainerNotFound, BlobNotFound}) {
            QVERIFY(!m_store->info(m_blob));
            QCOMPARE(failureOf([&] { m_store->download(m_blob, kept); }), expected);
            QCOMPARE(failureOf([&] { m_store->remove(m_blob); }), expected);
            QCOMPARE(failureOf([&] { m_store->copy(m_blob, {publicContainer, "a"}); }), BlobNotFound);
            put({m_blob.container, "other"}, "x");
        }
        QCOMPARE(failureOf([&] { m_store->list("repositorio"); }), ContainerNotFound);
        QCOMPARE(failureOf([&] { m_store->upload(local("missing"), m_blob); }), LocalFile);
        // kept is a file, so no folder can be made in its place to hold "below".
        QCOMPARE(failureOf([&] { m_store->download({m_blob.container, "other"}, kept + "/below"); }), LocalFile);
        QCOMPARE(test::readFile(kept), "old");
    }

    void stoppedTransferLeavesTheOldContents()
    {
        std::stop_source source;
        const auto stopping = [&]() -> TransferControl {
            // A stop request cannot be withdrawn, so each transfer gets a new source. The stop is
            // requested at the first progress report, when the transfer is already under way.
            source = {};
            return {[&](qint64, qint64) { source.request_stop(); }, source.get_token()};
        };
        const QString large = test::writeFile(local("large"), noise(9 << 20));

        put(m_blob, "old");
        QCOMPARE(failureOf([&] { m_store->upload(large, m_blob, stopping()); }), Cancelled);
        QCOMPARE(get(m_blob), "old");
        QCOMPARE(names(m_blob.container), QStringList(m_blob.name));

        m_store->upload(large, m_blob);
        QCOMPARE(failureOf([&] { m_store->download(m_blob, local("down"), stopping()); }), Cancelled);
        // This "old" was written by the get() above; the stopped download must not have touched
        // it.
        QCOMPARE(test::readFile(local("down")), "old");
        // No partial download may be left beside the three files that the test itself made.
        QCOMPARE(test::entriesOf(local({})), QStringList({"down", "large", "up"}));
    }

    void refusesAFileThatChangesUnderIt()
    {
        const QString large = test::writeFile(local("large"), noise(9 << 20));
        // Cuts the file to 100 bytes at the first progress report, when the upload has already
        // begun with 9 MiB.
        const TransferControl shrinking{[&](qint64, qint64) { QFile::resize(large, 100); }};
        QCOMPARE(failureOf([&] { m_store->upload(large, m_blob, shrinking); }), LocalFile);
        QVERIFY(!m_store->info(m_blob));
    }

    void refusesNamesThatLeaveTheContainer()
    {
        // Gives the copies below a source that exists, so that only the bad name can make them
        // fail.
        put(m_blob, "x");
        // In folders laid out as account/container/blob, "../../local/up" would land on the very
        // file put() uploads from, and "a/../../b" climbs out after first going down. The
        // backslash separates folders on Windows.
        const QList<BlobId> blobs{{"docdigitais", "../../local/up"},
                                  {"docdigitais", "a/../../b"},
                                  {"docdigitais", ""},
                                  {"docdigitais", "/etc/passwd"},
                                  {"docdigitais", "..\\b"},
                                  {"..", "b"},
                                  {"", "docdigitais"}};
        for (const BlobId& blob : blobs) {
            QCOMPARE(failureOf([&] { put(blob, "y"); }), Other);
            QCOMPARE(failureOf([&] { get(blob); }), Other);
            QCOMPARE(failureOf([&] { m_store->remove(blob); }), Other);
            QCOMPARE(failureOf([&] { m_store->copy(blob, m_blob); }), Other);
            QCOMPARE(failureOf([&] { m_store->copy(m_blob, blob); }), Other);
        }
        QCOMPARE(failureOf([&] { m_store->list(".."); }), Other);
    }
};

QUORVAN_TEST_MAIN(StoreContract)
#include "tst_contract.moc"
