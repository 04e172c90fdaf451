/*
 * Lets the user choose a local file for a field and finds out which container it belongs to. The
 * button or Return starts lookUp(), which runs the definition's query: the first column becomes
 * m_container, the second the filter of the file dialog. A path that was typed has no container
 * yet, so checkReadable() runs the same query, or uses up the answer that readAhead() left in
 * m_lido. harvest() and restore() carry the container along with the value.
 */
#include "fieldform/engine/inputs.h"
#include "files/downloads.h"
#include "search/queries.h"
#include "shared/loader.h"
#include "shared/opening.h"
#include "shared/runner.h"
#include "ui/buttonedit.h"
#include "ui/widgets.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>

namespace quorvan::fieldform {

namespace {

const QString noFilter = "Erro ao buscar filtro";
const QString searching = "Pesquisando, Aguarde...";

/// "Imagens|*.png;*.jpg|Todos|*.*" as a file dialog wants it.
QStringList nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        filters.append(parts[i].section(u'(', 0, 0).trimmed() + " (" + patterns.replace("*.*", "*").replace(u';', u' ')
                       + ")");
    }
    return filters;
}

/// Shows the picture under the cursor beside the list, which only Qt's own dialog allows.
void addPreview(QFileDialog* dialog)
{
    static constexpr QSize box(180, 180);
    // Has to come before layout() is asked, since a native dialog has no grid of widgets to add
    // to. Without a grid the dialog simply opens with no preview.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    if (!grid)
        return;
    QLabel* preview = ui::label("ImgPreview", {}, "muted");
    preview->setFixedWidth(box.width());
    preview->setAlignment(Qt::AlignCenter);
    grid->addWidget(preview, 1, grid->columnCount());
    QObject::connect(dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        // Shrinks but never enlarges: 720x360 is read as 180x90, while 100x50 stays as it is. A
        // file that is no picture gives a null image, which empties the preview.
        reader.setScaledSize(reader.size().scaled(box.boundedTo(reader.size()), Qt::KeepAspectRatio));
        preview->setPixmap(QPixmap::fromImage(reader.read()));
    });
}

/// Shows the address of the stored file, or the path of one that was picked. Only the latter is a value.
class FileInput final : public Input<ui::ButtonEdit> {
public:
    FileInput(const FieldDefinition& definition, SearchContext context)
        : Input(definition, new ui::ButtonEdit({}, definition.type == FieldType::ArqImg ? "file-image" : "folder",
                                               "Escolher arquivo"))
        , m_context(std::move(context))
    {
        connect(m_input, &ui::ButtonEdit::buttonClicked, this, [this] { lookUp(); });
        connect(m_input, &QLineEdit::returnPressed, this, [this] { lookUp(); });
        start();
    }

    QString text() const override { return m_input->text(); }

    FieldValue harvest() const override
    {
        FieldValue harvested = Input::harvest();
        harvested.container = m_container;
        return harvested;
    }

    void restore(const FieldValue& harvested) override
    {
        Input::restore(harvested);
        // Without this, a restored path would have to ask the database for its container again.
        m_container = harvested.container;
    }

    bool readsDatabase() const override { return true; }

    ReadAhead readAhead() override
    {
        // The same cases that checkReadable() settles without the database.
        if (value().isNull() || !m_container.isEmpty() || !namesItsContainer())
            return {};
        // query() is called here, while the form may be read; the worker only runs the search it
        // returns. The result reaches m_lido in the last step, if the field still exists.
        return [query = query(), input = QPointer(this)](db::Connection& db) -> std::function<void()> {
            auto found = std::make_shared<const search::Resultado>(query(db));
            return [input, found] {
                if (input)
                    input->m_lido = *found;
            };
        };
    }

    /// A path that was typed or dropped has no container yet.
    bool checkReadable(const QString& topic) override
    {
        // No value means that no new file was picked, as when the box is empty or shows a stored
        // address, so there is no container to find.
        if (value().isNull() || !m_container.isEmpty())
            return true;
        if (!namesItsContainer()) { // Nothing to ask the database.
            refuse(topic, noFilter);
            return false;
        }
        // The answer read ahead is taken out as it is used, so a later check cannot rely on an
        // outdated one.
        const std::optional<search::Resultado> found =
            m_lido ? std::exchange(m_lido, std::nullopt) : readNow(topic, query());
        if (!found)
            return false;
        m_container = found->linhas.scalar().toString();
        if (m_container.isEmpty())
            refuse(topic, found->falta ? found->falta->seFaltar : noFilter);
        return !m_container.isEmpty();
    }

protected:
    db::Value read() const override
    {
        // A relative name, a folder or a path that no longer exists gives null, so the field
        // counts as having no new file.
        const QFileInfo file(text().trimmed());
        return file.isAbsolute() && file.isFile() ? file.filePath() : db::Value();
    }

    void show(const db::Value& value, const QString& text) override
    {
        m_input->setText(value.isNull() ? text : value.toString());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return Input::eventFilter(watched, event);
        abreArquivo();
        // Ends the event here, so the edit box does not also select the word under the cursor.
        return true;
    }

private:
    /// A form that gives the field no query, as some hosts' definitions do, has no container to store its file in.
    bool namesItsContainer() const { return !definition().query.trimmed().isEmpty(); }

    std::function<search::Resultado(db::Connection&)> query() const
    {
        // A picture's search reads what a list shows, a file's the list's key.
        search::Contexto contexto = type() == FieldType::ArqImg ? listsAsShown(m_context(type())) : m_context(type());
        // Query text and context are captured by value, so the search can run on another thread
        // without touching the field.
        return [fonte = search::Fonte{.sql = definition().query}, contexto = std::move(contexto)](db::Connection& db) {
            return search::busca(db, fonte, contexto, "");
        };
    }

    /// One lookup of each kind of file at a time in a window: the newer one cancels the older.
    void cancelOthers()
    {
        for (Field* other : m_input->window()->findChildren<Field*>()) {
            // dynamic_cast, because FileInput has no Q_OBJECT of its own for qobject_cast to go
            // by. Pictures and other files do not cancel each other.
            if (auto* file = dynamic_cast<FileInput*>(other); file && file != this && file->type() == type())
                file->cancelLookUp();
        }
    }

    /// The box shows again what it showed before the lookup.
    void cancelLookUp()
    {
        // Without this test an idle field would have its text replaced by what it showed before
        // some earlier lookup.
        if (!m_loader.isRunning())
            return;
        m_loader.cancel();
        m_input->setText(m_beforeLookUp);
    }

    void lookUp()
    {
        if (!namesItsContainer())
            return m_input->setText(noFilter);
        cancelOthers();
        // During a running lookup the box shows the searching message, which must not be kept as
        // the text to go back to.
        if (!m_loader.isRunning())
            m_beforeLookUp = m_input->text();
        m_input->setText(searching);
        const auto failed = [this](const QString& error) {
            m_input->setText(m_beforeLookUp);
            messages::error("Aviso", error);
        };
        m_loader.start(
            query(),
            [this](const search::Resultado& found) {
                // A value that the query needs is missing from the form: the focus goes to the
                // control that lacks it, and the user is told.
                if (found.falta) {
                    m_input->clear();
                    if (auto* control = qobject_cast<QWidget*>(found.falta->controle))
                        control->setFocus();
                    messages::warn("Aviso", found.falta->seFaltar);
                } else if (found.linhas.isEmpty()) {
                    m_input->setText(noFilter);
                } else {
                    m_container = found.linhas.scalar().toString();
                    askForFile(found.linhas.first().optional(1).toString());
                }
            },
            failed);
    }

    void askForFile(const QString& filter)
    {
        // Removes the searching message. If the dialog is closed without a choice, the box stays
        // empty.
        m_input->clear();
        auto* dialog = new QFileDialog(m_input, definition().caption);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        if (type() == FieldType::ArqImg)
            addPreview(dialog);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilters(nameFilters(filter));
        connect(dialog, &QFileDialog::fileSelected, m_input, &QLineEdit::setText);
        // Returns at once, so the dialog lives on after this method and deletes itself when it
        // closes.
        dialog->open();
    }

    void abreArquivo()
    {
        const QString path = text().trimmed();
        // Text with "://" is first tried as the address of a stored file, which is downloaded.
        // Anything else has to be an existing local file, or the user is warned.
        const std::optional<storage::BlobId> blob = path.contains("://") ? files::blobNoEndereco(path) : std::nullopt;
        if (blob)
            files::DownloadArquivo(*blob, files::nomeSemExtensao(blob->name));
        else if (read().isNull())
            messages::warn("aviso", "Não é possivel abrir o arquivo, verifique o caminho e tente novamente");
        else
            abreComPrograma(path, "aviso");
    }

    SearchContext m_context;
    QString m_container;
    QString m_beforeLookUp;
    std::optional<search::Resultado> m_lido; ///< By readAhead(), for the next checkReadable().
    Loader m_loader;
};

} // namespace

Field* fileField(const FieldDefinition& definition, const SearchContext& context)
{
    return new FileInput(definition, context);
}

} // namespace quorvan::fieldform
