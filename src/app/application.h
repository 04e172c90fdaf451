#pragma once

#include "app/version.h"
#include "shared/loader.h"
#include "shared/session.h"

namespace quorvan::app {

class TFrmLogin;
struct Acesso;

/// One run of the program: the login window, then the session with its main window. Whatever concerns the process
/// itself is left to main(), so that tests can start and end as many runs as they like.
class Application : public QObject {
    Q_OBJECT

public:
    /// Destroys the windows without asking, then ends the session.
    ~Application() override;

    /// Shows the login window, after the first-access question when that is due. Where the installation updates
    /// itself, the logon waits for the check of that program.
    void start(const Programa& programa = {});

signals:
    /// The user has closed the program, or an update has failed.
    void endRequested();

    /// The executable has been replaced by a newer one.
    void restartRequested();

private:
    void update(const Programa& programa, TFrmLogin* login);
    void handOver(const Acesso& acesso, const QObject* loginWindow);

    std::unique_ptr<Session> m_session;
    Loader m_ultimoAcesso;
};

} // namespace quorvan::app
