#pragma once

#include <functional>

class QWidget;

namespace quorvan::ui {

/// Makes a label or picture answer a double click, and says so with the pointer's shape.
void onDoubleClick(QWidget* widget, std::function<void()> action);

/// The same, and Tab reaches the widget, where Enter or Space does what the double click does.
void onDoubleClickOrKey(QWidget* widget, std::function<void()> action);

} // namespace quorvan::ui
