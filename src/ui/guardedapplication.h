#pragma once

#include <QApplication>

namespace quorvan::ui {

/// The application object of both programs. As a last resort it reports an exception that escapes a slot or an event
/// handler, which would otherwise end the program and lose the user's open work. It also shows the wait
/// cursor while the main thread waits for the database.
class GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void showWaitCursor();
    void report(const QString& error);

    bool m_waiting = false;
    std::atomic<bool> m_reporting = false;
};

} // namespace quorvan::ui
