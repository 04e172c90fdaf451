#include "support/test.h"

#include "support/gui.h"
#include "support/mainthread.h"

#include "browser/engineloader.h"
#include "shared/background.h"
#include "ui/theme.h"
#include "ui/window.h"

#include "db/connection.h"
#include "platform/termination.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <mutex>

namespace quorvan::test {

namespace {

void isolate(const QDir& sandbox)
{
    for (const char* variable : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"}) {
        sandbox.mkdir(variable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, sandbox.filePath(variable).toLocal8Bit());
    }
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"})
        qunsetenv(variable);
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QUORVAN_INSTALLATION", sandbox.filePath("quorvan.ini").toLocal8Bit());

    QFile screens(sandbox.filePath("screens.json"));
    screens.open(QIODevice::WriteOnly);
    screens.write(R"({"screens": [{"name": "laptop", "width": 1366, "height": 768, "logicalDpi": 96}]})");
    // A program started on a display on purpose stays there, where windows are made as on a desktop.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());

    QSettings installation(sandbox.filePath("quorvan.ini"), QSettings::IniFormat);
    installation.setValue("database/port", qEnvironmentVariable("PGPORT"));
    installation.setValue("files/envelope_key", "chaveDeTeste");
    installation.setValue("storage/endpoint", QUrl::fromLocalFile(sandbox.filePath("blobs")).toString());
}

/// Keeps each client statement that the program's code sends in the tests, as SQL Server would be sent it, in the
/// folder that QUORVAN_TSQL_STATEMENTS names, for the T-SQL parser that scripts/test runs after the tests.
class TransactSqlRecorder {
public:
    explicit TransactSqlRecorder(const QString& program)
        : m_file(qEnvironmentVariable("QUORVAN_TSQL_STATEMENTS"))
    {
        if (m_file.isEmpty())
            return;
        m_file = QDir(m_file).filePath(program + ".json");
        db::Connection::setObserver([this](const db::Connection::Rendering& rendering, db::Connection::Caller caller) {
            // What the tests send themselves, to set up and look into their databases, is PostgreSQL's own.
            const QString file = QDir::fromNativeSeparators(caller);
            if (!file.startsWith("src/") && !file.contains("/src/"))
                return;
            QString sql = rendering(db::Dialect::of(db::Server::SqlServer)).sql;
            const std::scoped_lock lock(m_mutex);
            m_statements.insert(std::move(sql));
        });
    }

    ~TransactSqlRecorder()
    {
        if (m_file.isEmpty())
            return;
        db::Connection::setObserver({});
        QStringList statements(m_statements.begin(), m_statements.end());
        statements.sort();
        QDir().mkpath(QFileInfo(m_file).path());
        QFile file(m_file);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(QJsonDocument(QJsonArray::fromStringList(statements)).toJson()) < 0)
            qFatal("The client statements cannot be kept in %s", qPrintable(m_file));
    }

private:
    QString m_file;
    std::mutex m_mutex;
    QSet<QString> m_statements;
};

/// Counts every event that it hands the program as the program's turn on the main thread (support/mainthread.h).
class TestApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        // A thread with an event loop of its own, such as the network's, hands nothing over, and must not touch the
        // main thread's count.
        if (QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        const mainthread::HandedOver handedOver;
        return QApplication::notify(receiver, event);
    }
};

} // namespace

int run(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& createTests)
{
    platform::keepCryptoUntilExit();
    const QTemporaryDir sandbox;
    isolate(sandbox.path());

    browser::reservaContexto(); // As the program does.
    TestApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ui::applyTheme();

    int failures = 1;
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    const TransactSqlRecorder recorder(program);
    mainthread::watch(program);
    try {
        failures = QTest::qExec(createTests().get(), argc, argv);
    } catch (const std::exception& exception) {
        qCritical("Ended by: %s", exception.what());
    }
    destroyWindows();
    background::waitForAll();
    return failures + mainthread::stopWatching();
}

} // namespace quorvan::test

namespace quorvan::db {

char* toString(const Value& value)
{
    return QTest::toString(value.isNull() ? "null"
                                          : QString("%1 (type %2)").arg(value.toString()).arg(int(value.type())));
}

char* toString(const Decimal& number)
{
    return QTest::toString(number.toString());
}

QString described(const QList<Assignment>& assignments)
{
    QStringList texts;
    for (const auto& [column, value] : assignments)
        texts.append(column + u'=' + (value.isNull() ? "null" : value.toString()));
    return texts.join(u' ');
}

} // namespace quorvan::db
