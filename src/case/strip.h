#pragma once

#include "ui/widgets.h"

/// The blue strips of the case window, which stand side by side and must look like one.
namespace quorvan::cases {

inline constexpr int stripHeight = 44;

QWidget* strip(const QString& objectName, std::initializer_list<ui::Item> items);
QToolButton* stripButton(const QString& objectName, const QString& iconName, const QString& toolTip);

} // namespace quorvan::cases
