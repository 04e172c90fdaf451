#pragma once

#include <QTextEdit>

namespace quorvan::test {

/// Clicks where the pane first shows that text, such as a link. It does not settle.
void clickText(QTextEdit* pane, const QString& text);

} // namespace quorvan::test
