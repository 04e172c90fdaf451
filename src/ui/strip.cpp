/*
 * Builds a strip as a panel of fixed height around a row of items, without vertical margins, and
 * its buttons with white icons at 32 by 32, which fit the strip's 44 pixels.
 */
#include "ui/strip.h"

namespace quorvan::ui {

QWidget* strip(const QString& objectName, std::initializer_list<Item> items)
{
    QWidget* strip = panel(row(items), "strip");
    strip->setObjectName(objectName);
    strip->setFixedHeight(stripHeight);
    strip->layout()->setContentsMargins(margin, 0, spacing, 0);
    return strip;
}

QToolButton* stripButton(const QString& objectName, const QString& iconName, const QString& toolTip)
{
    QToolButton* button = iconButton(objectName, iconName, toolTip);
    button->setIcon(icon(iconName, Qt::white));
    button->setFixedSize(32, 32);
    setRole(button, "stripButton");
    return button;
}

} // namespace quorvan::ui
