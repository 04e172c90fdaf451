#include "platform/files.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/test.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace quorvan;

class FilesTest : public QObject {
    Q_OBJECT

private slots:
    void swapsPendingFiles()
    {
        const QTemporaryDir folder;
        QFile::setPermissions(test::writeFile(folder.filePath("program"), "old"), QFile::ReadOwner | QFile::ExeOwner);
        for (const char* name :
             {"program.new", "help.txt.NEW", "a.new.b.new", "folder.new/x", "blocked.new", "blocked/x"})
            test::writeFile(folder.filePath(name), "new");

        platform::swapPendingFiles(folder.path());

        QCOMPARE(test::entriesOf(folder.path()),
                 QStringList({"a.b", "blocked", "blocked.new", "folder.new", "help.txt", "program"}));
        QCOMPARE(test::readFile(folder.filePath("program")), "new");
        QVERIFY(QFile::permissions(folder.filePath("program")) & QFile::ExeOwner);
    }

    void knowsAFileInUse()
    {
        const QTemporaryDir folder;
        const QString path = test::writeFile(folder.filePath("a.pdf"));
        QVERIFY(!platform::FileIsOpen(path));
        QVERIFY(platform::FileIsOpen(folder.filePath("missing")));
        QVERIFY(platform::FileIsOpen(folder.path()));

        QProcess editor;
        editor.start("sh", {"-c", R"(exec 3>>"$0"; echo; read -r _)", path});
        QVERIFY(editor.waitForReadyRead());
        QVERIFY(platform::FileIsOpen(path));
        editor.closeWriteChannel();
        QVERIFY(editor.waitForFinished());
        QVERIFY(!platform::FileIsOpen(path));
    }

    void fallsBackToAFolderOfTheUser()
    {
        const QByteArray installation = qgetenv("QUORVAN_INSTALLATION");
        const auto restore = qScopeGuard([&] { qputenv("QUORVAN_INSTALLATION", installation); });
        QCOMPARE(platform::programDataFolder(), QFileInfo(installation).path());

        // Places that not even root can write to.
        qputenv("QUORVAN_INSTALLATION", "/proc/self/other.ini");
        const QString other = platform::programDataFolder();
        qputenv("QUORVAN_INSTALLATION", "/proc/self/quorvan.ini");
        const QString own = platform::programDataFolder();
        QVERIFY(own.startsWith(QDir::homePath()));
        QVERIFY(own != other);

        QCOMPARE(platform::programDataFile("status"), "/proc/self/status");
        QVERIFY(platform::writePrivateFile(own + "/status", "mine"));
        QCOMPARE(platform::programDataFile("status"), own + "/status");
    }
};

QUORVAN_TEST_MAIN(FilesTest)
#include "tst_files.moc"
