#include "fieldform/fieldform.h"

#include "fieldform/stepheader.h"
#include "search/queries.h"
#include "shared/messages.h"
#include "shared/session.h"
#include "ui/commandbar.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace quorvan::fieldform {

using enum FieldType;

namespace {

constexpr int finalStep = 99;
constexpr int formWidth = 680;

/// Whether a wizard's query may read the field's answer.
bool reachesQuery(const Field& field)
{
    const FieldType type = field.type();
    if (!field.isInput())
        return holdsValue(type) && type != CodigoExterno;
    return type != Memo && type != Senha && type != FormPessoa && type != ComboColor && type != ComboFontStyle
        && !isFile(type);
}

std::optional<db::Statement> stepList(const TFrmCampos::Origem& origem)
{
    if (origem.layout != RowLayout::Step || !isStatement(origem.fnStep))
        return std::nullopt;
    return db::Placeholders()
        .set("COD_USER", codUsuario())
        .set("COD_FORMSELECIONA", db::keyOrNull(origem.codFiltroEdita))
        .set("ColumnOrigem", origem.colunaWhere)
        .set("Cod_modulo", 1)
        .set("CODIGO_HIDE", {})
        .bind(origem.fnStep);
}

Step stepOf(const db::Row& row)
{
    return {row[0].toInt(), row[1].toString()};
}

/// A step list that the server refuses leaves the header hidden; the fields still come.
std::optional<QList<Step>> stepsOf(db::Connection& db, const db::Statement& stepList)
{
    try {
        return db.query(stepList).map(stepOf);
    } catch (const db::Error& error) {
        if (error.kind() != db::Error::Kind::Statement)
            throw;
        return std::nullopt;
    }
}

} // namespace

bool isStatement(const QString& sql)
{
    return !sql.trimmed().isEmpty() && sql.trimmed().compare("NULL", Qt::CaseInsensitive) != 0;
}

struct TFrmCampos::View {
    QList<FieldDefinition> fields;
    std::optional<QList<Step>> steps;
    std::optional<LoadedRecord> lido; ///< Of the first view.
};

TFrmCampos::TFrmCampos(Origem origem, const QString& objectName)
    : Window(objectName)
    , m_origem(std::move(origem))
    , m_steps(new StepHeader)
    // Each part is made where it stays, since a styled tree that moves is styled all over again. The bar of commands
    // stays in the window itself, below the body's scroll.
    , m_state(new ui::StatePane("PnlCampos", nullptr, bodyParent()))
    , m_scroll(ui::named<QScrollArea>("ScrollTBL", m_state))
    , m_fields(ui::panelIn(m_scroll->viewport(), "panel"))
    , m_campos(new FieldPanel("PnlComponentes", m_fields))
    , m_above(ui::column({}, 0))
{
    m_origem.host.modoStep = m_origem.layout == RowLayout::Step;
    m_origem.host.moneyTakesStops = true;
    m_state->setContent(m_scroll);
    m_scroll->setWidgetResizable(true);
    m_fields->setLayout(ui::column({m_campos, ui::stretch}, 0, ui::margin));
    m_scroll->setWidget(m_fields);

    auto* commands = new ui::CommandBar("PnlSalvar", this);
    m_commit = commands->addCommand("LblCommit", "check", "Confirmar", [this] {
        m_commit->setFocus(); // An input tidies its text when it is left.
        confirm();
    });
    m_commit->setEnabled(false);
    setBody(ui::column({m_steps, m_above, {m_state, 1}, commands}, 0));
    resize(formWidth, m_origem.host.modoStep ? 560 : 260);

    connect(m_steps, &StepHeader::clicked, this, &TFrmCampos::goBackTo);
    connect(m_campos, &FieldPanel::answered, this, &TFrmCampos::onAnswer);
    connect(this, &Window::closed, this, [this] {
        m_loader.cancel();
        m_validation.cancel();
    });
}

void TFrmCampos::addAbove(QWidget* widget)
{
    m_above->addWidget(widget);
}

bool TFrmCampos::mayClose()
{
    return messages::confirm("Aviso", "Deseja Fechar esta janela?");
}

void TFrmCampos::atualizaPanelCampos()
{
    m_queryOfStep.clear();
    load(placeholders(Direction::First, 0).bind(m_origem.fnCampos), Direction::First);
}

db::Placeholders TFrmCampos::placeholders(Direction direction, int step) const
{
    db::Placeholders values;
    values.set("COD_USER", codUsuario())
        .set("COD_PASTA", db::keyOrNull(m_origem.host.codPasta))
        .set("STEP", step)
        .set("COD_FORMSELECIONA",
             wizardKeepsFilter() ? db::Value(m_origem.codFiltroEdita) : db::keyOrNull(m_origem.codFiltroEdita))
        .set("CODIGO_HIDE", db::keyOrNull(m_origem.host.codAtual));
    for (const auto& [name, value] : m_origem.valores)
        values.set(name, value);

    // A next view is made of the answers, not of the stored record.
    if (direction == Direction::Next) {
        values.set("CODIGO_HIDE", {}).setColumns([this](const QString& column) {
            const Field* field = m_campos->field(column);
            if (!field || !reachesQuery(*field))
                return db::Value();
            // A lookup that shows has no key below 1.
            const db::Value value = field->value();
            const bool none = value.type() == db::Type::Integer && value.toInt64() < 1;
            return field->isInput() && isLookup(field->type()) && none ? db::Value() : value;
        });
    }
    return values;
}

void TFrmCampos::load(const db::Statement& query, Direction direction)
{
    const bool first = direction == Direction::First;
    m_commit->setEnabled(false);
    m_state->showLoading("Conectando ao banco de dados");
    m_loader.startTaskWithProgress(
        [state = m_state, pool = Session::current().pool(), query, layout = m_origem.layout, adapter = m_origem.adapter,
         rows = first ? m_origem.linhas : std::nullopt, registro = first ? m_origem.registro : RecordKey(),
         steps = first ? stepList(m_origem) : std::nullopt](std::stop_token stop, const Loader::Progress& progress) {
            // The pane is only told on the main thread, while this load is the form's own.
            const auto tell = [state, &progress](const QString& text) { progress([=] { state->showLoading(text); }); };
            const db::Pool::Lease db = search::conecta(*pool, std::move(stop));
            tell("Pesquisando rotina do(s) campo(s)");
            try {
                std::optional<LoadedRecord> lido;
                if (registro)
                    lido = LoadedRecord::read(*db, registro);
                const db::Rows definitions = rows ? *rows : db->query(query);
                tell("Gerando campo(s)");
                View view{adapter ? adapter(*db, definitions) : loadDefinitions(*db, definitions, layout)};
                if (steps)
                    view.steps = stepsOf(*db, *steps);
                view.lido = std::move(lido);
                return view;
            } catch (const db::Error& error) {
                throw db::Error(error.kind(), QString("Ocorreu um erro ao consultar o(s) campo(s) ") + error.what());
            }
        },
        [this, query, direction](const View& view) { showView(view, query, direction); },
        [this, direction](const QString& error) { showFailure(error, direction); });
}

void TFrmCampos::showFailure(const QString& error, Direction direction)
{
    if (direction == Direction::First)
        return m_state->showError(error);

    // The answers so far are still there, and the step can be tried again.
    m_state->showContent();
    m_commit->setEnabled(true);
    messages::warn(m_origem.host.topico, error);
}

void TFrmCampos::showView(const View& view, const db::Statement& query, Direction direction)
{
    if (view.fields.isEmpty()) {
        const QString nothing = "nenhum campo encontrado";
        return direction == Direction::First ? m_state->showEmpty(nothing) : showFailure(nothing, direction);
    }

    QList<FieldDefinition> fields = view.fields;
    if (m_origem.host.codAtual == 0 && !m_origem.host.modoStep)
        startAtZero(fields);
    const QList<FieldValue> kept = direction == Direction::First ? QList<FieldValue>() : unsentAnswers(fields);
    m_campos->build(fields, m_origem.host);
    m_campos->restore(kept);

    if (view.steps)
        m_steps->arrumaStep(*view.steps);
    if (view.lido)
        m_lido = *view.lido;
    if (m_origem.host.modoStep) {
        const int step = fields.last().step;
        m_queryOfStep.insert(step, query);
        atualizastep(step, step != finalStep && (view.steps || direction != Direction::First));
    }

    m_state->showLoading("validando campos");
    m_state->showContent();
    m_commit->setEnabled(true);
    emit built();
    fitToFields();
    // Every view starts at its top. A wizard's next view, or one that it went back to, puts the focus on the form's
    // first input. The first view leaves it where it is, or, in a window that has just opened, gives it to the field
    // area, from which Tab goes on to the fields.
    m_scroll->verticalScrollBar()->setValue(0);
    if (direction != Direction::First)
        m_campos->focusFirst();
    else if (!focusWidget())
        m_scroll->setFocus(Qt::OtherFocusReason);
}

/// The database cannot repeat what it was not told. It may replace a value that it gave itself, such as a total.
QList<FieldValue> TFrmCampos::unsentAnswers(const QList<FieldDefinition>& next) const
{
    QList<FieldValue> answers;
    for (const Field* field : m_campos->fields()) {
        if (!field->isInput() || (isCited(*field) && reachesQuery(*field)))
            continue;
        // A field that the user cannot change has changed only by being emptied for an answer that moved the wizard on.
        const bool typed = field->isChanged() && field->definition().enabled;
        const auto again = std::ranges::find(next, field->definition().column, &FieldDefinition::column);
        if (typed || (!field->value().isNull() && again != next.end() && again->value.isNull()))
            answers.append(field->harvest());
    }
    return answers;
}

/// Grows with the fields, about its centre, as far as the screen allows.
void TFrmCampos::fitToFields()
{
    layout()->activate();
    const QRect area = screen()->availableGeometry();
    const QLayout* page = m_scroll->widget()->layout();
    const int needed = page->hasHeightForWidth() ? page->heightForWidth(m_state->width()) : page->sizeHint().height();
    const QSize wanted(page->minimumSize().width() + ui::margin, height() - m_state->height() + needed);

    QRect frame(QPoint(), wanted.boundedTo(area.size() * 0.9).expandedTo(size()));
    if (frame.size() == size() || isMaximized())
        return;
    frame.moveCenter(geometry().center());
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height())));
    setGeometry(frame);
}

void TFrmCampos::confirm()
{
    if (m_confirming || !isVisible() || !m_commit->isEnabled())
        return;
    setConfirming(true);
    const bool asked = messages::guarded(m_origem.host.topico, [this] {
        antesDeValidar([this](bool segue) {
            if (segue)
                return checkTyped();
            setConfirming(false);
        });
    });
    if (!asked)
        setConfirming(false);
}

void TFrmCampos::checkTyped()
{
    // Told on live fields, which a refusal gives the focus.
    setConfirming(false);
    bool readable = false;
    messages::guarded(m_origem.host.topico, [this, &readable] { readable = m_campos->checkTyped(); });
    if (!readable)
        return;
    setConfirming(true);
    readAhead(0);
}

void TFrmCampos::readAhead(qsizetype from)
{
    const QList<Field*>& fields = m_campos->fields();
    for (qsizetype i = from; i < fields.size(); ++i) {
        Field::ReadAhead work = fields[i]->readAhead();
        if (!work)
            continue;
        return m_validation.start(
            std::move(work),
            [this, i, field = QPointer(fields[i])](const std::function<void()>& hand) {
                hand();
                setConfirming(false);
                bool readable = false;
                messages::guarded(m_origem.host.topico,
                                  [&] { readable = field && field->checkReadable(m_origem.host.topico); });
                if (!readable)
                    return;
                setConfirming(true);
                readAhead(i + 1);
            },
            [this](const QString& error) {
                setConfirming(false);
                messages::error(m_origem.host.topico, error);
            });
    }
    validate();
}

void TFrmCampos::validate()
{
    // What the form can tell by itself is told on live fields, which a refusal gives the focus.
    setConfirming(false);
    bool prepared = false;
    messages::guarded(m_origem.host.topico,
                      [this, &prepared] { prepared = discardStaleSteps() && m_campos->prepareJudgement(); });
    if (!prepared)
        return;
    setConfirming(true);
    FieldPanel::Judgement judgement = m_campos->judgement();
    if (!judgement)
        return commit();
    m_validation.start(
        std::move(judgement),
        [this](const std::function<void()>& refusal) {
            if (!refusal)
                return commit();
            setConfirming(false);
            refusal();
        },
        [this](const QString& error) {
            setConfirming(false);
            messages::error(m_origem.host.topico, error);
        });
}

void TFrmCampos::commit()
{
    if (m_moreToCome) {
        setConfirming(false);
        return load(placeholders(Direction::Next, m_stepAtual).bind(m_origem.fnCampos), Direction::Next);
    }
    const bool started = messages::guarded(m_origem.host.topico, [this] {
        rotinaCommit([this](bool fecha) {
            setConfirming(false);
            if (fecha)
                finish();
        });
    });
    if (!started)
        setConfirming(false);
}

void TFrmCampos::setConfirming(bool confirming)
{
    m_confirming = confirming;
    // The scroll rather than the fields, which a subclass may have locked for reasons of its own.
    m_scroll->setEnabled(!confirming);
    m_commit->setEnabled(!confirming);
    if (confirming)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

/// Catches up with answers that changed without their field being left, such as a lookup typed in full.
bool TFrmCampos::discardStaleSteps()
{
    for (qsizetype i = 0; i < m_campos->fields().size(); ++i) {
        Field* field = m_campos->fields().at(i);
        if (!field->checkReadable(m_origem.host.topico))
            return false;
        if (field->answers() && field->takeChange())
            pegaStepAlterado(*field);
    }
    return true;
}

void TFrmCampos::goBackTo(int step)
{
    if (m_confirming || m_loader.isRunning())
        return;
    if (m_queryOfStep.contains(step))
        load(m_queryOfStep.value(step), Direction::Back);
    else if (m_origem.host.codAtual > 0)
        load(placeholders(Direction::Back, step).bind(m_origem.fnCampos), Direction::Back);
    else if (m_campos->discardAfter(step))
        atualizastep(step, true);
}

void TFrmCampos::onAnswer(Field* field, bool changed)
{
    if (changed)
        pegaStepAlterado(*field);
    if (!field->definition().advances || m_confirming || m_loader.isRunning() || !isVisible())
        return;

    // Every later input that shows is emptied, one that the user cannot change too: what it held belonged to the
    // answer that has changed.
    if (field->emptiesFollowing()) {
        for (Field* later : m_campos->fields().mid(m_campos->fields().indexOf(field) + 1)) {
            if (later->isInput())
                later->clear();
        }
    }
    confirm();
}

void TFrmCampos::pegaStepAlterado(const Field& field)
{
    const int step = field.definition().step;
    if (!m_origem.host.modoStep || !isCited(field) || !m_campos->discardAfter(step))
        return;
    m_queryOfStep.erase(m_queryOfStep.upperBound(step), m_queryOfStep.end());
    atualizastep(step, true);
}

QString TFrmCampos::commitCaption() const
{
    return m_commit->text();
}

void TFrmCampos::atualizastep(int step, bool moreToCome)
{
    m_stepAtual = step;
    m_moreToCome = moreToCome;
    m_steps->setCurrent(step);
    m_commit->setText(moreToCome ? "Proximo" : step == finalStep ? "Salvar" : "Confirmar");
    m_commit->setIcon(ui::icon(moreToCome ? "chevron-right" : step == finalStep ? "save" : "check", Qt::white));
}

bool TFrmCampos::isCited(const Field& field) const
{
    return db::Placeholders::columnsIn(m_origem.fnCampos).contains(field.definition().column, Qt::CaseInsensitive);
}

} // namespace quorvan::fieldform
