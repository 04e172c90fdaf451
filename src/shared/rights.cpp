/*
 * Turns permission checks into database queries and runs them either at once or on a worker. A
 * check travels as a `Pergunta`, a topic plus a function that needs only a connection, so the
 * blocking `permite()` and the queued `Direitos::pede()` share the same queries. Both end in a
 * message under the check's topic when it is refused. `direitosDe()` gives each window one lasting
 * `Direitos`, so successive requests from it meet in the same loaders.
 */
#include "shared/rights.h"

#include "shared/runner.h"

#include <QCoreApplication>

namespace quorvan {

namespace {

Permissao ask(db::Connection& db, const db::Statement& statement)
{
    // The statement must give the verdict in its first column and the reason in its second.
    const db::Row row = db.query(statement).first();
    return {row[0].toBool(), row[1].toString()};
}

/// Keeps a window's Direitos as its child, and so no longer than the window.
class Guarda final : public QObject {
public:
    static constexpr char nome[] = "Direitos";

    explicit Guarda(QObject* janela)
        : QObject(janela)
    {
        setObjectName(nome);
    }

    Direitos direitos;
};

/// The first check that did not allow the command, as the worker saw it.
struct Negativa {
    qsizetype indice = -1; ///< -1 when all of them allowed it.
    QString texto;
    bool falhou = false; ///< The check could not be asked; `texto` is the error.
};

} // namespace

bool permite(const Pergunta& pergunta, db::Connection::Caller caller)
{
    // An empty optional means that no answer was obtained, which counts as a refusal but gets no
    // warning here.
    const std::optional<Permissao> permissao = readNow(pergunta.topico, pergunta.consulta, caller);
    if (permissao && !permissao->permitido)
        messages::warn(pergunta.topico, permissao->motivo);
    return permissao && permissao->permitido;
}

Pergunta regraUsuario(Regra regra, int codValidacao)
{
    return {"Regras de Usuário",
            [regra, codValidacao](db::Connection& db) { return consultaRegra(db, regra, codValidacao); }};
}

Pergunta regraEdicao(const QString& tabela, int codValidacao)
{
    return {"Regras de Alteração", [tabela, codValidacao](db::Connection& db) {
                return ask(db, db::selectFrom("FN_SYS_RegraEdicao", {tabela, codValidacao}));
            }};
}

Permissao consultaRegra(db::Connection& db, Regra regra, int codValidacao)
{
    // Key 0 is sent as a default-constructed value, not as the number 0.
    const db::Value key = codValidacao == 0 ? db::Value() : codValidacao;
    return ask(db, db::selectFrom("FN_SYS_RegraValidacao", {static_cast<int>(regra), codUsuario(), key}));
}

bool RegrasUsuario(Regra regra, int codValidacao, db::Connection::Caller caller)
{
    return permite(regraUsuario(regra, codValidacao), caller);
}

bool RegrasEdicao(const QString& tabela, int codValidacao, db::Connection::Caller caller)
{
    return permite(regraEdicao(tabela, codValidacao), caller);
}

void Direitos::pede(QList<Pergunta> perguntas, std::function<void()> comando, std::function<void()> recusado)
{
    QList<std::function<Permissao(db::Connection&)>> consultas;
    for (const Pergunta& pergunta : perguntas)
        consultas.append(pergunta.consulta);
    // Without a connection no check could be asked.
    m_leitura.cancel();
    // Copies the topic and `recusado` now, because both originals are moved away in the call
    // below.
    Loader::Failed semConexao = [topico = perguntas.value(0).topico, recusado](const QString& error) {
        messages::error(topico, error);
        if (recusado)
            recusado();
    };
    m_loader.start(
        [consultas = std::move(consultas)](db::Connection& db) {
            // Stops at the first check that does not allow the command: if the second of three
            // refuses, `indice` is 1 and the third is never asked.
            for (qsizetype i = 0; i < consultas.size(); ++i) {
                // Caught for each check, so that the error keeps its index and is shown under that
                // check's own topic.
                try {
                    const Permissao permissao = consultas[i](db);
                    if (!permissao)
                        return Negativa{.indice = i, .texto = permissao.motivo};
                } catch (const std::exception& exception) {
                    return Negativa{.indice = i, .texto = exception.what(), .falhou = true};
                }
            }
            return Negativa{};
        },
        [perguntas = std::move(perguntas), comando = std::move(comando),
         recusado = std::move(recusado)](const Negativa& negativa) {
            // Must come before the lookup below, since -1 is no index into `perguntas`.
            if (negativa.indice < 0)
                return comando();
            const QString& topico = perguntas[negativa.indice].topico;
            if (negativa.falhou)
                messages::error(topico, negativa.texto);
            else
                messages::warn(topico, negativa.texto);
            if (recusado)
                recusado();
        },
        std::move(semConexao));
}

void Direitos::confere(QList<Pergunta> perguntas, std::function<void(bool)> fim)
{
    if (perguntas.isEmpty()) {
        // Drops an earlier command still waiting, as `pede()` would; `fim` then runs before this
        // function returns.
        cancel();
        return fim(true);
    }
    // A failure to ask also ends in `fim(false)`.
    pede(
        std::move(perguntas), [fim] { fim(true); }, [fim] { fim(false); });
}

Direitos& direitosDe(QObject* janela)
{
    // A request sent by no window waits as long as the program.
    if (!janela)
        janela = QCoreApplication::instance();
    // `Guarda` has no Q_OBJECT macro, so it is found by name and then cast. Only direct children
    // count, which keeps a nested window's own `Guarda` from being taken for this one's.
    auto* guarda = dynamic_cast<Guarda*>(janela->findChild<QObject*>(Guarda::nome, Qt::FindDirectChildrenOnly));
    if (!guarda)
        guarda = new Guarda(janela);
    return guarda->direitos;
}

} // namespace quorvan
