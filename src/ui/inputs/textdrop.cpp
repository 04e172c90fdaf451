#include "ui/inputs/textdrop.h"

#include "shared/text.h"
#include "ui/inputs/valueedit.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace quorvan::ui {

namespace {

/// The editable box that gets its drags through this object, or null. A memo gets them through its viewport.
QWidget* boxOf(QObject* watched)
{
    QObject* parent = watched->parent();
    const bool inMemo = qobject_cast<QPlainTextEdit*>(parent) || qobject_cast<QTextEdit*>(parent);
    auto* box = inMemo ? static_cast<QWidget*>(parent) : qobject_cast<QLineEdit*>(watched);
    return box && box->isEnabled() && !box->property("readOnly").toBool() ? box : nullptr;
}

template <typename Memo>
void append(Memo* memo, const QString& text)
{
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(memo->document()->isEmpty() ? text : "\n" + text);
}

void deliver(QWidget* box, const QString& text)
{
    box->setFocus();
    if (auto* valueEdit = qobject_cast<ValueEdit*>(box)) {
        valueEdit->dropText(text.simplified());
    } else if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        edit->selectAll();
        edit->insert(text.simplified()); // As if typed, so that a lookup field forgets its key.
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) {
        append(memo, text);
    } else {
        append(static_cast<QTextEdit*>(box), text);
    }
}

class TextDrop : public QObject {
public:
    using QObject::QObject;

    void watch(QObject* object)
    {
        if (!object->isWidgetType())
            return;
        object->installEventFilter(this);
        for (QObject* child : object->children())
            watch(child);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            watch(static_cast<QChildEvent*>(event)->child());
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return handleDrag(boxOf(watched), static_cast<QDropEvent*>(event));
        default:
            return false;
        }
    }

private:
    static bool handleDrag(QWidget* box, QDropEvent* event)
    {
        // Text that is moved about inside one box is that box's own business.
        if (!box || (event->source() && boxOf(event->source()) == box))
            return false;

        const QString text = RemoveEspacos(event->mimeData()->text()).trimmed();
        if (text.isEmpty() || std::ranges::any_of(event->mimeData()->urls(), &QUrl::isLocalFile)) {
            event->ignore();
            return true;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        if (event->type() == QEvent::Drop) // Later, so that a message box does not hold up the other program.
            QTimer::singleShot(0, box, [box, text] { deliver(box, text); });
        return true;
    }
};

} // namespace

void registraDropTexto(QWidget* container)
{
    (new TextDrop(container))->watch(container);
}

} // namespace quorvan::ui
