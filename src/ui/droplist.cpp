/*
 * Drops a popup list down by a field and reports how the user closed it. offer() fills, places and
 * shows the list, which then takes the keys and clicks until take(), leave() or Escape ends it.
 * Each of these hides the list before it reports the closing. FieldDropList puts off making the
 * list until the first offer and passes the calls on.
 */
#include "ui/droplist.h"

#include "ui/theme.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>

namespace quorvan::ui {

namespace {

constexpr int visibleRows = 10;

} // namespace

DropList::DropList(QWidget* field)
    : QListView(field)
{
    setObjectName("CmbBusca");
    setWindowFlags(Qt::Popup);
    setRole(this, "dropDown");
    setModel(&m_texts);
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListView::clicked, this, &DropList::take);
}

void DropList::offer(const QStringList& texts)
{
    m_texts.setStringList(texts);

    place();
    show();
    setFocus();
    // New texts reset the model and the current row with it, so the first row is made current at
    // each offer.
    setCurrentIndex(m_texts.index(0));
}

void DropList::place()
{
    // The row height and frame width measured below depend on the style, which a list not yet
    // shown may still lack.
    ensurePolished();
    const QWidget* field = parentWidget();
    // With rows of 20 and a frame of 1, 3 texts give 62 and 25 texts give 202, the rest being
    // scrolled to.
    const int height = std::min(m_texts.rowCount(), visibleRows) * sizeHintForRow(0) + 2 * frameWidth();
    QRect area(field->mapToGlobal(QPoint(0, field->height())), QSize(field->width(), height));
    // No room below: the list ends where the field begins. For a field from 700 to 730 and a list
    // of 202, the top goes from 730 to 498.
    if (area.bottom() > field->screen()->availableGeometry().bottom())
        area.translate(0, -height - field->height());
    setGeometry(area);
}

void DropList::leave()
{
    if (isHidden())
        return;
    hide();
    emit left();
}

void DropList::take()
{
    // A hidden list has already reported its closing. With no current row, the number reported is
    // -1.
    if (isHidden())
        return;
    hide();
    emit chosen(currentIndex().row());
}

void DropList::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // These keys and Escape carry text of their own, so they must be tested before the branch for
    // typing.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
        take();
    } else if (key == Qt::Key_Escape) {
        hide();
        emit escaped();
    } else if (key == Qt::Key_Up && currentIndex().row() == 0) {
        emit leftUpwards();
        leave();
    } else if (!event->text().isEmpty() || key == Qt::Key_Backspace) {
        // left() goes out first, then the field gets the key that was typed into the list.
        leave();
        QCoreApplication::sendEvent(parentWidget(), event);
    } else {
        QListView::keyPressEvent(event);
    }
}

bool DropList::event(QEvent* event)
{
    // A scroll area drops the clicks that miss its viewport; a popup must close on those outside it.
    if (event->type() == QEvent::MouseButtonPress && !rect().contains(static_cast<QMouseEvent*>(event)->pos())) {
        take();
        return true;
    }
    // QWidget::event() would use Tab to move the focus before keyPressEvent() saw it.
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QListView::event(event);
}

void DropList::closeEvent(QCloseEvent*)
{
    take();
}

void DropList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    if (current.isValid())
        emit highlighted(current.data().toString());
}

FieldDropList::FieldDropList(QWidget* field, std::function<void(DropList* list)> wire)
    : m_field(field)
    , m_wire(std::move(wire))
{
}

void FieldDropList::offer(const QStringList& texts)
{
    if (!m_list) {
        m_list = new DropList(m_field);
        m_wire(m_list);
    }
    m_list->offer(texts);
}

void FieldDropList::hide()
{
    // Closes without any signal, whereas leave() emits left().
    if (m_list)
        m_list->hide();
}

void FieldDropList::leave()
{
    if (m_list)
        m_list->leave();
}

} // namespace quorvan::ui
