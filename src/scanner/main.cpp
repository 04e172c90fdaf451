/*
 * Starts the companion, shows its main window and runs the event loop until it ends.
 */
#include "platform/processes.h"
#include "platform/termination.h"
#include "scanner/scannerwindow.h"
#include "shared/background.h"
#include "ui/guardedapplication.h"
#include "ui/theme.h"

using namespace quorvan;

int main(int argc, char** argv)
{
    platform::keepCryptoUntilExit();
    ui::GuardedApplication qt(argc, argv);

    // There is one image folder, so there is one companion.
    platform::ProcessoExiste(platform::Program::Scanner);
    platform::announceProcess(platform::Program::Scanner);

    ui::applyTheme();
    ui::single<scanner::TFrmPrincipal>()->showCentred(nullptr);
    const int status = QApplication::exec();

    // Windows go first, then the background work is waited for, all while the application object
    // in this function is still alive.
    ui::Window::destroyAll();
    background::waitForAll();
    return status;
}
