#include "attachments/droptarget.h"

#include "attachments/dragout.h"
#include "attachments/intake.h"
#include "ui/widgets.h"

#include <QDropEvent>
#include <QPainter>

namespace quorvan::attachments {

DropTarget::DropTarget(QWidget* parent, Options options)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName("PnlTarget");
    QLabel* text = ui::label("Label1", "Solte o arquivo aqui para inclui-lo.", "title");
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    setLayout(ui::column({text}, 0, ui::margin));
    hide();

    if (!m_options.area)
        m_options.area = parent;
    m_options.area->setAcceptDrops(true);
    m_options.area->installEventFilter(this);
}

bool DropTarget::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto& enter = static_cast<QDropEvent&>(*event);
        if (!parentWidget()->isVisible() || !isForeign(enter))
            return false;
        setGeometry(parentWidget()->rect());
        raise();
        show();
        enter.setDropAction(Qt::CopyAction);
        enter.accept(); // Or no move would follow.
        return true;
    }
    case QEvent::DragMove:
        acceptIfOver(static_cast<QDropEvent&>(*event));
        return isVisible();
    case QEvent::DragLeave:
        hide();
        return false;
    case QEvent::Drop:
        if (!isVisible())
            return false;
        drop(static_cast<QDropEvent&>(*event));
        return true;
    default:
        return false;
    }
}

/// Neither the area's own files nor a text that is moved inside the program.
bool DropTarget::isForeign(const QDropEvent& event) const
{
    const auto* source = qobject_cast<const QWidget*>(event.source());
    return !source || (qobject_cast<const DraggedFiles*>(event.mimeData()) && !area()->isAncestorOf(source));
}

bool DropTarget::acceptIfOver(QDropEvent& event) const
{
    const bool over = isVisible() && rect().contains(mapFrom(area(), event.position().toPoint()));
    event.setDropAction(over ? Qt::CopyAction : Qt::IgnoreAction);
    event.setAccepted(over);
    return over;
}

void DropTarget::drop(QDropEvent& event)
{
    const bool over = acceptIfOver(event);
    hide();

    // A message box, or a download for another panel's drag, handles events: the drag or this window can end there.
    const QPointer<const QMimeData> data = event.mimeData();
    const QPointer self(this);
    if (!over || (m_options.mayDrop && !m_options.mayDrop()) || !data)
        return;
    const QStringList arquivos = aceitaSoltos(*data, m_options.copy);
    if (self && !arquivos.isEmpty())
        m_options.dropped(arquivos);
}

void DropTarget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::color::blue, 1.5, Qt::DashLine));
    painter.setBrush(ui::color::hover);
    painter.drawRoundedRect(rect().adjusted(ui::spacing, 4, -ui::spacing, -4), 6, 6);
}

} // namespace quorvan::attachments
