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

class Mudanca {
public:
    explicit Mudanca(MudaPasta pedido)
        : m_pedido(std::move(pedido))
    {
    }

    /// False leaves the window open for another choice.
    bool move(int destino)
    {
        const auto muda = emLote() ? mudaPastaEmLote : mudaPastaUmAUm;
        return bool(TExecRaisErrorQuery(topico).transaction(
            [&](db::Connection& db) { m_log = muda(db, m_pedido.tabela, m_pedido.codigos, destino); }));
    }

    void conclui() const
    {
        m_pedido.moveu();
        const std::optional<QString> path = gravaLogProcesso(m_log, emLote() ? "dd-MM-" : "dd-MM-yyyy hh-mm-ss");
        if (!path)
            return;
        if (emLote())
            rotinamensagemLOG(*path, "PROCMUDAPASTA");
        else if (messages::confirm(topico, "Deseja visualizar o LOG?", messages::Icon::Question))
            abreComPrograma(*path);
    }

private:
    bool emLote() const { return m_pedido.janela == MudaPasta::Janela::Pesquisa; }

    MudaPasta m_pedido;
    QString m_log;
};

} // namespace

void abre(const MudaPasta& pedido, QObject* opener)
{
    // The session takes the answer: the records move even when the tab that asked has been rebuilt meanwhile.
    QObject* receiver = &Session::current();
    const auto mudanca = std::make_shared<Mudanca>(pedido);
    const Contexto contexto{
        .codPasta = pedido.codPasta, .codCarteira = pedido.codCarteira, .codModulo = int(Modulo::Consulta)};

    if (pedido.janela == MudaPasta::Janela::Pesquisa) {
        abre(Pesquisa{.chave = ".Cod_Pasta",
                      .contexto = contexto,
                      .tpBusca = "processo(s)",
                      .titulo = "Mover para outro processo - " + pedido.assunto,
                      .aceita = [mudanca](const QList<Escolha>& casos) { return mudanca->move(casos.first().codigo); },
                      .escolheu = {receiver, [mudanca](const QList<Escolha>&) { mudanca->conclui(); }}},
             opener);
    } else {
        abre(Selecao{.fonte = BuscaRapida(".Cod_Pasta"),
                     .contexto = contexto,
                     .titulo = "Mover p/ outra pasta",
                     .esperaArgumento = true,
                     .aceita = [mudanca](const Escolha& caso) { return mudanca->move(caso.codigo); },
                     .escolheu = {receiver, [mudanca](const Escolha&) { mudanca->conclui(); }}},
             opener);
    }
}

} // namespace quorvan::search
