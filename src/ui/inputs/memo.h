#pragma once

#include <QPlainTextEdit>

namespace quorvan::ui {

/// A box for several lines in a form: Tab leaves it, and it takes the height that its layout gives it.
QPlainTextEdit* memo(const QString& objectName, int minimumHeight = 54);

/// The memo under its caption, beside the button that removes its line breaks and surplus blanks.
QWidget* captionedWithTidy(const QString& caption, QPlainTextEdit* memo);

} // namespace quorvan::ui
