/*
 * Keeps the fields of one record and the lines they stand in, and runs what concerns them
 * together: building, searching, checking, harvesting and restoring. build() stores the host and
 * creates the fields, handing over a callback into searchContext(), so a search sees the values as
 * they are when it asks. A save goes through prepareJudgement(), which checks on the calling
 * thread and binds queries into m_toJudge; judge() or judgement() then runs them and answers a
 * step that shows the refusal. Fields and lines are separate lists, which build() and
 * discardAfter() have to change together.
 */
#include "fieldform/engine/fieldpanel.h"

#include "db/placeholders.h"
#include "fieldform/engine/lines.h"
#include "shared/runner.h"
#include "ui/inputs/textdrop.h"
#include "ui/widgets.h"
#include "ui/window.h"

namespace quorvan::fieldform {

using enum FieldType;

namespace {

// Null both for a field without a control and for one whose control is no group, since
// qobject_cast accepts null.
GroupField* groupOf(const Field* field)
{
    return qobject_cast<GroupField*>(field->control());
}

bool isRequired(const Field& field)
{
    // The whole text has to be the mark: " not   null " counts, while "NOT NULL" followed by
    // anything else is bound as a query by validationOf().
    return field.definition().validation.simplified().compare("NOT NULL", Qt::CaseInsensitive) == 0;
}

/// What a search of a field of the asker's type reads as "@COLUMN_" and the field's column.
search::Coluna columnOf(const Field& field, const FieldHost& host, FieldType asker)
{
    const FieldDefinition& definition = field.definition();
    const QString nome = definition.tag.value_or(definition.column);
    if (!field.isInput())
        return {nome, field.value()};
    switch (field.type()) {
    case String:
    case Memo:
    case Integer:
    case Float:
    case Percent:
        return {nome, field.text()};
    case Money:
        // With the currency "US$" and the text "10,00" a search gets "US$ 10,00". A blank text
        // stays blank, so that an empty amount does not turn into a bare currency.
        if (host.lookups.moneyWithCurrency && !field.text().trimmed().isEmpty())
            return {nome, definition.currency.trimmed() + u' ' + field.text().trimmed()};
        return {nome, field.text()};
    case ComboBox: {
        search::Coluna coluna = search::Coluna::exigida(nome, field.value(), definition.caption, field.control());
        coluna.mostrado = field.text();
        return coluna;
    }
    case ComboSql:
    case FormBusca:
    case FormPessoa: {
        // A key below 1 is none, but a file's lookup takes the key 0, stored or chosen: only a key below 0 is none to
        // it.
        const db::Value key = asker == ArqBlob ? field.key() : field.value();
        // Key 0 becomes null for an asker of type FormBusca but stays 0 for ArqBlob; -1 becomes
        // null for both. A key that is not an integer passes unchanged.
        const bool none = key.type() == db::Type::Integer && key.toInt64() < (asker == ArqBlob ? 0 : 1);
        return search::Coluna::exigida(nome, none ? db::Value() : key, definition.caption, field.control());
    }
    case Date:
    case DateTime:
        return search::Coluna::exigida(nome, field.value(), definition.caption, field.control());
    default:
        return {nome, field.value()};
    }
}

/// A wizard's inputs take no text dragged from other programs.
void refuseTextDrops(QWidget* control)
{
    control->setAcceptDrops(false);
    // Whether a widget accepts drops is its own flag, so an edit box inside a composite control
    // would go on taking them if only the outer widget refused. Children added later are not
    // covered.
    for (QWidget* inner : control->findChildren<QWidget*>())
        inner->setAcceptDrops(false);
}

/// Only a false bit or a zero refuses.
bool isRefusal(const db::Value& verdict)
{
    // The type is tested first, so a verdict that comes as text or as a decimal passes, whatever
    // it holds.
    return (verdict.type() == db::Type::Boolean || verdict.type() == db::Type::Integer) && !verdict.toBool();
}

/// Why a validation query refuses the field of that caption, if it does.
std::optional<QString> refusalOf(const QString& caption, const db::Rows& verdict)
{
    if (!isRefusal(verdict.scalar()))
        return std::nullopt;
    // The second column is optional. A row (0, "Data vencida") refuses with that text; a lone 0 on
    // the caption "Data" gives "Campo Data invalido".
    const QString reason = verdict.first().optional(1).toString();
    return reason.isEmpty() ? "Campo " + caption + " invalido" : reason;
}

} // namespace

FieldPanel::FieldPanel(const QString& objectName, QWidget* parent)
    : QWidget(parent)
    , m_layout(ui::column({}, 10))
{
    setObjectName(objectName);
    setLayout(m_layout);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    ui::registraDropTexto(this);
}

void FieldPanel::build(const QList<FieldDefinition>& definitions, const FieldHost& host)
{
    // Stored before any field is made, because makeField() reads modoStep from it and passes it on
    // to createField().
    m_host = host;
    // The old fields are set aside, not dropped: makeField() takes the groups it keeps out of this
    // list, and what is left in it afterwards is released.
    QList<Field*> previous = std::exchange(m_fields, {});
    const QList<Line> previousLines = std::exchange(m_lines, {});

    for (const FieldDefinition& definition : definitions)
        m_fields.append(makeField(definition, previous));
    for (const QList<Field*>& fields : splitIntoLines(m_fields)) {
        m_lines.append({createLine(fields), fields.first()->definition().step});
        m_layout->addWidget(m_lines.last().widget);
        m_lines.last().widget->show();
    }

    for (Field* field : std::as_const(previous))
        release(field);
    // The old lines go last. By then the groups that stay have been given to createLine() for
    // their new lines, so they do not go with the old ones.
    for (const Line& line : previousLines)
        removeLine(line);
    // By default Qt's tab order follows the creation of the widgets, so it is set anew once the
    // lines are in place.
    ui::followLayoutTabOrder(window());
}

Field* FieldPanel::makeField(const FieldDefinition& definition, QList<Field*>& previous)
{
    // Caption, line and column are not compared. A kept group returns as the same object, with its
    // earlier definition and its connection to answered(); taking it out of the list stops a
    // second, equal definition from getting it too.
    const auto sameGroup = std::ranges::find_if(previous, [&](const Field* field) {
        const FieldDefinition& before = field->definition();
        return m_host.modoStep && groupOf(field) && definition.visible && before.step == definition.step
            && before.type == definition.type && before.query == definition.query;
    });
    if (sameGroup != previous.end())
        return previous.takeAt(sameGroup - previous.begin());

    Field* field = createField(definition, m_host, [this](FieldType asker) { return searchContext(asker); });
    // Only a field without a control becomes a child of the panel, and release() matches this by
    // deleting only such fields.
    if (!field->control())
        field->setParent(this);
    else if (m_host.modoStep && field->isInput())
        refuseTextDrops(field->control());
    connect(field, &Field::answered, this, [this, field](bool changed) { emit answered(field, changed); });
    return field;
}

void FieldPanel::release(Field* field)
{
    // deleteLater() leaves the field alive until the event loop runs again, so it is disconnected
    // first and can no longer emit answered() through the panel.
    field->disconnect(this);
    if (!field->control())
        field->deleteLater();
}

void FieldPanel::removeLine(const Line& line)
{
    m_layout->removeWidget(line.widget);
    ui::discard(line.widget);
}

void FieldPanel::setPasta(int codPasta, int codCarteira)
{
    m_host.codPasta = codPasta;
    m_host.codCarteira = codCarteira;
}

bool FieldPanel::discardAfter(int step)
{
    const qsizetype before = m_fields.size();
    // The survivors are appended again in their old order. With fields of steps 0, 1 and 2,
    // discardAfter(1) drops those of step 2. Fields are released before the lines are removed,
    // because release() still reads them.
    for (Field* field : std::exchange(m_fields, {})) {
        if (field->definition().step > step)
            release(field);
        else
            m_fields.append(field);
    }
    for (const Line& line : std::exchange(m_lines, {})) {
        if (line.step > step)
            removeLine(line);
        else
            m_lines.append(line);
    }
    return m_fields.size() < before;
}

Field* FieldPanel::field(const QString& column) const
{
    const auto found = std::ranges::find_if(m_fields, [&](const Field* field) {
        return field->definition().column.compare(column, Qt::CaseInsensitive) == 0;
    });
    // An empty name would match the first field that has no column, so that match is turned into
    // null.
    return found == m_fields.end() || column.isEmpty() ? nullptr : *found;
}

QList<FieldValue> FieldPanel::values() const
{
    QList<FieldValue> values;
    for (const Field* field : m_fields) {
        if (holdsValue(field->type()))
            values.append(field->harvest());
    }
    return values;
}

void FieldPanel::restore(const QList<FieldValue>& values)
{
    for (const FieldValue& value : values) {
        // A value with a column goes to the first input of that column. One without needs an input
        // that has no column either and bears the same caption; otherwise all such values would
        // land in the first of them. A value that finds no input is dropped.
        const auto found = std::ranges::find_if(m_fields, [&](const Field* field) {
            const FieldDefinition& definition = field->definition();
            return field->isInput() && definition.column.compare(value.column, Qt::CaseInsensitive) == 0
                && (!value.column.isEmpty() || definition.caption == value.caption);
        });
        if (found != m_fields.end())
            (*found)->restore(value);
    }
}

search::Contexto FieldPanel::searchContext(FieldType asker) const
{
    search::Contexto contexto{.codPasta = m_host.codPasta,
                              .codCarteira = m_host.codCarteira,
                              .codAtual = m_host.codAtual,
                              .novoEmZero = m_host.novoEmZero,
                              .codModulo = m_host.codModulo,
                              .topico = m_host.topico};
    for (const Field* field : m_fields) {
        const FieldDefinition& definition = field->definition();
        // value_or() falls back on the column only when there is no tag at all, so a tag that is
        // set but empty keeps the field out of searches.
        if (holdsValue(field->type()) && field->type() != Senha
            && !definition.tag.value_or(definition.column).isEmpty())
            contexto.colunas.append(columnOf(*field, m_host, asker));
    }
    return contexto;
}

Field::ReadAhead FieldPanel::readAhead() const
{
    QList<Field::ReadAhead> works;
    for (Field* field : m_fields) {
        if (Field::ReadAhead work = field->readAhead())
            works.append(std::move(work));
    }
    if (works.isEmpty())
        return {};
    // Work in three stages: the fields hand over their reads here, the returned function runs them
    // on the given connection, and the function that one returns delivers the results. The list is
    // captured by copy, so nothing of the panel is used meanwhile.
    return [works](db::Connection& db) -> std::function<void()> {
        QList<std::function<void()>> steps;
        for (const Field::ReadAhead& work : works)
            steps.append(work(db));
        return [steps] {
            // Called without a test, so each field's work has to answer a callable step; an empty
            // std::function would throw.
            for (const std::function<void()>& step : steps)
                step();
        };
    };
}

bool FieldPanel::checkReadable(db::Connection::Caller caller)
{
    const db::Connection::SentFor sentFor(caller);
    // all_of stops at the first field that fails, so the user hears of one problem at a time.
    // Walking a copy keeps the loop valid if m_fields changes during a check.
    return std::ranges::all_of(QList(m_fields), [this](Field* field) { return field->checkReadable(m_host.topico); });
}

bool FieldPanel::checkTyped()
{
    return std::ranges::all_of(QList(m_fields), [this](Field* field) {
        return field->readsDatabase() || field->checkReadable(m_host.topico);
    });
}

bool FieldPanel::checksLocally()
{
    if (!checkReadable())
        return false;
    for (Field* field : QList(m_fields)) {
        // A file field's value is null unless its text is the path of an existing file. Its text
        // is judged instead, so that the address of a stored file counts as filled in.
        const bool blank = (isFile(field->type()) ? field->text() : field->value().toString()).trimmed().isEmpty();
        if (field->isInput() && isRequired(*field) && field->type() != CheckBox && blank) {
            field->refuse(isLookup(field->type()) ? "Aviso" : "Modo Aviso",
                          "Campo" + field->definition().caption + " não pode estar em branco.");
            return false;
        }
    }
    return true;
}

std::optional<db::Statement> FieldPanel::validationOf(const Field& judged) const
{
    const FieldDefinition& definition = judged.definition();
    // A "NOT NULL" mark is no SQL and was already judged by checksLocally(), so it must not reach
    // the database as a query.
    if (!judged.isInput() || definition.column.isEmpty() || definition.validation.trimmed().isEmpty()
        || isRequired(judged))
        return std::nullopt;

    return db::Placeholders()
        .set("VALOR_CAMPO", judged.value())
        .set("COD_USER", codUsuario())
        .set("Table_Name", m_host.tabela)
        .set("COD_ATUAL", m_host.novoEmZero ? db::negativeAsNull(m_host.codAtual) : db::keyOrNull(m_host.codAtual))
        .set("COD_PASTA", {})
        .set("COD_CARTEIRA", {})
        .set("BIT_FILTRO", 1)
        .setColumns([this](const QString& column) {
            // Looked up by column, not by tag, and read now: the query later runs with the values
            // of this moment. A column that no field has is bound as null.
            const Field* other = field(column);
            return other ? other->value() : db::Value();
        })
        .bind(definition.validation);
}

bool FieldPanel::prepareJudgement(db::Connection::Caller caller)
{
    const db::Connection::SentFor sentFor(caller);
    // Cleared before the checks, so that a failed one leaves no queries of an earlier attempt for
    // judge().
    m_toJudge.clear();
    if (!checksLocally() || !validateGroups())
        return false;
    for (Field* field : QList(m_fields)) {
        // The caption is copied along, so that judging needs nothing from the field itself, which
        // may be gone by then.
        if (std::optional<db::Statement> query = validationOf(*field))
            m_toJudge.append({field, field->definition().caption, std::move(*query)});
    }
    return true;
}

namespace {

// The list is taken as auto because its element type is private to FieldPanel. Queries after the
// first refusal are not sent.
std::function<void()> firstRefusal(db::Connection& db, const QString& topic, const auto& toJudge)
{
    for (const auto& judged : toJudge) {
        if (std::optional<QString> refusal = refusalOf(judged.caption, db.query(judged.query))) {
            // Only this step touches the field, through a QPointer: if the field was deleted in
            // the meantime, nothing happens.
            return [field = judged.field, topic, refusal = std::move(*refusal)] {
                if (field)
                    field->refuse(topic, refusal);
            };
        }
    }
    return {};
}

} // namespace

std::function<void()> FieldPanel::judge(db::Connection& db) const
{
    // Reads members of the panel, which must therefore stay alive and unchanged while this runs;
    // judgement() works on copies instead.
    return firstRefusal(db, m_host.topico, m_toJudge);
}

FieldPanel::Judgement FieldPanel::judgement() const
{
    if (m_toJudge.isEmpty())
        return {};
    return
        [toJudge = m_toJudge, topic = m_host.topico](db::Connection& db) { return firstRefusal(db, topic, toJudge); };
}

bool FieldPanel::validateGroups()
{
    return std::ranges::all_of(QList(m_fields), [](const Field* field) {
        GroupField* group = groupOf(field);
        return !group || group->validate();
    });
}

QList<PendingStatement> FieldPanel::pendingGroups() const
{
    QList<PendingStatement> statements;
    for (const Field* field : m_fields) {
        if (const GroupField* group = groupOf(field))
            statements += group->pending();
    }
    return statements;
}

void FieldPanel::focusFirst(int step)
{
    // With inputs on steps 1 and 3, focusFirst(2) goes to step 3. Disabled inputs are passed over,
    // and the focus stays where it is when none fits.
    const auto first = std::ranges::find_if(m_fields, [step](const Field* field) {
        return field->isInput() && field->definition().enabled && field->definition().step >= step;
    });
    if (first != m_fields.end())
        (*first)->control()->setFocus();
}

} // namespace quorvan::fieldform
