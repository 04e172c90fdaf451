#include "app/account/recuperacao.h"

#include "app/account/recoveryclient.h"
#include "app/loginwindow.h"
#include "app/logonpanel.h"
#include "app/statusline.h"
#include "shared/background.h"
#include "shared/connectionsettings.h"
#include "shared/installation.h"
#include "shared/messages.h"
#include "shared/reply.h"
#include "shared/text.h"

namespace quorvan::app {

Recuperacao::Recuperacao(TFrmLogin* login)
    : QObject(login)
    , m_logon(login->logonPanel())
{
}

void Recuperacao::start()
{
    if (m_pedido.isRunning())
        return;
    StatusLine* line = m_logon->status();
    const QString host = Installation::load().recoveryHost.trimmed();
    if (host.isEmpty())
        return line->showError("A recuperação de senha não está configurada. Procure o administrador do escritório.");

    const Reply<const QString&> show(line, [line](const QString& status) { line->showText(status); });
    m_pedido.startTask(
        [url = recoveryUrl(host), email = RemoveEspacos(m_logon->credenciais().login), show](std::stop_token stop) {
            const auto passOn = [&](const QString& status) { background::post([show, status] { show(status); }); };
            RecuperarEmail(url, connectionSettings().network(), email, passOn, std::move(stop));
            return std::monostate();
        },
        [](std::monostate) {}, // The last status is all that the user is told.
        [](const QString& error) { messages::error("Recuperar senha", error); });
}

} // namespace quorvan::app
