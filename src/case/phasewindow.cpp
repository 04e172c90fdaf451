#include "case/phasewindow.h"

#include "records/casecontext.h"
#include "search/lookupfield.h"
#include "shared/runner.h"
#include "ui/commandbar.h"
#include "ui/widgets.h"

#include <QPlainTextEdit>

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

    auto* pasta = ui::named<QLineEdit>("EdtCodPasta", cabecalho.codigoPasta.toUpper());
    pasta->setReadOnly(true);
    pasta->setFocusPolicy(Qt::ClickFocus);
    auto* identificacao = ui::named<QPlainTextEdit>("MmIdentificacao", cabecalho.identificacao);
    identificacao->setReadOnly(true);
    identificacao->setFocusPolicy(Qt::ClickFocus);
    identificacao->setFixedHeight(54);

    auto* commands = new ui::CommandBar("PnlComandos");
    commands->addCommand("BtnSalvar", "save", "Salvar", [this] { salva(); });
    QLayout* fields = ui::column({ui::captioned("Cod. Pasta", pasta), ui::captioned("Identificação", identificacao),
                                  ui::captioned("Fase", m_fase), ui::stretch},
                                 12, ui::margin);
    setBody(ui::column({fields, commands}, 0));
    resize(520, sizeHint().height());
    m_fase->setFocus();
    m_fase->selectAll();
}

void TFrmInfStatusProcesso::salva()
{
    const QString recusa = "Fase incompativel com a carteira selecionada.";
    if (m_fase->argumento().isEmpty()) {
        messages::warn(topico, recusa);
        return m_fase->setFocus();
    }
    const std::optional<int> codFase = m_fase->resolve(topico, recusa, search::LookupField::Conferencia::Sempre);
    if (!codFase || !TExecRaisErrorQuery("Fase do processo").ExecutaQuery(alteraFase(m_codPasta, *codFase)))
        return;
    finish();
    records::CaseContext::current().updateProcessoEdicao(m_codPasta);
}

} // namespace quorvan::cases
