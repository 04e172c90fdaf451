/*
 * Checks the session's temporary folders: what a log-on sweeps away, how names from outside are
 * made fit for them, and how remembered answers last until the next log-on. prepareTempTree()
 * plays the log-on. Part of its sweep may still run on the global thread pool after it returns, so
 * the tests wait for the pool before they look at the disk.
 */
#include "platform/paths.h"
#include "shared/questions.h"
#include "shared/temptree.h"
#include "support/files.h"
#include "support/test.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>

using namespace quorvan;

class TempTreeTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Qt calls this after each test. A sweep still running would otherwise work in the folder
        // while it is deleted, or reach into the next test's files.
        QThreadPool::globalInstance()->waitForDone();
        DeleteDirectory(platform::PastaTemporaria());
    }

    void logonSweepsOnlyWhatEarlierSessionsLeft()
    {
        const QString outside = test::writeFile(QDir::home().filePath("documents/contract.pdf"));
        const QString drop = tempFolder(TempFolder::Drop);
        // The last entry is the folder made for the download, not the file in it, so an empty
        // folder left behind fails the check.
        const QStringList gone{test::writeFile(drop + "/a.pdf"), test::writeFile(drop + "/.hidden"),
                               test::writeFile(tempFolder(TempFolder::LogMessage) + "/a/b/c.inf"),
                               QFileInfo(test::writeFile(freshTempPath(TempFolder::Download, "a.pdf"))).path()};
        QStringList kept{outside, test::writeFile(drop + "/folder/a.pdf"),
                         test::writeFile(tempFolder(TempFolder::Logs) + "/Scanner.inf"),
                         test::writeFile(freshTempPath(TempFolder::Envio, "open.pdf"))};
        // The last path kept is open.pdf. Holding it open is what must save it, although it was
        // there before the log-on.
        QFile inUse(kept.last());
        QVERIFY(inUse.open(QIODevice::ReadWrite));
        // The link leads to the folder of contract.pdf. A sweep that followed it would delete the
        // user's own document.
        QVERIFY(QFile::link(QFileInfo(outside).path(), drop + "/quorvan-link"));

        prepareTempTree();
        // Written while the sweep may still be running: files of the new session must survive it.
        kept << test::writeFile(freshTempPath(TempFolder::Envio, "new.pdf"));
        QThreadPool::globalInstance()->waitForDone();

        for (const QString& path : gone)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        for (const QString& path : kept)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QCOMPARE(test::entriesOf(drop + "/..").join(' '),
                 "ARQCONVERT CacheURL DOWNLOAD DROP ENVIO FEDTJ LOGMESSAGE LOGs PETICAO RELATORIO REPOSITORIO User");
    }

    void namesFromOutsideStayInTheirFolder()
    {
        // Slashes, backslashes, colons and control characters each become "_", and a name with
        // nothing usable left becomes a single "_". The long name is cut before its suffix: 112
        // letters of two bytes plus 5 make 229 bytes in UTF-8.
        const std::pair<QString, QString> cases[] = {
            {"Petição 1.pdf", "Petição 1.pdf"},
            {"../..\\x", ".._.._x"},
            {" .. ", "_"},
            {"", "_"},
            {QString("a\nb") + QChar(0) + "c:d", "a_b_c_d"},
            {QString(300, u'ç') + ".docx", QString(112, u'ç') + ".docx"},
        };
        for (const auto& [name, safe] : cases)
            QCOMPARE(safePathComponent(name), safe);
        QCOMPARE(userTempFolder("../ana@silva"), tempFolder(TempFolder::User) + "/.._ana@silva");

        const QString first = freshTempPath(TempFolder::Download, "a/b.pdf");
        QCOMPARE(QFileInfo(first).fileName(), "a_b.pdf");
        // The same name asked for twice gives two paths. The difference lies in the folder, since
        // the file name stays as above.
        QVERIFY(first != freshTempPath(TempFolder::Download, "a/b.pdf"));
    }

    void anAnswerIsRememberedForItsQuestionAndOriginUntilTheNextLogon()
    {
        test::Dialogs dialogs;
        test::OpenedUrls opened;
        dialogs.answer("sim");
        QVERIFY(rotinaMensagemAttGrid("FINA"));
        // The true marks the answer as one to remember. The plain "sim" before it was not kept, so
        // this call asks again.
        dialogs.answer("Não", true);
        QVERIFY(!rotinaMensagemAttGrid("FINA"));
        dialogs.answer("sim", true);
        rotinamensagemLOG("/logs/1.txt", "FINA");
        dialogs.answer("sim", true);
        QVERIFY(rotinaMensagemAttNovoProcesso("PROC"));
        QCOMPARE(dialogs.take().size(), 4);

        // No answers are queued from here on, so these results can come only from memory.
        QVERIFY(!rotinaMensagemAttGrid("FINA"));
        rotinamensagemLOG("/logs/2.txt", "FINA");
        QCOMPARE(opened.take(), QList({QUrl("file:///logs/1.txt"), QUrl("file:///logs/2.txt")}));
        QVERIFY(rotinaMensagemAttNovoProcesso("PROC"));
        // A remembered answer that cannot be read counts as no, and the question is not asked
        // again.
        test::writeFile(tempFolder(TempFolder::LogMessage) + "/GRIDATTMESSAGEPROC.inf", "damaged");
        QVERIFY(!rotinaMensagemAttNovoProcesso("PROC"));
        QVERIFY(dialogs.isEmpty());

        prepareTempTree();
        // Called without waiting for the pool, so the old answers must be forgotten by the time
        // prepareTempTree() returns.
        rotinamensagemLOG("/logs/3.txt", "FINA");
        QCOMPARE(dialogs.take().size(), 1);
        QVERIFY(opened.isEmpty());
    }
};

QUORVAN_TEST_MAIN(TempTreeTest)
#include "tst_temptree.moc"
