// Moving records to another case: a search of cases whose choice moves them.

#include "search/queries.h"
#include "search/requests.h"
#include "shared/opening.h"
#include "shared/questions.h"
#include "shared/requests/modules.h"
#include "shared/runner.h"

namespace quorvan::search {

namespace {

const QString topico = "Aviso";

// One pending move, shared by the callbacks of the search window: move() runs when a case is
// picked, and conclui() once the choice stands, using the log that move() kept.
class Mudanca {
public:
    explicit Mudanca(MudaPasta pedido)
        : m_pedido(std::move(pedido))
    {
    }

    /// Moves the records on a worker; false leaves the window open for another choice. Nothing answers once this is
    /// gone, with the window that holds it.
    void move(int destino, const std::function<void(bool)>& fim)
    {
        const auto muda = emLote() ? mudaPastaEmLote : mudaPastaUmAUm;
        // The worker fills this shared text, and m_log takes it over only on success, so a failed
        // attempt does not replace the log.
        auto log = std::make_shared<QString>();
        TExecRaisErrorQuery(topico).transaction(
            m_gravacao,
            [muda, tabela = m_pedido.tabela, codigos = m_pedido.codigos, destino, log](db::Connection& db) {
                *log = muda(db, tabela, codigos, destino);
            },
            [this, log, fim](const TExecRaisErrorQuery::Answer& resposta) {
                if (resposta.outcome)
                    m_log = *log;
                // Called after m_log is set, because accepting the choice leads to conclui(),
                // which reads it.
                fim(bool(resposta.outcome));
            });
    }

    void conclui() const
    {
        // The caller hears of the move first, so it is told even when no log file could be written
        // and the method returns early.
        m_pedido.moveu();
        const std::optional<QString> path = gravaLogProcesso(m_log, emLote() ? "dd-MM-" : "dd-MM-yyyy hh-mm-ss");
        if (!path)
            return;
        // A batch hands its log straight on, while a single move asks before opening it.
        if (emLote())
            rotinamensagemLOG(*path, "PROCMUDAPASTA");
        else if (messages::confirm(topico, "Deseja visualizar o LOG?", messages::Icon::Question))
            abreComPrograma(*path);
    }

private:
    // The window asked for decides the mode: Pesquisa means a batch, another value one record at a
    // time. The routine, the log's date pattern and the closing step all follow from this.
    bool emLote() const { return m_pedido.janela == MudaPasta::Janela::Pesquisa; }

    MudaPasta m_pedido;
    QString m_log;
    Loader m_gravacao;
};

} // namespace

void abre(const MudaPasta& pedido, QObject* opener)
{
    // The session takes the answer: the records move even when the tab that asked has been rebuilt meanwhile.
    QObject* receiver = &Session::current();
    // Both callbacks hold this pointer, so the move and its loader live as long as the window
    // keeps either of them.
    const auto mudanca = std::make_shared<Mudanca>(pedido);
    const Contexto contexto{
        .codPasta = pedido.codPasta, .codCarteira = pedido.codCarteira, .codModulo = int(Modulo::Consulta)};

    if (pedido.janela == MudaPasta::Janela::Pesquisa) {
        abre(Pesquisa{.chave = ".Cod_Pasta",
                      .contexto = contexto,
                      .tpBusca = "processo(s)",
                      .titulo = "Mover para outro processo - " + pedido.assunto,
                      .aceitaDepois =
                          [mudanca](const QList<Escolha>& casos, std::function<void(bool)> fim) {
                              // Just the first case is used, and first() needs a list that is not
                              // empty.
                              mudanca->move(casos.first().codigo, fim);
                          },
                      .escolheu = {receiver, [mudanca](const QList<Escolha>&) { mudanca->conclui(); }}},
             opener);
    } else {
        abre(Selecao{.fonte = BuscaRapida(".Cod_Pasta"),
                     .contexto = contexto,
                     .titulo = "Mover p/ outra pasta",
                     .esperaArgumento = true,
                     .aceitaDepois =
                         [mudanca](const QList<Escolha>& casos, std::function<void(bool)> fim) {
                             mudanca->move(casos.first().codigo, fim);
                         },
                     .escolheu = {receiver, [mudanca](const Escolha&) { mudanca->conclui(); }}},
             opener);
    }
}

} // namespace quorvan::search
