#include "ui/focusring.h"

#include "ui/theme.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace quorvan::ui {

namespace {

constexpr int ringWidth = 2;

/// Where the ring goes: round the whole control, but round the lines of a text that has more room than it fills.
QRect ringRect(const QWidget* control)
{
    const auto* label = qobject_cast<const QLabel*>(control);
    if (!label || label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return control->rect();
    constexpr int padding = 4;
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect lines = label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
    return lines.adjusted(-padding - ringWidth, -padding, padding + ringWidth, padding).intersected(control->rect());
}

/// Lies over the focused control, as its last child, and lets the pointer through.
class Ring final : public QWidget {
public:
    Ring()
    {
        setObjectName("FocusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    void follow(QWidget* control)
    {
        if (parentWidget() != control) {
            if (parentWidget())
                parentWidget()->removeEventFilter(this);
            setParent(control);
            control->installEventFilter(this);
        }
        setGeometry(ringRect(control));
        raise();
        show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget()) {
            // A text may change while it has the focus, and it is painted again when it does.
            if (event->type() == QEvent::Resize || event->type() == QEvent::Paint) {
                if (const QRect around = ringRect(parentWidget()); around != geometry())
                    setGeometry(around);
            } else if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
                raise(); // A part that the control makes later would stand above the ring.
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color::accent, ringWidth));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = ringWidth / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 3, 3);
    }
};

/// Watches every focus change and click of the application.
class Watch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            focused(watched, static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusOut:
            if (m_ring && watched == m_ring->parentWidget())
                m_ring->hide();
            break;
        case QEvent::KeyRelease: {
            // Tab in a window of one control keeps the focus where it was, and sends it no FocusIn.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                m_keys = true;
                showOn(QApplication::focusWidget());
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_keys = false;
            if (m_ring)
                m_ring->hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void focused(QObject* watched, Qt::FocusReason reason)
    {
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            m_keys = true;
        else if (reason == Qt::MouseFocusReason)
            m_keys = false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (control && control == QApplication::focusWidget())
            showOn(control);
    }

    void showOn(QWidget* control)
    {
        if (!control || !m_keys || control->isWindow() || control->window()->windowType() == Qt::Popup)
            return;
        if (!m_ring)
            m_ring = new Ring;
        m_ring->follow(control);
    }

    QPointer<Ring> m_ring; ///< Goes with the control that it lies over.
    bool m_keys = false;
};

} // namespace

void showFocusRingAfterKeys()
{
    qApp->installEventFilter(new Watch(qApp));
}

} // namespace quorvan::ui
