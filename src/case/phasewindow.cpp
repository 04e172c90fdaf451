#include "case/phasewindow.h"

#include "records/casecontext.h"
#include "records/caseheader.h"
#include "search/lookupfield.h"
#include "shared/runner.h"
#include "ui/commandbar.h"
#include "ui/widgets.h"

namespace quorvan::cases {

namespace {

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
    m_fase->selectAll();
}

void TFrmInfStatusProcesso::salva()
{
    if (m_gravacao.isRunning())
        return;
    const QString recusa = "Fase incompativel com a carteira selecionada.";
    if (m_fase->argumento().isEmpty()) {
        messages::warn(topico, recusa);
        return m_fase->setFocus();
    }
    const std::optional<int> codFase = m_fase->resolve(topico, recusa, search::LookupField::Conferencia::Sempre);
    if (!codFase)
        return;
    m_salvar->setEnabled(false);
    m_fase->setEnabled(false);
    TExecRaisErrorQuery("Fase do processo")
        .ExecutaQuery(m_gravacao, alteraFase(m_codPasta, *codFase),
                      [this](const TExecRaisErrorQuery::Answer& resposta) {
                          m_salvar->setEnabled(true);
                          m_fase->setEnabled(true);
                          if (!resposta.outcome)
                              return;
                          finish();
                          records::CaseContext::current().updateProcessoEdicao(m_codPasta);
                      });
}

} // namespace quorvan::cases
