/*
 * Builds the panel for each nature of entry on demand and adds it to the stack in m_paineis.
 * painelDe() looks up the slot in m_porNatureza; if it is still unbuilt, it creates the fields
 * peculiar to that nature and passes them as a layout to createPainel(), which adds the shared
 * amount, origin, requester and description. Members such as m_guia, m_favorecido or m_horas stay
 * null until their panel is built, so code that uses them must go through painelDe() first.
 * m_paineis must exist before that call.
 */
#include "caseentries/editor.h"

#include "records/originfield.h"
#include "search/lookupfield.h"
#include "ui/inputs/memo.h"
#include "ui/inputs/numberedits.h"
#include "ui/widgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

// The panels of the entry editor's natures, each built as it is first shown.
namespace quorvan::caseentries {

namespace {

// Natures count from 1 and slots from 0, so a nature of value 1 takes slot 0 and one of value 4
// the last slot of m_porNatureza.
qsizetype indiceDe(Natureza natureza)
{
    return qsizetype(natureza) - 1;
}

} // namespace

TFrmInfLancamento::Painel& TFrmInfLancamento::painelDe(Natureza natureza)
{
    Painel& painel = m_porNatureza[indiceDe(natureza)];
    // A non-null widget marks the slot as built. `painel` refers to the slot itself, so the
    // assignments below fill it for later calls.
    if (painel.widget)
        return painel;
    // A nature's panel is built when it is first shown: most entries never show three of the four.
    switch (natureza) {
    case Natureza::Custa:
        m_guia = lookup("BtnEdtGuiaRecoCusta", search::BuscaRapida("db_LAncamento.cod_TpGuiaRecolhimento"),
                        "Guia de Recolhimento");
        m_codigoRecolhimento = ui::named<QLineEdit>("EdtCodRecoCusta");
        m_codigoRecolhimento->setMaxLength(60);
        painel = createPainel(Natureza::Custa, "Custa", "Custa",
                              ui::row({{ui::captioned("Guia de Recolhimento", m_guia), 2},
                                       {ui::captioned("Codigo Recolhimento", m_codigoRecolhimento), 1}},
                                      gap));
        break;
    case Natureza::Despesa:
        m_favorecido =
            lookup("BtnEdtFavorecidoDespesa", search::BuscaRapida("Db_Lancamento.Cod_Partefin"), "Favorecido");
        painel = createPainel(Natureza::Despesa, "Despesa", "Despesa",
                              ui::row({{ui::captioned("Favorecido", m_favorecido), 1}}));
        break;
    case Natureza::Reembolso:
        // No fields of its own, so the null layout leaves just the shared rows.
        painel = createPainel(Natureza::Reembolso, "Reembolso", "Reembolso", nullptr);
        break;
    case Natureza::Honorario:
    case Natureza::Nenhuma:
        painel = createHonorario();
        break;
    }
    // Qt appends new widgets to the focus chain as they are created, so a panel built late needs
    // the tab order set again.
    ui::followLayoutTabOrder(this);
    return painel;
}

// Holds both ways of charging in one panel. The fixed amount becomes the `valor` of the Painel,
// while the hourly total is reached through m_total.
TFrmInfLancamento::Painel TFrmInfLancamento::createHonorario()
{
    m_horas = new ui::IntegerEdit("EdtHoraHonorario");
    m_minutos = new ui::IntegerEdit("EdtMinHonorario");
    m_vlrHora = new ui::MoneyEdit("EdtValorHoraHonorario");
    m_total = new ui::MoneyEdit("EdtValorTotalHonorario");
    m_total->setReadOnly(true);
    for (ui::IntegerEdit* edit : {m_horas, m_minutos}) {
        edit->setMaxLength(4);
        edit->filterKeys(",");
    }
    for (ui::MoneyEdit* edit : {m_vlrHora, m_total}) {
        edit->filterKeys(",");
        edit->setBareWhileEditing(true);
    }
    // The casts give the list one element type. textChanged also fires when code sets the text, so
    // loading values recalculates too. m_total is left out because it holds the result.
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(m_horas), static_cast<QLineEdit*>(m_minutos), static_cast<QLineEdit*>(m_vlrHora)})
        connect(edit, &QLineEdit::textChanged, this, &TFrmInfLancamento::calculaHonorario);

    auto* fixo = new ui::MoneyEdit("EdtValorHonorario");
    m_valorFixo = ui::panel(ui::row({{ui::captioned("Valor", fixo), 1}, ui::stretch}, gap));
    m_valorFixo->setObjectName("PnlValor");
    m_valorHora = ui::panel(ui::row({ui::captioned("Hora", m_horas),
                                     ui::captioned("Min", m_minutos),
                                     {ui::captioned("Valor P/ Hora", m_vlrHora), 1},
                                     {ui::captioned("Valor", m_total), 1}},
                                    gap));
    m_valorHora->setObjectName("PnlValorHora");
    // Starts with the fixed amount showing; a hidden widget takes no room in the column.
    m_valorHora->hide();
    return createPainel(Natureza::Honorario, "Honorario", "Honorário", ui::column({m_valorFixo, m_valorHora}, gap),
                        fixo);
}

// `nome` builds the object names: "Custa" gives EdtValorCusta, MmDescricaoCusta and PnlCusta. The
// origin callback copies it, since it runs after this call has returned.
TFrmInfLancamento::Painel TFrmInfLancamento::createPainel(Natureza natureza, const QString& nome,
                                                          const QString& caption, QLayout* proprios,
                                                          ui::MoneyEdit* valor)
{
    const bool proprio = valor != nullptr;
    // The origin picker is captioned with the nature's name as the code writes it: "Honorario".
    Painel painel{.natureza = natureza,
                  .valor = proprio ? valor : new ui::MoneyEdit("EdtValor" + nome),
                  .origem = new records::OriginField(
                      "BtnEdtAndamentoOri" + nome,
                      [this, nome] { return EscolheAndamentoOrigem{.codPasta = caso().codPasta, .registro = nome}; }),
                  .solicitante =
                      lookup("BtnEdtSolicitante" + nome, search::BuscaRapida("db_Lancamento.cod_UserLancamento"),
                             "solicitante " + caption.toLower(), natureza != Natureza::Custa),
                  .descricao = ui::memo("MmDescricao" + nome, 72)};
    // Every amount is edited without its thousands separators; only that of a cost takes any key.
    painel.valor->setBareWhileEditing(true);
    if (natureza != Natureza::Custa)
        painel.valor->filterKeys(",");
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);
    // An amount passed in already sits in `proprios`; adding it here would place it twice.
    if (!proprio)
        layout->addLayout(ui::row({{ui::captioned("Valor", painel.valor), 1}, ui::stretch}, gap));
    if (proprios)
        layout->addLayout(proprios);
    layout->addLayout(ui::row(
        {{ui::captioned("Andamento Origem", painel.origem), 1}, {ui::captioned("Solicitante", painel.solicitante), 1}},
        gap));
    layout->addWidget(ui::captionedWithTidy("Descrição", painel.descricao), 1);
    painel.widget = ui::panelIn(m_paineis);
    painel.widget->setLayout(layout);
    painel.widget->setObjectName("Pnl" + nome);
    // Adding a page does not bring it to the front unless the stack was empty, so the caller still
    // has to select it.
    m_paineis->addWidget(painel.widget);
    return painel;
}

} // namespace quorvan::caseentries
