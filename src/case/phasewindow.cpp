/*
 * Lets the user choose another phase for a case and writes it. Saving takes two trips over the
 * same loader: salva() searches the typed phase on a worker, and the answer, once resolved to a
 * key, goes to grava(), which runs the update. The input is closed during each trip and opened
 * when its answer arrives. After a successful write the window finishes and the shared case
 * context is told which case changed.
 */
#include "case/phasewindow.h"

#include "records/casecontext.h"
#include "records/caseheader.h"
#include "search/lookupfield.h"
#include "search/queries.h"
#include "shared/runner.h"
#include "ui/commandbar.h"
#include "ui/widgets.h"

namespace quorvan::cases {

namespace {

// The phases searched depend on the portfolio, so its key goes along as the context of the search.
// It is captured by value, since the lambda outlives this call.
search::LookupField* createFase(int codCarteira)
{
    return new search::LookupField("BtnEdtFase",
                                   {.fonte = search::fases(),
                                    .contexto = [codCarteira] { return search::Contexto{.codCarteira = codCarteira}; },
                                    .tpBusca = "Fase",
                                    .titulo = "Pesquisa fase do processo",
                                    .minimo = 3,
                                    .naoEncontrado = {}});
}

} // namespace

TFrmInfStatusProcesso::TFrmInfStatusProcesso(int codPasta, const Cabecalho& cabecalho)
    : Window("FrmInfStatusProcesso")
    , m_codPasta(codPasta)
    , m_fase(createFase(cabecalho.carteira.codigo))
{
    setTitle("Alteração de fase do Processo", "Fase do Processo");
    m_fase->load(cabecalho.fase.codigo, cabecalho.fase.texto);

    auto* header = new records::CaseHeader;
    header->setCaso({.codigoPasta = cabecalho.codigoPasta, .identificacao = cabecalho.identificacao});

    auto* commands = new ui::CommandBar("PnlComandos");
    m_salvar = commands->addCommand("BtnSalvar", "save", "Salvar", [this] { salva(); });
    QLayout* fields = ui::column({ui::captioned("Fase", m_fase), ui::stretch}, 12, ui::margin);
    setBody(ui::column({header, fields, commands}, 0));
    resize(600, sizeHint().height());
    m_fase->setFocus();
    // With the present phase selected, typing replaces it at once.
    m_fase->selectAll();
}

void TFrmInfStatusProcesso::salva()
{
    // The search and the write share this loader, so the one test covers both trips.
    if (m_gravacao.isRunning())
        return;
    const QString recusa = "Fase incompativel com a carteira selecionada.";
    // An empty text is refused here, before any search is sent.
    if (m_fase->argumento().isEmpty()) {
        messages::warn(topico, recusa);
        return m_fase->setFocus();
    }
    // The phase is looked up again on the worker, since the portfolio may no longer take it.
    const auto busca = m_fase->buscaDoResolve(search::LookupField::Conferencia::Sempre);
    // Without a search to run there is nothing to wait for, and the input has not been closed yet.
    if (!busca)
        return;
    setGravando(true);
    // The text is captured as it was when the search left, so that the result is handed back under
    // the text it belongs to.
    m_gravacao.start(
        busca,
        [this, texto = m_fase->argumento(), recusa](const search::Resultado& resultado) {
            // Opened before the field resolves, so that after a refusal the user can correct the
            // phase; grava() closes it again when there is a key.
            setGravando(false);
            m_fase->antecipa(texto, std::make_shared<const search::Resultado>(resultado));
            const std::optional<int> codFase =
                m_fase->resolve(topico, recusa, search::LookupField::Conferencia::Sempre);
            if (codFase)
                grava(*codFase);
        },
        [this](const QString& error) {
            setGravando(false);
            messages::error(topico, error);
        });
}

void TFrmInfStatusProcesso::setGravando(bool gravando)
{
    m_salvar->setEnabled(!gravando);
    m_fase->setEnabled(!gravando);
}

// Called from the answer to the search, with a key that the field has just resolved.
void TFrmInfStatusProcesso::grava(int codFase)
{
    setGravando(true);
    TExecRaisErrorQuery("Fase do processo")
        .executaQuery(m_gravacao, alteraFase(m_codPasta, codFase), [this](const TExecRaisErrorQuery::Answer& resposta) {
            setGravando(false);
            if (!resposta.outcome)
                return;
            // m_codPasta is still read after finish(), so the window has to outlive that call.
            finish();
            records::CaseContext::current().updateProcessoEdicao(m_codPasta);
        });
}

} // namespace quorvan::cases
