#include "app/application.h"
#include "app/routes.h"
#include "browser/engineloader.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/preparation.h"
#include "platform/processes.h"
#include "platform/programs.h"
#include "platform/termination.h"
#include "ui/guardedapplication.h"
#include "ui/theme.h"

#include <QFontDatabase>

using namespace quorvan;

namespace {

struct Ending {
    int status = 0;
    QString restart; ///< The executable that takes over, after an update.
};

Ending run(int& argc, char** argv)
{
    // Both take longer than the application's own set-up, which needs neither; they run beside it. Nothing may use the
    // crypto library before its set-up has ended, since only its first set-up decides.
    platform::Preparation crypto(platform::setUpCrypto);
    platform::Preparation fonts(platform::readFontConfiguration);
    browser::reservaContexto();
    ui::GuardedApplication qt(argc, argv);
    std::optional<platform::Preparation> fontDatabase; // Ends before the application object, which it needs.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::exitOnTerminationRequest();

    // The newest copy replaces the older ones.
    platform::ProcessoExiste(platform::Program::Quorvan);
    platform::ProcessoExiste(platform::Program::Scanner);
    platform::announceProcess(platform::Program::Quorvan);
    platform::swapPendingFiles(QApplication::applicationDirPath());

    ui::applyTheme();
    app::registerRoutes();

    Ending ending;
    const app::Programa programa;
    app::Application application;
    QObject::connect(&application, &app::Application::restartRequested, [&] {
        ending.restart = programa.executavel;
        QApplication::exit(0);
    });
    QObject::connect(&application, &app::Application::endRequested,
                     [] { platform::EncerrarAplicacaoAtual(platform::Program::Quorvan); });
    // From inside the event loop, so that a request to end is heard during the first-access question too.
    QMetaObject::invokeMethod(
        &application,
        [&] {
            fonts.wait();
            // Qt fills its font database from that configuration under a lock of its own, which the first text
            // field waits for, so the login window's first steps go on meanwhile. The crypto library's set-up, which
            // loads the library, may end after fontconfig's reading; the font database does not wait for it.
            fontDatabase.emplace([] { QFontDatabase::families(); });
            crypto.wait();
            application.start(programa);
        },
        Qt::QueuedConnection);
    ending.status = QApplication::exec();
    return ending;
}

} // namespace

int main(int argc, char** argv)
{
    const Ending ending = run(argc, argv);
    if (ending.restart.isEmpty())
        return ending.status;
    platform::becomeProgram(ending.restart);
    qErrnoWarning("The updated program could not be started");
    return EXIT_FAILURE;
}
