#include "app/application.h"

#include "app/loginwindow.h"
#include "app/mainwindow.h"
#include "app/querylogwindow.h"
#include "app/update/updatepanel.h"
#include "shared/background.h"
#include "shared/connectionsettings.h"
#include "shared/installation.h"
#include "shared/runner.h"
#include "shared/temptree.h"

namespace quorvan::app {

Application::~Application()
{
    m_ultimoAcesso.cancel();
    ui::Window::destroyAll();
    m_session.reset();
    background::waitForAll();
}

void Application::start(const Programa& programa)
{
    LerIni();
    auto* login = new TFrmLogin(LeituraConfig());
    connect(login, &TFrmLogin::endRequested, this, &Application::endRequested);
    connect(login, &TFrmLogin::loggedOn, this, [this, login](const Acesso& acesso) {
        handOver(acesso, login);
        login->finish();
    });
    if (Installation::load().updateEndpoint.isEmpty())
        login->showFirstPanel();
    else
        update(programa, login);
    login->showCentred(nullptr);
}

void Application::update(const Programa& programa, TFrmLogin* login)
{
    auto* panel = new UpdatePanel(programa);
    connect(panel, &UpdatePanel::logonAllowed, login, &TFrmLogin::showFirstPanel);
    connect(panel, &UpdatePanel::restartRequested, this, &Application::restartRequested);
    connect(panel, &UpdatePanel::endRequested, this, &Application::endRequested);
    login->showPanel(panel);
}

void Application::handOver(const Acesso& acesso, const QObject* loginWindow)
{
    LerIni();
    m_session = std::make_unique<Session>(acesso.escritorio.servidor, acesso.conta.usuario);
    prepareTempTree();

    if (m_session->usuario().isPrivileged())
        (new TFrmLogQuery)->showCentred(loginWindow);

    auto* principal = new TFrmPrincipal(acesso);
    connect(principal, &TFrmPrincipal::endRequested, this, &Application::endRequested);
    principal->showCentred(loginWindow);

    m_ultimoAcesso.startTask(
        [stamp = marcaUltimoAcesso(codUsuario(), QDate::currentDate())](std::stop_token) {
            return TExecRaisErrorQuery("Logon").executaQuery(stamp);
        },
        [](const Outcome&) {}); // The runner reports a failure, and the session goes on either way.
}

} // namespace quorvan::app
