/*
 * Runs connection tests away from the window and writes their course into a text log. A public
 * test method logs the settings it applies, then hands run() the connecting function and a
 * follow-up step. run() reports success or the error text and calls the follow-up in both cases;
 * this is how the database test is chained to the storage test. Tests started side by side share
 * one log, so their lines can be mixed.
 */
#include "app/settings/testlog.h"

#include "app/settings/blocks.h"
#include "shared/formats.h"
#include "shared/installation.h"
#include "shared/messages.h"
#include "storage/blobstore.h"
#include "ui/widgets.h"

#include <QPlainTextEdit>

namespace quorvan::app {

namespace {

constexpr int ruleLength = 82;
constexpr char heavy = '=';
constexpr char light = '-';

// Succeeds by returning and fails by throwing. It runs as the background part of a test, so it
// must not touch widgets.
void reachStorage(const ConnectionSettings& settings)
{
    const storage::NetworkSettings network = settings.network();
    const Installation installation = Installation::load();
    if (installation.testAccount.isEmpty()) {
        throw storage::Error(storage::Error::Kind::Other,
                             "A instalação não indica uma conta de armazenamento para o teste (storage/test_account).");
    }
    // The list of containers is dropped; what counts is whether asking for it throws.
    storage::openStore(installation.storageEndpoint, installation.testAccount, installation.testKey, network)
        ->containers();
}

} // namespace

TFrmLogTeste::TFrmLogTeste()
    : Window("FrmLogTeste")
    , m_memo(ui::named<QPlainTextEdit>("Memo1"))
{
    setTitle("Log de teste", messages::caption("Log de teste"));
    resize(760, 480);
    ui::setRole(m_memo, "log");
    m_memo->setReadOnly(true);
    rule(heavy);
    m_memo->appendPlainText({});
    setBody(ui::column({{m_memo, 1}}, 0));
}

void TFrmLogTeste::testeAzure(const ConnectionSettings& settings)
{
    logTitle(" -  Iniciando teste azure");
    logStep(" -  Aplicando configurações da tela anterior");
    if (settings.usaFirewall) {
        log(" - FIREWALL");
        logGateway(settings, firewallMembers);
    } else {
        logStep(" - Não se aplica Firewall");
    }
    if (settings.usaProxy) {
        log(" - Proxy");
        logGateway(settings, proxyMembers);
        rule(light);
    } else {
        logStep(" - Não se aplica Proxy");
    }
    logStep(" - Conectando ao azure blob");
    // The settings are captured by value, since the task outlives this call and the caller passes
    // a temporary.
    run([settings] { reachStorage(settings); }, "azure blob",
        [this, settings] {
            // Read when the storage test ends, not when it starts, and reached after a failure as
            // well.
            if (m_bitTesteSQL)
                testeSqlServer(settings);
        });
}

void TFrmLogTeste::testeSqlServer(const ConnectionSettings& settings)
{
    logTitle(" -  Iniciando teste SQL Server");
    logStep(settings.usaSql ? " - Aplicando configurações padrões + Porta especificada na tela anterior"
                            : " - Aplicando configurações padrões");
    logStep(" - Conectando ao Sql Server");
    // Constructing the connection is the whole test; it is destroyed as soon as the function ends.
    run([settings] { const db::Connection directory(settings.appliedTo(Installation::load().directory)); },
        "SQL Server", [this] { rule(light); });
}

void TFrmLogTeste::testeTodos(const ConnectionSettings& settings)
{
    m_bitTesteSQL = true;
    testeAzure(settings);
}

void TFrmLogTeste::run(std::function<void()> connect, const QString& target, std::function<void()> next)
{
    // A list keeps its elements in place while it grows, so next() can add a test from within the
    // callback of an earlier one. Nothing removes a Loader before the window goes.
    m_tests.emplace_back().startTask(
        [connect](std::stop_token) {
            connect();
            return std::monostate();
        },
        [this, next](std::monostate) {
            log(" - Conectado com sucesso!");
            next();
        },
        [this, target, next](const QString& error) {
            log(" - Não foi possivel se conectar ao " + target + '.');
            log(" - Erro:" + error);
            next();
        });
}

void TFrmLogTeste::logGateway(const ConnectionSettings& settings, const GatewayMembers& members)
{
    // An unset value counts as "Não".
    log(settings.*members.autoDetect == true ? " Auto Detect: Sim" : " Auto Detect: Não");
    log(" TIPO:  " + settings.*members.kind);
    log(" Host:  " + settings.*members.host);
    log(" Porta: " + settings.*members.port);
    log(" User:  " + settings.*members.user);
    // Shows one asterisk per character of the trimmed password: " abc " gives "***".
    log(" Senha: " + QString((settings.*members.password).trimmed().size(), u'*'));
}

void TFrmLogTeste::logTitle(const QString& text)
{
    rule(heavy);
    log(text);
    rule(heavy);
}

void TFrmLogTeste::logStep(const QString& text)
{
    log(text);
    rule(light);
}

void TFrmLogTeste::log(const QString& text)
{
    // Log lines carry the time in front; the lines drawn by rule() do not.
    m_memo->appendPlainText(formatDateTime(QDateTime::currentDateTime()) + text);
}

void TFrmLogTeste::rule(char sign)
{
    m_memo->appendPlainText(QString(ruleLength, QLatin1Char(sign)));
}

} // namespace quorvan::app
