#pragma once

#include "finance/queries.h"
#include "shared/loader.h"
#include "shared/runner.h"
#include "ui/window.h"

#include <QPointer>

namespace quorvan::fieldform {
class RecordForm;
}

/// The forms that the finance module's commands open on the field engine: a command's form over the chosen entries,
/// which runs the command's procedure, and the edit form of one entry, receipt or batch, which updates it.
namespace quorvan::finance {

/// The module's commands: the one that runs, and one whose commit went unanswered. No command runs before the
/// database has said whether that one went through.
struct AcaoIncerta {
    TransacaoIncerta transacao;
    QString log;    ///< What its procedure answered.
    QString tabela; ///< That it writes.
    /// A command's procedure, or the question after the one in doubt; while it runs, no other starts.
    Loader execucao;
};

/// What the forms need of the module window, which may close before them.
struct Janela {
    QPointer<ui::Window> janela;
    std::function<bool()> temMostraLog; ///< Whether the grid has the column that lets a command run.
    std::function<void()> pesquisa;     ///< Runs the tab's search again.
    std::shared_ptr<AcaoIncerta> incerta = std::make_shared<AcaoIncerta>(); ///< The module's, for all its commands.
};

struct Acao {
    Botao botao;
    QString menu;    ///< The tab's caption.
    QString listaPK; ///< The chosen entries' keys, joined by "|".
};

/// Is given the form once it is open.
using Aberto = std::function<void(fieldform::RecordForm* form)>;

/// Read what the form needs through `leitura`, on a worker, and open it once that has come; a newer read or the
/// loader's end drops it. Refused by the database, it shows the reason and opens nothing.
void abreAcao(const Acao& acao, const Janela& janela, Loader& leitura, Aberto aberto);
void abreEdicao(Modo modo, int codigo, const Janela& janela, Loader& leitura, Aberto aberto);

/// Runs a command's procedure over its entries with the form's values on a worker, writes its log and hands `fim`
/// true when it did its work; otherwise the user has been told, and the log says why. While a command is in doubt, it
/// asks the database about that one first, and runs nothing if that went through or the database cannot tell.
void executaAcao(const Acao& acao, const QList<fieldform::FieldValue>& valores, const Janela& janela,
                 std::function<void(bool feita)> fim);

/// Before another command opens: asks the database on a worker whether the command in doubt went through, and if it
/// did, shows it as done. `segue` gets whether the user may go on: not while the database cannot tell, which the user
/// has been told, nor after the command in doubt turned out done, since the grid is being read anew. Nothing comes
/// once the window has gone.
void confereAcao(const Janela& janela, std::function<void(bool podeSeguir)> segue);

/// Whether a command's procedure, or the question after one in doubt, is running.
inline bool acaoEmCurso(const Janela& janela)
{
    return janela.incerta->execucao.isRunning();
}

} // namespace quorvan::finance
