#pragma once

#include "db/connection.h"
#include "shared/loader.h"
#include "shared/regra.h"

/// The client holds no table of permissions: it asks the office database before each guarded action.
namespace quorvan {

struct Permissao {
    bool permitido = false;
    QString motivo; ///< Why not, in the database's words.

    explicit operator bool() const { return permitido; }
};

/// One check of a guarded action, with the topic under which a refusal, or the failure to ask, is shown.
struct Pergunta {
    QString topico;
    std::function<Permissao(db::Connection&)> consulta;
};

/// The user's right, for the record or module of that key (0 for none).
Pergunta regraUsuario(Regra regra, int codValidacao = 0);

/// Whether the record may still be changed.
Pergunta regraEdicao(const QString& tabela, int codValidacao);

/// Asks the check on the calling thread while the user waits. On false the refusal, or the failure to ask, has been
/// shown and the caller stops. A window asks through Direitos instead. The caller is whom the test build's watch of
/// the main thread names.
[[nodiscard]] bool permite(const Pergunta& pergunta, db::Connection::Caller caller = __builtin_FILE());

/// Whether the user holds the right, for the record or module of that key (0 for none). On false the refusal, or
/// the failure to ask, has been shown and the caller stops. Like RegrasEdicao() it waits on the calling thread, and
/// the caller is whom the test build's watch of the main thread names.
[[nodiscard]] bool RegrasUsuario(Regra regra, int codValidacao = 0, db::Connection::Caller caller = __builtin_FILE());

/// Whether the record may still be changed. On false the user has been told why.
[[nodiscard]] bool RegrasEdicao(const QString& tabela, int codValidacao,
                                db::Connection::Caller caller = __builtin_FILE());

/// RegrasUsuario without the message box, for a load that shows the refusal in its own place.
Permissao consultaRegra(db::Connection& db, Regra regra, int codValidacao = 0);

/// Asks the checks of a command on a worker, in order, and runs the command on the main thread when all of them
/// allow it; at the first refusal, or failure to ask, the user is told as by RegrasUsuario and nothing runs. Each
/// check is a round trip, so the window goes on painting while they travel. A member of the window whose command it
/// guards: one command at a time, the newest winning, so a double click runs it once, and nothing runs once the
/// window is gone or cancel() has been called, such as when the selection that the command captured changes. A window
/// that shows that it waits for the answers is given `recusado`, which runs once a refusal has been shown.
///
/// A command whose window needs a read before it opens reads through leitura(), which cancel() and the next command
/// drop too:
///
///     m_direitos.pede({regraUsuario(Regra::ConcluirTarefa, codigo)}, [this, codigo] {
///         m_direitos.leitura().start([codigo](db::Connection& db) { return leTarefa(db, codigo); },
///                                    [this](const Tarefa& tarefa) { abreBaixa(tarefa); });
///     });
///
/// confere() is the same for a step that goes on either way, in place of asking each check through permite(): `fim`
/// gets whether every check allowed it, at once when there is none to ask:
///
///     m_direitos.confere(regras, [this, acao](bool permitido) { permitido ? segue(acao) : desiste(acao); });
class Direitos {
public:
    void pede(QList<Pergunta> perguntas, std::function<void()> comando, std::function<void()> recusado = {});
    void confere(QList<Pergunta> perguntas, std::function<void(bool permitido)> fim);
    Loader& leitura() { return m_leitura; }

    void cancel()
    {
        m_loader.cancel();
        m_leitura.cancel();
    }
    bool pendente() const { return m_loader.isRunning() || m_leitura.isRunning(); }

private:
    Loader m_loader;
    Loader m_leitura;
};

/// Those of a window that has no member for them, such as the opener of a request that a route serves (a command of
/// the case's header): kept as the window's child, so that nothing runs once it is gone. The window calls cancel() on
/// them when the record that its requests named is no longer shown. Those of the program for a request that no window
/// sent.
Direitos& direitosDe(QObject* janela);

} // namespace quorvan
