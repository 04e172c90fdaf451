/*
 * Shows a record's extra fields and turns them back into the tagged text to be saved. A load or a
 * new type leads to build(), which reads the definitions on a worker and ends in mostra() or, on
 * an error, in falhou(). m_registro holds the record as it was loaded and m_codTipo the type
 * chosen now; comparing the two decides what counts as changed and which stored items survive.
 * During a save, m_judged, m_toJudge and m_files carry results from one step to the next.
 */
#include "fieldform/extra/infoadicionalpanel.h"

#include "fieldform/engine/fieldpanel.h"
#include "fieldform/extra/queries.h"
#include "fieldform/extra/rules.h"
#include "shared/messages.h"
#include "shared/text.h"
#include "ui/widgets.h"

#include <QEvent>

namespace quorvan::fieldform {

namespace {

const QString topic = "Info. Adicional";

// Made afresh for each read and each build, so that both see the folder that setPasta() set last.
FieldHost hostOf(const QString& tabela, const InfoAdicionalPanel::Registro& registro,
                 const InfoAdicionalPanel::Valores& valores)
{
    return {.tabela = tabela,
            .codAtual = registro.codigo,
            .codPasta = registro.codPasta,
            .codCarteira = registro.codCarteira,
            .topico = "Informação Adicional",
            .lookups = {.defined = false,
                        .wildcards = true,
                        .listByPosition = true,
                        .moneyWithCurrency = valores.comMoeda,
                        .escapeEmpties = valores.escapeLimpa,
                        .notFound = "(Não Encontrado)"}};
}

} // namespace

InfoAdicionalPanel::InfoAdicionalPanel(const QString& tabela, Formato formato, Valores valores)
    : m_tabela(tabela)
    , m_formato(formato)
    , m_valores(valores)
    , m_fields(new FieldPanel("PnlCamposInfoAdicional"))
    , m_error(ui::label("LblErroInfoAdicional", {}, "error"))
{
    setObjectName("PnlInfoAdicional");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setLayout(ui::column({m_error, m_fields}, 0));
    m_error->setWordWrap(true);
    m_error->hide();
    hide();
}

void InfoAdicionalPanel::load(const Registro& registro)
{
    m_registro = registro;
    // Both types start equal, so a freshly loaded record does not count as changed by its type.
    m_codTipo = registro.codTipo;
    build();
}

void InfoAdicionalPanel::verificaInfoAdicional(int codTipo)
{
    // The new type is stored before the comparison. Picking type 3 while 3 is shown does nothing,
    // unless the last load failed: then it tries again.
    if (std::exchange(m_codTipo, codTipo) != codTipo || m_failed)
        build();
}

void InfoAdicionalPanel::setPasta(int codPasta, int codCarteira)
{
    // The record keeps the folder for a later read, and the fields already shown are told of it at
    // once.
    m_registro.codPasta = codPasta;
    m_registro.codCarteira = codCarteira;
    m_fields->setPasta(codPasta, codCarteira);
}

void InfoAdicionalPanel::build()
{
    m_failed = false;
    if (m_codTipo <= 0) {
        // A read still running for the former type must not fill the panel after it was emptied.
        m_carga.cancel();
        return mostra({});
    }
    // leitura() is called here, on the calling thread, and the worker gets only the copies it
    // made.
    m_carga.start([leitura = leitura()](db::Connection& db) { return leitura(db); },
                  [this](const QList<FieldDefinition>& definitions) { mostra(definitions); },
                  [this](const QString& error) { falhou(error); });
    emit rebuilding();
}

InfoAdicionalPanel::Releitura InfoAdicionalPanel::releitura()
{
    if (!m_failed)
        return m_fields->readAhead();
    // The worker touches no widget: it reads and answers a step for the main thread. The panel may
    // be gone by the time that step runs, hence the QPointer.
    return [leitura = m_codTipo > 0 ? leitura() : nullptr,
            painel = QPointer(this)](db::Connection& db) -> std::function<void()> {
        try {
            const auto definitions =
                std::make_shared<const QList<FieldDefinition>>(leitura ? leitura(db) : QList<FieldDefinition>());
            return [painel, definitions] {
                if (!painel)
                    return;
                // An ordinary load may still be running, and its later answer would replace the
                // fields shown here.
                painel->m_carga.cancel();
                painel->m_failed = false;
                painel->mostra(*definitions);
            };
        } catch (const std::exception& error) {
            // An error becomes a step that shows it, so it does not escape into the save's worker.
            return [painel, erro = QString::fromUtf8(error.what())] {
                if (painel)
                    painel->falhou(erro);
            };
        }
    };
}

std::function<QList<FieldDefinition>(db::Connection&)> InfoAdicionalPanel::leitura() const
{
    // Captures everything by value, so it can run on any thread while the panel changes. The
    // record's stored items go along even for another type, whose fields can then take over items
    // with the same tags.
    return [tabela = m_tabela, codTipo = m_codTipo, host = hostOf(m_tabela, m_registro, m_valores),
            stored = readTagged(m_registro.infoAdicional.value_or(QString()))](db::Connection& db) {
        return loadExtraFields(db, tabela, codTipo, host, stored);
    };
}

void InfoAdicionalPanel::falhou(const QString& error)
{
    // Must be set before mostra(), which reads it to show the message and to keep the panel
    // visible without fields.
    m_failed = true;
    m_error->setText("Não foi possível carregar as informações adicionais. " + error);
    mostra({});
}

void InfoAdicionalPanel::mostra(const QList<FieldDefinition>& definitions)
{
    m_fields->build(definitions, hostOf(m_tabela, m_registro, m_valores));
    m_error->setVisible(m_failed);
    // A widget without a parent would open as a window of its own; event() sets the visibility
    // once there is one.
    if (parentWidget())
        setVisible(!isEmpty());
    emit rebuilt();
}

bool InfoAdicionalPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && parentWidget()) // It may be loaded before it is laid out.
        setVisible(!isEmpty());
    return QWidget::event(event);
}

bool InfoAdicionalPanel::isEmpty() const
{
    return m_fields->fields().isEmpty() && !m_failed;
}

bool InfoAdicionalPanel::isChanged() const
{
    // Another type counts as a change even if no field was touched, and so do rows waiting in the
    // groups.
    return m_codTipo != m_registro.codTipo || std::ranges::any_of(m_fields->fields(), &Field::isChanged)
        || !m_fields->pendingGroups().isEmpty();
}

bool InfoAdicionalPanel::prepareJudgement()
{
    // Cleared before any check, so that judge() finds nothing from an earlier save after a refusal
    // here.
    m_judged.clear();
    m_toJudge.clear();
    if (m_failed) { // Even once read again.
        messages::warn(topic, m_error->text());
        return false;
    }
    if (!m_fields->checkReadable() || !m_fields->validateGroups())
        return false;
    for (Field* field : QList(m_fields->fields())) {
        if (!field->isInput() || field->type() == FieldType::CheckBox)
            continue;
        // The two lists run in step: a refusal at index 2 belongs to the field at index 2.
        m_judged.append(field);
        m_toJudge.append({field->definition().codigo, valueToValidate(field->harvest())});
    }
    return true;
}

std::function<void()> InfoAdicionalPanel::judge(db::Connection& db) const
{
    if (m_toJudge.isEmpty())
        return {};
    return refusalOfFirst(m_judged, refusalsOf(db, m_toJudge), topic);
}

db::Value InfoAdicionalPanel::montaInfoAdicional() const
{
    const QString storedText = m_registro.infoAdicional.value_or(QString());
    const bool sameType = m_codTipo == m_registro.codTipo;
    const bool untouched = std::ranges::none_of(m_fields->fields(), &Field::isChanged);
    // The text goes back unformatted only for an existing record with a stored text. A new record,
    // with codigo 0, is composed below even if untouched, so the values its definitions brought
    // are written.
    if (m_registro.codigo > 0 && m_registro.infoAdicional && sameType && untouched)
        return storedText.isEmpty() ? db::Value() : storedText;

    const QList<TaggedItem> stored = readTagged(storedText);
    // With another type, the items that only the former type knew are dropped.
    QList<TaggedItem> unknown = sameType ? stored : QList<TaggedItem>();
    QList<TaggedItem> items;
    for (const Field* field : m_fields->fields()) {
        if (!field->isInput())
            continue;
        const FieldDefinition& definition = field->definition();
        const TaggedItem* before = itemOf(definition, stored);
        // An unchanged field writes back its item's own text, so a stored "1000" does not turn
        // into "1.000,00" because some other field was edited.
        const QString value = before && !field->isChanged()
                                ? before->value
                                : taggedValue(field->harvest(), m_valores.comMoeda ? definition.currency : QString());
        const bool byCaption = m_formato == Formato::Captions || definition.column.isEmpty();
        if (m_formato == Formato::Captions || m_valores.itemVazio || !value.trimmed().isEmpty())
            items.append({byCaption ? definition.caption : definition.column, value});
        // Removed even when the field is now empty and added no item; otherwise the old value
        // would return among the unknown items. Both names are tried because the stored tag may be
        // the column or the caption.
        unknown.removeIf(
            [&](const TaggedItem& item) { return item.is(definition.column) || item.is(definition.caption); });
    }

    // Items that no field shows were written by something else, and stay.
    const QString text = writeTagged(items + unknown);
    return db::textOrNull(m_formato == Formato::Literal ? text : RemoveEspacos(text));
}

Testemunha InfoAdicionalPanel::commitGroups(db::Connection& db, int codigo)
{
    // Reads the groups from the fields, so it belongs on the main thread; a worker passes the
    // statements taken beforehand.
    return commitGroups(db, codigo, pendingGroups());
}

QList<PendingStatement> InfoAdicionalPanel::pendingGroups() const
{
    return m_fields->pendingGroups();
}

Testemunha InfoAdicionalPanel::commitGroups(db::Connection& db, int codigo, const QList<PendingStatement>& pending)
{
    Committed committed = commitPending(db, pending, codigo);
    // Replaces the list, so files of an earlier attempt are not uploaded with this one.
    m_files = std::move(committed.files);
    return committed.testemunha;
}

void InfoAdicionalPanel::storeFiles()
{
    // Emptying the list in the same step means a second call uploads nothing. The namespace is
    // needed because this method hides the free function of the same name.
    fieldform::storeFiles(std::exchange(m_files, {}), topic);
}

} // namespace quorvan::fieldform
