/*
 * Builds the strips and their white-icon buttons with fixed sizes, so that strips placed side by
 * side keep one height.
 */
#include "case/strip.h"

namespace quorvan::cases {

QWidget* strip(const QString& objectName, std::initializer_list<ui::Item> items)
{
    QWidget* strip = ui::panel(ui::row(items), "strip");
    strip->setObjectName(objectName);
    strip->setFixedHeight(stripHeight);
    strip->layout()->setContentsMargins(ui::margin, 0, ui::spacing, 0);
    return strip;
}

QToolButton* stripButton(const QString& objectName, const QString& iconName, const QString& toolTip)
{
    QToolButton* button = ui::iconButton(objectName, iconName, toolTip);
    // Takes the place of the icon that iconButton() was given, now drawn in white for the strip.
    button->setIcon(ui::icon(iconName, Qt::white));
    button->setFixedSize(32, 32);
    ui::setRole(button, "stripButton");
    return button;
}

} // namespace quorvan::cases
