#pragma once

#include "app/logonqueries.h"
#include "shared/loader.h"

namespace quorvan::app {

struct Credenciais {
    QString login; ///< As typed.
    QString senha;
};

struct FalhaLogon {
    enum class Campo { Nenhum, Login, Senha };

    QString texto;
    Campo campo = Campo::Nenhum; ///< The one to correct.
    QString detalhes;            ///< The driver's words.
};

/// What the status lines call a failure of that kind.
QString kindName(db::Error::Kind kind);

FalhaLogon falhaDoServidor(const db::Error& error);

/// What Logon says of two of its steps; the password change has its own words.
struct TextosLogon {
    QString buscando = "Buscando Servidor do Escritório";
    QString verificando = "Verificando Logon do Usuario";
};

/// Checks a login in the background: it asks the directory for the login's office, connects to that office, and has
/// it verify the password. Each attempt ends with either failed() or succeeded().
class Logon : public QObject {
    Q_OBJECT

public:
    explicit Logon(TextosLogon textos = {})
        : m_textos(std::move(textos))
    {
    }

    bool isRunning() const { return m_step.isRunning(); }

    /// Does nothing while an attempt runs.
    void rotinaLogin(const Credenciais& credenciais);

signals:
    void progressed(const QString& text);
    void failed(const quorvan::app::FalhaLogon& falha);
    void succeeded(const quorvan::app::Acesso& acesso, const quorvan::app::Credenciais& credenciais);

private:
    template <typename Work, typename Next>
    void step(const QString& text, Work work, Next next);

    void findOffice();
    void connectTo(const Escritorio& escritorio);
    void verifyUser(const Escritorio& escritorio, std::shared_ptr<db::Connection> office);
    bool goesOnAfter(const Recado& recado);
    QString lookedUpLogin() const;

    const TextosLogon m_textos;
    Credenciais m_credenciais;
    Loader m_step;
};

} // namespace quorvan::app
