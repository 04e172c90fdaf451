#include "ui/guardedapplication.h"

#include "shared/background.h"
#include "shared/messages.h"

namespace quorvan::ui {

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        report(exception.what());
        return true;
    }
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
