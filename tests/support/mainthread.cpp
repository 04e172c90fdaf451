#include "support/mainthread.h"

#include "support/gui.h"

#include "db/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTest>
#include <QThread>

#include <utility>

// Qt Core's hook for whoever watches every signal, as the test library's signal dump does. Its header is private, and
// has declared the same since Qt 4.
struct QSignalSpyCallbackSet {
    using BeginCallback = void (*)(QObject* caller, int signalOrMethodIndex, void** argv);
    using EndCallback = void (*)(QObject* caller, int signalOrMethodIndex);
    BeginCallback signalBegin;
    BeginCallback slotBegin;
    EndCallback signalEnd;
    EndCallback slotEnd;
};
Q_CORE_EXPORT void qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callbacks);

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

/// The file from "src/" on, or empty for a file that is no part of the program's code. The program's files are those
/// of the folder "src" of this source tree, so that a folder of that name above the tree says nothing. The path that
/// the compiler recorded may be another checkout's, whose compiler cache this build shares, or relative, so the file is
/// known by what follows a "src/" of its path: the one that names a file of this tree's "src".
QString productFile(db::Connection::Caller caller)
{
    static QHash<QString, QString> known;
    const QString file = QDir::fromNativeSeparators(caller);
    if (const auto found = known.constFind(file); found != known.cend())
        return *found;
    static const QDir tree(QUORVAN_SOURCE_DIR);
    QString product;
    qsizetype start = file.startsWith("src/") ? 0 : file.indexOf("/src/");
    if (start > 0)
        ++start;
    while (start >= 0 && product.isEmpty()) {
        if (const QString candidate = file.mid(start); QFileInfo(tree.filePath(candidate)).isFile())
            product = candidate;
        start = file.indexOf("/src/", start);
        if (start >= 0)
            ++start;
    }
    known.insert(file, product);
    return product;
}

QString currentTest()
{
    const char* function = QTest::currentTestFunction();
    if (!function)
        return {};
    const char* tag = QTest::currentDataTag();
    return tag ? QString("%1(%2)").arg(function, tag) : QString(function);
}

bool onMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// A signal that the main thread emits hands the program the thread too, for the slots that it runs: a test that
// clicks a button, triggers an action or emits a control's signal itself runs the program as a user's event does.
// A test aborted inside a slot never hears its signal end, so the depth counts within one test function only, told
// apart by the test library's own texts, since every signal passes here.
int signalDepth = 0;
std::pair<const char*, const char*> signalsOf;

std::pair<const char*, const char*> runningTest()
{
    return {QTest::currentTestFunction(), QTest::currentDataTag()};
}

void signalBegins(QObject*, int, void**)
{
    if (!onMainThread())
        return;
    if (const auto test = runningTest(); test != signalsOf) {
        signalsOf = test;
        signalDepth = 0;
    }
    ++signalDepth;
}

void signalEnds(QObject*, int)
{
    if (onMainThread() && signalDepth > 0)
        --signalDepth;
}

bool inSignal()
{
    return signalDepth > 0 && signalsOf == runningTest();
}

void sent(const QString& sql, db::Connection::Caller caller)
{
    const QString file = productFile(caller);
    if (file.isEmpty())
        return;
    const QString statement = sql.simplified();
    if (keepers > 0)
        kept.append(file + u' ' + statement.left(200));
    // A helper that waits for the database names whoever asked it to: a product file waits on the main thread, be it
    // in an event or called by the test itself, as a window that a test opens or builds.
    if (handedOver == 0 && !inSignal() && !db::Connection::SentFor::active())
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

QSignalSpyCallbackSet signalWatch{signalBegins, nullptr, signalEnds, nullptr};

} // namespace

const QStringList& allowedFiles()
{
    // Product files that may still send on the main thread: none. The list stays empty; a file that must wait there
    // again is a fault to mend, not a name to add.
    static const QStringList files;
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
    qt_register_signal_spy_callbacks(&signalWatch);
}

int stopWatching()
{
    qt_register_signal_spy_callbacks(nullptr);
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
