#pragma once

#include "shared/requests/modules.h"
#include "support/office.h"

namespace quorvan::app {
class Application;
}

namespace quorvan::test {

/// The whole program on the demo office and a directory of its own, logged on through the login window.
///
///     test::Journey journey;
///     journey.clickTile(Modulo::Consulta);
///     QWidget* consulta = test::window("FrmModuloConsultaProcesso");
class Journey : public Office {
public:
    /// With `nobody` the program is not started yet.
    explicit Journey(int codUser = administrator);
    ~Journey() override;

    /// Starts the program anew and logs that user on, as far as the main window.
    void logOn(int codUser) override;

    /// Starts the program anew and returns its login window.
    QWidget* start();

    /// Brings the main window back, as the tray does, and clicks the module's tile.
    void clickTile(Modulo modulo);

    /// Whether the user has closed the program since it was started.
    bool hasEnded() const { return m_ended; }

    /// Of every demo user.
    static QString password();

    /// How the directory tells the program to reach the office: with a login that can only check a password.
    db::Parameters logonParameters();

    Database directory{Template::Directory};

private:
    /// What the office gives its users at their logon.
    void handOutStorage();

    void endProgram();

    std::unique_ptr<app::Application> m_application;
    bool m_ended = false;
};

} // namespace quorvan::test
