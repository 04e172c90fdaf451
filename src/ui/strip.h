#pragma once

#include "ui/widgets.h"

/// The blue strips of the modules, which stand side by side and must look like one.
namespace quorvan::ui {

inline constexpr int stripHeight = 44;

QWidget* strip(const QString& objectName, std::initializer_list<Item> items);
QToolButton* stripButton(const QString& objectName, const QString& iconName, const QString& toolTip);

} // namespace quorvan::ui
