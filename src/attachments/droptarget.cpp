#include "attachments/droptarget.h"

#include "attachments/dragout.h"
#include "attachments/intake.h"
#include "shared/messages.h"

#include <QDropEvent>
#include <QPointer>

namespace quorvan::attachments {

namespace {

/// What the drop holds, which lasts only as long as the drop. Reading another panel's drag fetches its files, and
/// events are handled meanwhile: the drag can end there, and then nothing is taken.
std::shared_ptr<const QMimeData> copiaDe(const QMimeData& dropped)
{
    const QPointer<const QMimeData> data = &dropped;
    auto copia = std::make_shared<QMimeData>();
    for (const QString& formato : dropped.formats()) {
        const QByteArray bytes = dropped.data(formato);
        if (!data)
            return nullptr;
        copia->setData(formato, bytes);
    }
    return copia;
}

} // namespace

DropTarget::DropTarget(QWidget* parent, Options options)
    : DropOverlay(parent, options.area ? options.area : parent, [this](const QMimeData& data) { take(data); })
    , m_options(std::move(options))
{
}

/// Neither the area's own files nor a text that is moved inside the program.
bool DropTarget::isForeign(const QDropEvent& event) const
{
    const auto* source = qobject_cast<const QWidget*>(event.source());
    return !source || (qobject_cast<const DraggedFiles*>(event.mimeData()) && !area()->isAncestorOf(source));
}

void DropTarget::cancel()
{
    if (m_extensoes.isRunning())
        area()->unsetCursor();
    m_extensoes.cancel();
}

void DropTarget::take(const QMimeData& dropped)
{
    // One drop at a time: the next is taken once this one's files are in.
    if (m_extensoes.isRunning())
        return;
    const QPointer self(this);
    std::shared_ptr<const QMimeData> data = copiaDe(dropped);
    if (!self || !data)
        return;
    if (!m_options.mayDrop)
        return read(std::move(data));
    m_options.mayDrop([self, data = std::move(data)] {
        if (self)
            self->read(data);
    });
}

/// The extension limits are read on a worker; the files are checked and taken once they have come.
void DropTarget::read(std::shared_ptr<const QMimeData> data)
{
    area()->setCursor(Qt::BusyCursor);
    m_extensoes.start([](db::Connection& db) { return listaExtensoes(db); },
                      [this, data = std::move(data)](const QList<Extensao>& extensoes) {
                          area()->unsetCursor();
                          const QPointer self(this);
                          const QStringList arquivos = aceitaSoltos(
                              *data, {m_options.copy, m_options.recusaDeTexto, m_options.formatoInforma}, extensoes);
                          if (self && !arquivos.isEmpty())
                              m_options.dropped(arquivos);
                      },
                      [this](const QString& error) {
                          area()->unsetCursor();
                          messages::error("Arquivo", error);
                      });
}

} // namespace quorvan::attachments
