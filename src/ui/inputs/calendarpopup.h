#pragma once

#include <QDate>

#include <functional>

class QWidget;

namespace quorvan::ui {

/// Opens a calendar under the box, on that date. It closes on a choice, on Esc and on a click elsewhere.
void showCalendarPopup(QWidget* box, QDate date, std::function<void(QDate)> picked);

} // namespace quorvan::ui
