#pragma once

#include <QApplication>

namespace quorvan::ui {

/// The application object of both programs. As a last resort it reports an exception that escapes a slot or an event
/// handler, which would otherwise end the program and lose the user's open work.
class GuardedApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void report(const QString& error);

    std::atomic<bool> m_reporting = false;
};

} // namespace quorvan::ui
