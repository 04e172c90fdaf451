#pragma once

#include <QToolButton>

namespace quorvan::ui {

/// A small rounded toggle, such as one of the filters above a list. Listen to toggled() or clicked().
QToolButton* chip(const QString& objectName, const QString& text, bool checked = false);

} // namespace quorvan::ui
