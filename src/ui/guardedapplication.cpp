#include "ui/guardedapplication.h"

#include "db/querylog.h"
#include "shared/background.h"
#include "shared/messages.h"

#include <QThread>

namespace quorvan::ui {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    connect(&db::QueryLog::instance(), &db::QueryLog::insereLog, this, &GuardedApplication::showWaitCursor,
            Qt::DirectConnection);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        report(exception.what());
        return true;
    }
}

void GuardedApplication::showWaitCursor()
{
    if (QThread::currentThread() != thread() || std::exchange(m_waiting, true))
        return;
    setOverrideCursor(Qt::WaitCursor);
    // The wait is over when events are handled again, be it behind a message box.
    background::post([this] {
        restoreOverrideCursor();
        m_waiting = false;
    });
}

void GuardedApplication::report(const QString& error)
{
    // Later, since the event may be a repaint; and one box at a time, since the failure may repeat behind it.
    if (m_reporting.exchange(true))
        return;
    background::post([this, error] {
        messages::error("Erro", error);
        m_reporting = false;
    });
}

} // namespace quorvan::ui
