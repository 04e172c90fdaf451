/*
 * Builds a calendar with a button for today in a popup window, places it by the box and returns
 * while it is open. A choice closes the popup and then calls back with the day; closing it
 * otherwise calls nothing.
 */
#include "ui/inputs/calendarpopup.h"

#include "ui/widgets.h"

#include <QCalendarWidget>
#include <QScreen>
#include <QTextCharFormat>

namespace quorvan::ui {

namespace {

QTextCharFormat inColor(QColor foreground, QFont::Weight weight = QFont::Normal)
{
    QTextCharFormat format;
    format.setForeground(foreground);
    format.setFontWeight(weight);
    return format;
}

QCalendarWidget* createCalendar(QDate date)
{
    auto* calendar = named<QCalendarWidget>("Calendario");
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar->setHeaderTextFormat(inColor(color::muted));
    calendar->setWeekdayTextFormat(Qt::Saturday, inColor(color::muted));
    calendar->setWeekdayTextFormat(Qt::Sunday, inColor(color::muted));
    calendar->setDateTextFormat(QDate::currentDate(), inColor(color::accent, QFont::Bold));
    calendar->setSelectedDate(date);
    calendar->setMinimumSize(250, 220);
    // These are the names that Qt gives the calendar's own arrow buttons. If one is not found, its
    // icon is left as it is.
    for (const auto& [name, picture] :
         {std::pair("qt_calendar_prevmonth", "chevron-left"), std::pair("qt_calendar_nextmonth", "chevron-right")}) {
        if (auto* button = calendar->findChild<QToolButton*>(name))
            button->setIcon(icon(picture, color::blue));
    }
    return calendar;
}

/// Under the box, or above it where the screen ends.
QPoint position(const QWidget* box, QSize size)
{
    const QRect screen = box->screen()->availableGeometry();
    const QPoint corner = box->mapToGlobal(QPoint());
    const int below = corner.y() + box->height() + 2;
    // On a screen whose bottom is 1079, a box at 1000 of height 30 gives 1032 below. A popup 260
    // high would not fit, so it goes to 738. Sideways it is pushed back from the right edge, but
    // the left edge wins if it is too wide.
    return {std::max(screen.left(), std::min(corner.x(), screen.right() - size.width())),
            below + size.height() <= screen.bottom() ? below : corner.y() - size.height() - 2};
}

} // namespace

void showCalendarPopup(QWidget* box, QDate date, std::function<void(QDate)> picked)
{
    QCalendarWidget* calendar = createCalendar(date);
    QPushButton* today = button("BtnHoje", "Hoje", "link");
    auto* popup = named<QWidget>("PopupCalendario", box, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setLayout(column({calendar, today}, 2, 6));
    setRole(popup, "popup");

    const auto pick = [popup, picked = std::move(picked)](QDate day) {
        // One choice can send both clicked and activated. The first closes the popup, so the
        // second finds it hidden and the day is reported once. The popup is deleted later, not
        // within close(), so the callback is still there to be called.
        if (popup->isVisible() && popup->close())
            picked(day);
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, popup, pick);
    QObject::connect(calendar, &QCalendarWidget::activated, popup, pick);
    QObject::connect(today, &QPushButton::clicked, popup, [pick] { pick(QDate::currentDate()); });

    // The size must be settled before the position is worked out from it.
    popup->adjustSize();
    popup->move(position(box, popup->size()));
    popup->show();
    // Lets the arrow keys work in the calendar at once.
    calendar->setFocus();
}

} // namespace quorvan::ui
