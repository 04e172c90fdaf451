/*
 * Makes a checkable button whose look comes from its role.
 */
#include "ui/inputs/chip.h"

#include "ui/widgets.h"

namespace quorvan::ui {

QToolButton* chip(const QString& objectName, const QString& text, bool checked)
{
    auto* chip = named<QToolButton>(objectName);
    setRole(chip, "chip");
    // Qt takes a single & for a shortcut mark, so "P&D" is set as "P&&D".
    chip->setText(QString(text).replace(u'&', "&&"));
    chip->setCheckable(true);
    chip->setChecked(checked);
    chip->setCursor(Qt::PointingHandCursor);
    return chip;
}

} // namespace quorvan::ui
