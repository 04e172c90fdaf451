/*
 * Runs a logon as a chain of background tasks: rotinaLogin() keeps the credentials and calls
 * findOffice(), whose answer leads to connectTo(), and that to verifyUser(). All three go through
 * step(), which turns errors into failed() and hands a good answer to the callback that starts the
 * next link. The chain shares m_credenciais, which must stay unchanged until the attempt ends, and
 * m_step, which runs the tasks. A Recado from either database can end the chain early through
 * goesOnAfter().
 */
#include "app/logon.h"

#include "shared/connectionsettings.h"
#include "shared/text.h"

namespace quorvan::app {

namespace {

// The kind goes straight after the colon: a timeout reads "Erro:Tempo esgotado". Campo stays
// Nenhum, since no field is to blame.
FalhaLogon serverFailure(const QString& kind, const QString& details)
{
    return {.texto = "Não foi possivel se conectar no servidor de Dados, Erro:" + kind, .detalhes = details};
}

} // namespace

QString kindName(db::Error::Kind kind)
{
    switch (kind) {
    case db::Error::Kind::Connection:
        return "Conexão";
    case db::Error::Kind::Timeout:
        return "Tempo esgotado";
    case db::Error::Kind::Contract:
        return "Resposta inválida";
    case db::Error::Kind::Statement:
    case db::Error::Kind::Cancelled:
        break;
    }
    return "Consulta";
}

FalhaLogon falhaDoServidor(const db::Error& error)
{
    return serverFailure(kindName(error.kind()), error.what());
}

void Logon::rotinaLogin(const Credenciais& credenciais)
{
    // A second call must not replace m_credenciais, which verifyUser() still reads after the
    // office has been found.
    if (m_step.isRunning())
        return;
    if (!credenciais.login.contains(u'@'))
        return emit failed({"Dominio Invalido, Verifique!"});
    m_credenciais = credenciais;
    findOffice();
}

// Work runs in the task and must capture what it needs by value; next runs with its answer and may
// call step() again. Exceptions other than db::Error are not caught in the work.
template <typename Work, typename Next>
void Logon::step(const QString& text, Work work, Next next)
{
    // A database error comes back as a value, since the user is told its kind.
    using Answer = std::variant<std::invoke_result_t<Work, std::stop_token>, db::Error>;
    emit progressed(text);
    m_step.startTask(
        [work](std::stop_token stop) -> Answer {
            try {
                return work(stop);
            } catch (const db::Error& error) {
                return error;
            }
        },
        [this, next](const Answer& answer) {
            if (const auto* error = std::get_if<db::Error>(&answer))
                return emit failed(falhaDoServidor(*error));
            next(std::get<0>(answer));
        },
        [this](const QString& error) { emit failed(serverFailure("Interno", error)); });
}

void Logon::findOffice()
{
    step(
        m_textos.buscando,
        [login = lookedUpLogin()](std::stop_token stop) {
            db::Connection directory(directoryParameters());
            directory.setStopToken(stop);
            return BuscaInfServidorAzure(directory, login);
        },
        [this](const std::optional<Escritorio>& escritorio) {
            if (!escritorio)
                return emit failed({"Dominio não encontrado, Verifique!"});
            // This test must come before connectTo(): an office whose message stops the logon has
            // no server filled in. goesOnAfter() has then already emitted failed().
            if (goesOnAfter(escritorio->recado))
                connectTo(*escritorio);
        });
}

void Logon::connectTo(const Escritorio& escritorio)
{
    emit progressed("Servidor Encontrado.");
    step(
        "Criando Conexão com o Servidor.",
        [parameters = connectionSettings().appliedTo(escritorio.servidor.database)](std::stop_token) {
            // Shared ownership lets the open connection outlive this task and be captured by the
            // next one.
            return std::make_shared<db::Connection>(parameters);
        },
        [this, escritorio](const std::shared_ptr<db::Connection>& office) { verifyUser(escritorio, office); });
}

void Logon::verifyUser(const Escritorio& escritorio, std::shared_ptr<db::Connection> office)
{
    step(
        m_textos.verificando,
        [office, login = lookedUpLogin(), senha = m_credenciais.senha](std::stop_token stop) {
            office->setStopToken(stop);
            return buscaConta(*office, login, senha);
        },
        [this, escritorio](std::optional<Conta> conta) {
            if (!conta)
                return emit failed({"Login Incorreto", FalhaLogon::Campo::Login});
            // The message comes before the password verdict: a stopped account has senhaConfere
            // false by default, and would otherwise be reported as a wrong password.
            if (!goesOnAfter(conta->recado))
                return;
            if (!conta->senhaConfere)
                return emit failed({"Senha Incorreta", FalhaLogon::Campo::Senha});
            if (!conta->chaves)
                return emit failed(
                    falhaDoServidor(db::Error(db::Error::Kind::Contract, "O escritório não entregou o acesso.")));
            conta->usuario.login = m_credenciais.login;
            Escritorio doUsuario = escritorio;
            // Moves the keys out of the account, so that the emitted Acesso carries them in its
            // server alone.
            doUsuario.servidor = comChaves(escritorio.servidor, *std::exchange(conta->chaves, std::nullopt));
            emit succeeded({doUsuario, *conta}, m_credenciais);
        });
}

bool Logon::goesOnAfter(const Recado& recado)
{
    if (recado.interrompe)
        emit failed({recado.texto});
    else if (!recado.texto.isEmpty())
        emit progressed(recado.texto);
    return !recado.interrompe;
}

// Both lookups use this form, while m_credenciais keeps the login as typed for succeeded().
QString Logon::lookedUpLogin() const
{
    return RemoveEspacos(m_credenciais.login).trimmed();
}

} // namespace quorvan::app
