#pragma once

#include "shared/loader.h"
#include "shared/session.h"

namespace quorvan::app {

struct Acesso;

/// One run of the program: the login window, then the session with its main window. Whatever concerns the process
/// itself is left to main(), so that tests can start and end as many runs as they like.
class Application : public QObject {
    Q_OBJECT

public:
    /// Destroys the windows without asking, then ends the session.
    ~Application() override;

    /// Shows the login window, after the first-access question when that is due.
    void start();

signals:
    /// The user has closed the program.
    void endRequested();

private:
    void handOver(const Acesso& acesso, const QObject* loginWindow);

    std::unique_ptr<Session> m_session;
    Loader m_ultimoAcesso;
};

} // namespace quorvan::app
