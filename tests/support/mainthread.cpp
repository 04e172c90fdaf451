#include "support/mainthread.h"

#include "support/gui.h"

#include <QLoggingCategory>
#include <QMutex>

namespace quorvan::test {

namespace {

/// The category under which the database layer names them (db/connection.cpp).
constexpr char category[] = "quorvan.db.mainthread";

QMutex mutex;
QStringList statements;
QtMessageHandler previous = nullptr;

void keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrcmp(context.category, category) == 0) {
        // The message begins with the sending source file; what the tests send to set up is theirs.
        const QMutexLocker lock(&mutex);
        if (message.startsWith("src/") || message.contains("/src/"))
            statements.append(message);
        return;
    }
    previous(type, context, message);
}

} // namespace

MainThreadStatements::MainThreadStatements()
{
#ifdef NDEBUG
    abortTest("The database layer names the main thread's statements only where assertions are on.");
#endif
    QLoggingCategory::setFilterRules(QString("%1.debug=true").arg(category));
    previous = qInstallMessageHandler(keep);
}

MainThreadStatements::~MainThreadStatements()
{
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString("%1.debug=false").arg(category));
    const QMutexLocker lock(&mutex);
    statements.clear();
}

QStringList MainThreadStatements::taken() const
{
    const QMutexLocker lock(&mutex);
    return std::exchange(statements, {});
}

} // namespace quorvan::test
