/*
 * Runs the form that registers a case: the user picks a portfolio, its configuration is read, and
 * showFields() builds a Field for each configured Campo. m_configuracao and m_fields describe the
 * same set of fields and are filled and emptied together. salva() checks the fields through
 * camposBusca() and inserts the case. If the answer leaves it uncertain whether the case was
 * stored, the form locks itself and keeps the case in m_incerto; salva() inserts again only after
 * confereDuvida() has settled the doubt.
 */
#include "registration/form.h"

#include "registration/fields.h"
#include "registration/registercase.h"
#include "registration/rules.h"
#include "shared/messages.h"
#include "shared/requests/modules.h"
#include "ui/inputs/dropdown.h"
#include "ui/inputs/textdrop.h"
#include "ui/inputs/valueedit.h"
#include "ui/statepane.h"
#include "ui/widgets.h"
#include "ui/window.h"

#include <QComboBox>
#include <QScrollArea>

namespace quorvan::registration {

namespace {

using State = ui::StatePane::State;
using Line = QList<Campo>;
using Section = QList<Line>;

constexpr int gap = 8;
const QString topico = "Cadastro de processo";

// The order of the page: sections, their lines, and the fields side by side in a line. A
// configured Campo that is not listed here would still get a Field in showFields(), but no place
// in the layout and so no owner.
const QList<Section> sections = {
    {{Campo::NrProcesso},
     {Campo::Cliente},
     {Campo::Juizo},
     {Campo::Acao},
     {Campo::Assunto},
     {Campo::TpOutroNumero, Campo::OutroNumero}},
    {{Campo::PoloA}, {Campo::PoloB}, {Campo::PoloC}, {Campo::PoloD}, {Campo::AdvInterno}},
    {{Campo::VlrCausa, Campo::DtInicio, Campo::Origem}},
};

QWidget* divider()
{
    auto* line = new QWidget;
    line->setFixedHeight(1);
    ui::setRole(line, "divider");
    return line;
}

} // namespace

RegistrationForm::RegistrationForm(QWidget* parent, Janela janela)
    : QWidget(parent)
    , m_janela(janela)
    , m_carteira(ui::dropDown("CmbCarteira"))
    , m_scroll(ui::named<QScrollArea>("ScrollProcesso"))
    , m_state(new ui::StatePane("PnlEstado", m_scroll))
{
    setObjectName("PnlDadosProc");
    setAttribute(Qt::WA_StyledBackground);
    ui::setRole(this, "panel");
    m_scroll->setWidgetResizable(true);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    ui::registraDropTexto(m_scroll);
    m_state->setMinimumHeight(110);

    QLayout* top = ui::column({ui::label({}, "Processo", "heading"), ui::captioned("Carteira", m_carteira)}, gap);
    top->setContentsMargins(ui::margin, ui::margin, ui::margin, gap);
    setLayout(ui::column({top, {m_state, 1}}, 0));

    connect(m_carteira, &QComboBox::currentIndexChanged, this, &RegistrationForm::escolheCarteira);
    // Choosing the same entry again emits activated but not currentIndexChanged. For a new entry
    // currentIndexChanged comes first, and showLoading() has then already left the error state, so
    // the fields are not read twice.
    connect(m_carteira, &QComboBox::activated, this, [this] {
        if (m_state->state() == State::Error) // The same portfolio again is another try.
            escolheCarteira();
    });
    populaCarteira();
}

// QScrollArea limits its own hint, so the height is put together here from the heading part and
// the greater of the fields with their frame and the state pane's minimum. Fields of 300 with a
// frame of 1 count as 302; with none on show, 0 gives way to 110.
QSize RegistrationForm::sizeHint() const
{
    const int fields = m_scroll->widget() ? m_scroll->widget()->sizeHint().height() + 2 * m_scroll->frameWidth() : 0;
    return {QWidget::sizeHint().width(),
            layout()->itemAt(0)->sizeHint().height() + std::max(fields, m_state->minimumHeight())};
}

void RegistrationForm::populaCarteira()
{
    m_carteira->setEnabled(false);
    m_state->showLoading("Buscando Carteira, Aguarde");
    m_buscaCarteira.start([](db::Connection& db) { return leListas(db); },
                          [this](const Listas& listas) { mostraListas(listas); },
                          [this](const QString& error) { m_state->showError(error); });
}

void RegistrationForm::mostraListas(const Listas& listas)
{
    m_origens = listas.origens;
    // addItem() on an empty box makes the first entry current, which without the blocker would
    // start escolheCarteira() for a portfolio that nobody chose. The blocker lasts to the end of
    // the method and so covers the reset to -1 too.
    const QSignalBlocker noneChosen(m_carteira);
    for (const Item& carteira : listas.carteiras)
        m_carteira->addItem(carteira.texto, carteira.codigo);
    m_carteira->setCurrentIndex(-1);
    m_carteira->setEnabled(true);
    m_carteira->setFocus();
    m_state->showEmpty(listas.carteiras.isEmpty() ? "Nenhuma carteira ativa." : "Escolha a carteira do processo.");
}

void RegistrationForm::escolheCarteira()
{
    clearFields();
    m_state->showLoading("Buscando campos do processo");
    m_buscaCampos.start([carteira = codCarteira()](db::Connection& db) { return leConfiguracao(db, carteira); },
                        [this](const Configuracao& configuracao) { showFields(configuracao); },
                        [this](const QString& error) { m_state->showError(error); });
}

std::optional<int> RegistrationForm::carteira() const
{
    if (m_carteira->currentIndex() < 0)
        return std::nullopt;
    return codCarteira();
}

// Shows a configuration that the caller already has instead of reading one. Returns false, with
// the form untouched, if the portfolio is not in the box. Otherwise the fields are built anew, and
// what was typed in them is lost.
bool RegistrationForm::mostraConfiguracao(int codCarteira, Configuracao configuracao)
{
    const int escolhida = m_carteira->findData(codCarteira);
    if (escolhida < 0)
        return false;
    // Must run before clearFields(), which empties m_configuracao. When the portfolio stays the
    // same, a party field on show that the new configuration lacks is carried over with its Uso.
    if (carteira() == codCarteira)
        for (const Campo campo : camposDeParte)
            if (!configuracao.contains(campo) && m_configuracao.contains(campo))
                configuracao[campo] = m_configuracao[campo];
    // A read still under way for an earlier choice would otherwise end in showFields() and replace
    // these fields.
    m_buscaCampos.cancel();
    {
        const QSignalBlocker chosenHere(m_carteira);
        m_carteira->setCurrentIndex(escolhida);
    }
    clearFields();
    showFields(configuracao);
    return true;
}

void RegistrationForm::preenche(const Configuracao& achados)
{
    for (const auto& [campo, uso] : achados.asKeyValueRange()) {
        Field* field = m_fields.value(campo);
        // isEnabled() is also false while a parent is disabled, so nothing is filled in during a
        // save or after trava(true). A find with neither key nor text leaves the field as it is.
        if (field && field->isEnabled() && (uso.padrao.codigo > 0 || !uso.padrao.texto.isEmpty()))
            field->definePadrao(uso.padrao);
    }
}

void RegistrationForm::reinicia()
{
    m_buscaCampos.cancel();
    const QSignalBlocker noneChosen(m_carteira);
    m_carteira->setCurrentIndex(-1);
    clearFields();
    if (!m_buscaCarteira.isRunning() && m_state->state() != State::Error)
        m_state->showEmpty(m_carteira->count() > 0 ? "Escolha a carteira do processo." : "Nenhuma carteira ativa.");
}

QString RegistrationForm::legenda(Campo campo) const
{
    const Field* field = m_fields.value(campo);
    return field ? field->caption() : QString();
}

bool RegistrationForm::defineCampo(Campo campo, const QString& texto)
{
    Field* field = m_fields.value(campo);
    if (!field || !field->isEnabled())
        return false;
    m_scroll->ensureWidgetVisible(field);
    return field->defineTexto(texto);
}

void RegistrationForm::clearFields()
{
    m_configuracao.clear();
    m_fields.clear();
    // takeWidget() gives the page back without a parent. As a child of the form it has an owner
    // again until ui::discard() deals with it.
    if (QWidget* previous = m_scroll->takeWidget()) {
        previous->setParent(this);
        ui::discard(previous);
    }
}

// Expects clearFields() to have run: this only adds to m_fields, and setWidget() deletes a page
// that is still in place, which would leave pointers to its fields behind. The signal goes out
// last, when the fields can be used.
void RegistrationForm::showFields(const Configuracao& configuracao)
{
    m_configuracao = configuracao;
    const FieldContext form{m_origens, [this] { return contexto(); }, m_janela == Janela::Modulo};
    for (const auto& [campo, uso] : configuracao.asKeyValueRange())
        m_fields[campo] = createField(campo, uso, form);

    m_scroll->setWidget(ui::panel(layOutFields(), "panel"));
    m_state->showContent();
    ui::followLayoutTabOrder(window());
    updateGeometry();
    emit fieldsShown();
}

QLayout* RegistrationForm::layOutFields() const
{
    QVBoxLayout* page = ui::column({}, gap);
    page->setContentsMargins(ui::margin, 0, ui::margin, ui::margin);
    for (const Section& section : sections) {
        // Where this section's rows begin. If six rows stand before it and it adds five, 11 > 6
        // puts the divider at 6, between the groups. A section without configured fields gets
        // none, nor does the first one that has some.
        const int start = page->count();
        for (Line line : section) {
            line.removeIf([this](Campo campo) { return !m_fields.contains(campo); });
            if (line.isEmpty())
                continue;
            QHBoxLayout* row = ui::row({}, gap);
            for (const Campo campo : std::as_const(line))
                row->addWidget(m_fields[campo], 1);
            page->addLayout(row);
        }
        if (start > 0 && page->count() > start)
            page->insertLayout(start, ui::column({divider()}, 0, 2));
    }
    page->addStretch();
    return page;
}

int RegistrationForm::codCarteira() const
{
    return m_carteira->currentData().toInt();
}

// Reads the fields anew at each call. A blank or unconfigured field has no entry in `atuais`, and
// since that is const, asking for it yields a null value without adding one.
search::Contexto RegistrationForm::contexto() const
{
    const Valores atuais = valores();
    return {.codCarteira = codCarteira(),
            .codModulo = static_cast<int>(Modulo::Cadastro),
            .colunas = {
                {"Cod_Carteira", db::keyOrNull(codCarteira()), "Carteira não informada"},
                {"Cod_Cliente", atuais[Campo::Cliente], "Cliente não informado"},
                {"Cod_Juizo", atuais[Campo::Juizo], "Juizo não informado"},
                {"Cod_Acao", atuais[Campo::Acao], "Ação não informada"},
                {"Cod_Assunto", atuais[Campo::Assunto], "Assunto não informado"},
                {"Cod_User", atuais[Campo::AdvInterno], "Advogado(a) interno(a) não informado(a)"},
            }};
}

// Blank fields are left out, not stored as null, so an entry means that the field has a value.
Valores RegistrationForm::valores() const
{
    Valores valores;
    for (const auto& [campo, field] : m_fields.asKeyValueRange()) {
        if (const db::Value valor = field->value(); !valor.isNull())
            valores[campo] = valor;
    }
    return valores;
}

// Once all inputs can be read, it goes through every field instead of stopping at the first fault,
// so that each faulty one is marked in a single pass.
bool RegistrationForm::camposBusca()
{
    if (!ui::checkReadable(this, "Mod. Cadastro"))
        return false;

    // A name without a record is refused in an optional field too: the case would be saved without it.
    const QList<Campo> faltantes = camposFaltantes(m_configuracao, valores());
    bool completo = true;
    for (const auto& [campo, field] : std::as_const(m_fields).asKeyValueRange()) {
        if (faltantes.contains(campo) || field->isUnresolved()) {
            m_scroll->ensureWidgetVisible(field);
            field->complain();
            completo = false;
        }
    }
    if (!completo)
        messages::show({.caption = "Quorvan Mod. Cadastro", .text = "Alguns Erros foram encontrado, Verifique!"});
    return completo;
}

// A doubt is settled before anything is inserted, so that a repeated save does not store the case
// twice. If the earlier insert stands, its case is reported; if not, the insert runs again; if the
// check gets no answer, the doubt remains and nothing is inserted.
void RegistrationForm::salva(std::function<void(const ProcessoCadastrado&)> registrado)
{
    if (m_salvando)
        return;
    if (!emDuvida())
        return registra(std::move(registrado));
    confereDuvida([this, registrado](const std::optional<ProcessoCadastrado>& processo) {
        if (processo)
            return registrado(*processo);
        if (!emDuvida())
            registra(registrado);
    });
}

void RegistrationForm::registra(std::function<void(const ProcessoCadastrado&)> registrado)
{
    // With a portfolio chosen, its fields must be on show: while they load, or after an error,
    // there is nothing to check or to read values from.
    const bool bitBlockSalvar = codCarteira() > 0 && m_state->state() != State::Content;
    if (bitBlockSalvar || !camposBusca())
        return;
    setSalvando(true);
    cadastraProcesso(m_gravacao, codCarteira(), m_configuracao, valores(),
                     [this, registrado](const TExecRaisErrorQuery::Answer& resposta) {
                         // Has to come before trava(true) below, since it can enable the portfolio
                         // box, which trava() then locks.
                         setSalvando(false);
                         const Outcome& saved = resposta.outcome;
                         const std::optional<ProcessoCadastrado> processo = processoCadastrado(saved);
                         if (saved) {
                             if (processo)
                                 registrado(*processo);
                             return;
                         }
                         // Reached only when the outcome is no success. If duvida() finds that the
                         // case may be stored all the same, it is kept for confereDuvida() to
                         // report, and the form is locked so that it still shows what was sent.
                         if (m_incerta.duvida(saved, processo ? linhaDoProcesso(*processo) : Testemunha(), topico)) {
                             m_incerto = *processo;
                             trava(true);
                         }
                     });
}

// `depois` gets the case only if it proves to be registered. An empty optional can mean no doubt,
// a save under way, no answer, or not registered; salva() asks emDuvida() again to know whether it
// may insert.
void RegistrationForm::confereDuvida(std::function<void(const std::optional<ProcessoCadastrado>&)> depois)
{
    if (!emDuvida() || m_salvando)
        return depois(std::nullopt);
    setSalvando(true);
    m_incerta.confere(m_gravacao, topico, [this, depois = std::move(depois)](std::optional<bool> cadastrado) {
        setSalvando(false);
        if (!cadastrado)
            return depois(std::nullopt);
        trava(false);
        if (!*cadastrado)
            return depois(std::nullopt);
        announceRegistered();
        depois(m_incerto);
    });
}

// m_salvando also turns away a second save or check while one runs. The portfolio box stays locked
// after the save for as long as there is a doubt.
void RegistrationForm::setSalvando(bool salvando)
{
    m_salvando = salvando;
    // The scroll area, not the fields that trava() locked, so that they stay locked.
    m_scroll->setEnabled(!salvando);
    m_carteira->setEnabled(!salvando && !emDuvida());
    if (salvando)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
    emit salvandoMudou(salvando);
}

// Disables the page inside the scroll area, not the area itself, so the user can still scroll
// through the locked fields. Qt keeps a child that was disabled by itself disabled when its parent
// is enabled, so the lock outlasts setSalvando(false).
void RegistrationForm::trava(bool travado)
{
    // What the user changed would not be registered if the case stands.
    m_carteira->setEnabled(!travado);
    if (QWidget* fields = m_scroll->widget())
        fields->setEnabled(!travado);
}

} // namespace quorvan::registration
