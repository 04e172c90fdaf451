/*
 * Lets files be dragged out of an item view as a list of local file URLs. An event filter on the
 * viewport arms on a left press in one column and, once the pointer has gone far enough, starts a
 * drag with the files that the callback names at that moment. The drag's data downloads stored
 * files on the first request and keeps the answer for later ones.
 */
#include "attachments/dragout.h"

#include "files/downloads.h"
#include "files/fileicon.h"

#include <QAbstractItemView>
#include <QDrag>
#include <QMouseEvent>

namespace quorvan::attachments {

namespace {

constexpr char uriList[] = "text/uri-list";
constexpr int dragDistance = 20;
constexpr QSize pictureSize(32, 32);

// Keeps the order of the files: with the first and third of three stored, two are downloaded, and
// takeFirst hands them to places one and three. This relies on the downloads coming back in the
// order asked. A differing count empties the whole answer.
QVariantList fetch(const QList<Anexo>& anexos)
{
    QList<files::ArquivoGuardado> guardados;
    for (const Anexo& anexo : anexos) {
        if (anexo.isGuardado())
            guardados << anexo.guardado();
    }
    QStringList baixados = guardados.isEmpty() ? QStringList() : files::DownloadArquivoDRAGDROP(guardados);
    if (baixados.size() != guardados.size())
        return {};

    QVariantList urls;
    for (const Anexo& anexo : anexos)
        urls << QUrl::fromLocalFile(anexo.isGuardado() ? baixados.takeFirst() : anexo.caminho);
    return urls;
}

class DragStarter : public QObject {
public:
    DragStarter(QAbstractItemView* view, int column, std::function<QList<Anexo>()> selected)
        : QObject(view)
        , m_view(view)
        , m_column(column)
        , m_selected(std::move(selected))
    {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            press(static_cast<QMouseEvent&>(*event));
        else if (event->type() == QEvent::MouseButtonRelease)
            m_pressed.reset();
        else if (event->type() == QEvent::MouseMove && m_pressed)
            return move(static_cast<QMouseEvent&>(*event));
        // Presses and releases go on to the view, so selecting by click still works.
        return false;
    }

private:
    void press(const QMouseEvent& event)
    {
        // A press beside the rows has column -1 and disarms.
        const bool arms = event.button() == Qt::LeftButton && m_view->indexAt(event.pos()).column() == m_column;
        m_pressed = arms ? std::optional(event.pos()) : std::nullopt;
    }

    /// Answers whether the move is kept from the view, which would sweep a selection with it.
    bool move(const QMouseEvent& event)
    {
        if (!(event.buttons() & Qt::LeftButton))
            return false;
        const QPoint moved = event.pos() - *m_pressed;
        // The larger of the two distances counts: 20 across and 5 down still waits, 21 across
        // starts the drag.
        if (std::max(qAbs(moved.x()), qAbs(moved.y())) <= dragDistance)
            return true;

        // Disarmed before exec, which runs until the drag ends and may swallow the release; a
        // press left armed would start another drag.
        m_pressed.reset();
        if (const QList<Anexo> anexos = m_selected(); !anexos.isEmpty()) {
            auto* drag = new QDrag(m_view);
            drag->setMimeData(new DraggedFiles(anexos));
            drag->setPixmap(files::fileIcon(anexos.first().caminho).pixmap(pictureSize));
            drag->exec(Qt::CopyAction);
        }
        return true;
    }

    QAbstractItemView* m_view;
    int m_column;
    std::function<QList<Anexo>()> m_selected;
    std::optional<QPoint> m_pressed;
};

} // namespace

DraggedFiles::DraggedFiles(QList<Anexo> anexos)
    : m_anexos(std::move(anexos))
{
}

QStringList DraggedFiles::formats() const
{
    return {uriList};
}

QVariant DraggedFiles::retrieveData(const QString& mimeType, QMetaType) const
{
    if (mimeType != uriList)
        return {};
    // No value means that nobody has asked yet. An empty list means that the fetch is running or
    // has failed, and gives the target no data; a failed fetch is not repeated within the same
    // drag.
    if (!m_urls) {
        // Events are handled during the download: the target can ask again, and the drag can end.
        m_urls.emplace();
        const QPointer self(this);
        // Works on a copy of the list, which outlives this object if the drag ends during the
        // download.
        const QVariantList urls = fetch(QList(m_anexos));
        if (!self)
            return {};
        m_urls = urls;
    }
    return m_urls->isEmpty() ? QVariant() : *m_urls;
}

void enableDragOut(QAbstractItemView* view, int column, std::function<QList<Anexo>()> selected)
{
    // The view owns the starter as its parent, so nobody else has to keep it.
    new DragStarter(view, column, std::move(selected));
}

} // namespace quorvan::attachments
