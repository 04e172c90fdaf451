#include "attachments/droptarget.h"

#include "attachments/dragout.h"
#include "attachments/intake.h"

#include <QDropEvent>
#include <QPointer>

namespace quorvan::attachments {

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

void DropTarget::take(const QMimeData& dropped)
{
    // A message box, or a download for another panel's drag, handles events: the drag or this window can end there.
    const QPointer<const QMimeData> data = &dropped;
    const QPointer self(this);
    if ((m_options.mayDrop && !m_options.mayDrop()) || !data)
        return;
    const QStringList arquivos = aceitaSoltos(*data, m_options.copy);
    if (self && !arquivos.isEmpty())
        m_options.dropped(arquivos);
}

} // namespace quorvan::attachments
