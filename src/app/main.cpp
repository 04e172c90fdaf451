#include "app/application.h"
#include "app/routes.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "platform/termination.h"
#include "ui/guardedapplication.h"
#include "ui/theme.h"

using namespace quorvan;

int main(int argc, char** argv)
{
    ui::GuardedApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::exitOnTerminationRequest();

    // The newest copy replaces the older ones.
    platform::ProcessoExiste(platform::Program::Quorvan);
    platform::ProcessoExiste(platform::Program::Scanner);
    platform::announceProcess(platform::Program::Quorvan);
    platform::swapPendingFiles(QApplication::applicationDirPath());

    ui::applyTheme();
    app::registerRoutes();

    app::Application application;
    QObject::connect(&application, &app::Application::endRequested,
                     [] { platform::EncerrarAplicacaoAtual(platform::Program::Quorvan); });
    // From inside the event loop, so that a request to end is heard during the first-access question too.
    QMetaObject::invokeMethod(&application, &app::Application::start, Qt::QueuedConnection);
    return QApplication::exec();
}
