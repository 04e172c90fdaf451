#include "support/mainthread.h"

#include "support/gui.h"

#include "db/connection.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace quorvan::test {

namespace mainthread {

namespace {

// Each of these is touched on the main thread alone, where the database layer hands over what it sends.
int handedOver = 0;
int keepers = 0;
QStringList kept;
int strayFailures = 0;
QString failedIn;
QFile report;
bool failing = true;

/// The file from "src/" on, or empty for a file that is no part of the program's code.
QString productFile(db::Connection::Caller caller)
{
    const QString file = QDir::fromNativeSeparators(caller);
    if (file.startsWith("src/"))
        return file;
    const qsizetype at = file.lastIndexOf("/src/");
    return at < 0 ? QString() : file.mid(at + 1);
}

QString currentTest()
{
    const char* function = QTest::currentTestFunction();
    if (!function)
        return {};
    const char* tag = QTest::currentDataTag();
    return tag ? QString("%1(%2)").arg(function, tag) : QString(function);
}

void sent(const QString& sql, db::Connection::Caller caller)
{
    const QString file = productFile(caller);
    if (file.isEmpty())
        return;
    const QString statement = sql.simplified();
    if (keepers > 0)
        kept.append(file + u' ' + statement.left(200));
    if (handedOver == 0)
        return;
    const QString test = currentTest();
    if (report.isOpen()) {
        report.write(QString("%1\t%2\t%3\n").arg(test, file, statement).toUtf8());
        report.flush();
    }
    if (!failing || allowedFiles().contains(file))
        return;

    const QString message = QString("%1 sent on the main thread: %2").arg(file, statement.left(300));
    if (test.isEmpty()) {
        ++strayFailures;
        qCritical("%s", qUtf8Printable(message));
    } else if (failedIn == test) {
        // One failure per test; the rest is told beside it.
        qWarning("Also %s", qUtf8Printable(message));
    } else {
        failedIn = test;
        QTest::qFail(qUtf8Printable(message), qPrintable(file), 0);
    }
}

} // namespace

const QStringList& allowedFiles()
{
    // Not converted yet: each leaves the list once its windows wait on workers. It never grows.
    static const QStringList files = {
        "src/app/account/picturewindow.cpp",
        "src/app/account/queries.cpp",
        "src/app/application.cpp",
        "src/app/logonqueries.cpp",
        "src/app/update/queries.cpp",
        "src/attachments/editorpanel.cpp",
        "src/attachments/intake.cpp",
        "src/attachments/livepanel.cpp",
        "src/attachments/queries.cpp",
        "src/attachments/writablepanel.cpp",
        "src/browser/panel.cpp",
        "src/browser/queries.cpp",
        "src/caseentries/editor.cpp",
        "src/caseentries/queries.cpp",
        "src/caseentries/stopwatch.cpp",
        "src/caseentries/tab.cpp",
        "src/deposits/deposittab.cpp",
        "src/deposits/numbertab.cpp",
        "src/deposits/queries.cpp",
        "src/documents/assessmentreport.cpp",
        "src/documents/documentjob.cpp",
        "src/documents/entrysheets.cpp",
        "src/documents/exceljob.cpp",
        "src/documents/modelsteps.cpp",
        "src/documents/pdfjobs.cpp",
        "src/documents/protocol.cpp",
        "src/documents/protocolwindows.cpp",
        "src/documents/queries.cpp",
        "src/documents/repositorywindow.cpp",
        "src/fieldform/engine/fileinput.cpp",
        "src/fieldform/engine/layouts.cpp",
        "src/fieldform/extra/infoadicionalpanel.cpp",
        "src/fieldform/extra/queries.cpp",
        "src/files/batchdownload.cpp",
        "src/files/downloads.cpp",
        "src/files/mail/accountwindow.cpp",
        "src/files/mail/composer.cpp",
        "src/files/mail/queries.cpp",
        "src/files/publicacao.cpp",
        "src/files/queries.cpp",
        "src/files/scan/upload.cpp",
        "src/files/transfers.cpp",
        "src/files/typechooser.cpp",
        "src/files/typecommands.cpp",
        "src/files/typelist.cpp",
        "src/files/typequeries.cpp",
        "src/files/uploads.cpp",
        "src/finance/forms.cpp",
        "src/finance/module.cpp",
        "src/finance/queries.cpp",
        "src/inbox/panel.cpp",
        "src/inbox/queries.cpp",
        "src/indicators/queries.cpp",
        "src/kolm/editor.cpp",
        "src/kolm/module.cpp",
        "src/kolm/queries.cpp",
        "src/kolm/scripts.cpp",
        "src/objects/assessmenttab.cpp",
        "src/objects/claimeditor.cpp",
        "src/objects/claims.cpp",
        "src/objects/objecteditor.cpp",
        "src/objects/objecttab.cpp",
        "src/objects/queries.cpp",
        "src/people/cep/queries.cpp",
        "src/people/participante/queries.cpp",
        "src/people/participante/tab.cpp",
        "src/people/pessoa/dataframe.cpp",
        "src/people/pessoa/queries.cpp",
        "src/progress/editor.cpp",
        "src/progress/queries.cpp",
        "src/progress/tab.cpp",
        "src/records/andamentos.cpp",
        "src/records/pendingcounts.cpp",
        "src/records/queries.cpp",
        "src/records/recordeditor.cpp",
        "src/reports/module.cpp",
        "src/reports/queries.cpp",
        "src/reports/rotinarun.cpp",
        "src/reports/rotinas.cpp",
        "src/robot/module.cpp",
        "src/robot/operations.cpp",
        "src/robot/queries.cpp",
        "src/scanner/queries.cpp",
        "src/search/casemove.cpp",
        "src/search/lookupfield.cpp",
        "src/search/queries.cpp",
        "src/shared/rights.cpp",
        "src/ui/html/detailpane.cpp",
        "src/ui/html/printing.cpp",
    };
    return files;
}

void watch(const QString& program)
{
    const QString folder = qEnvironmentVariable("QUORVAN_MAIN_THREAD_REPORT");
    failing = folder.isEmpty() && qEnvironmentVariable("QUORVAN_MAIN_THREAD_RULE") != "off";
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        report.setFileName(QDir(folder).filePath(program + ".tsv"));
        if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("Cannot write %s", qPrintable(report.fileName()));
    }
    db::Connection::watchMainThread(sent);
}

int stopWatching()
{
    db::Connection::watchMainThread({});
    report.close();
    return std::exchange(strayFailures, 0);
}

HandedOver::HandedOver()
{
    ++handedOver;
}

HandedOver::~HandedOver()
{
    --handedOver;
}

} // namespace mainthread

MainThreadStatements::MainThreadStatements()
{
#ifdef NDEBUG
    abortTest("The database layer names the main thread's statements only where assertions are on.");
#endif
    ++mainthread::keepers;
}

MainThreadStatements::~MainThreadStatements()
{
    if (--mainthread::keepers == 0)
        mainthread::kept.clear();
}

QStringList MainThreadStatements::taken() const
{
    return std::exchange(mainthread::kept, {});
}

} // namespace quorvan::test
