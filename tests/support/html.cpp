/*
 * Finds a text in a pane and clicks on it.
 */
#include "support/html.h"

#include "support/gui.h"

#include <QTest>

namespace quorvan::test {

void clickText(QTextEdit* pane, const QString& text)
{
    QTextCursor cursor = pane->document()->find(text);
    if (cursor.isNull())
        abortTest(pane->objectName() + " does not show " + text);
    // Two characters into the match: one starting at 10 is clicked at 12.
    cursor.setPosition(cursor.selectionStart() + 2);
    pane->setTextCursor(cursor); // Scrolls to it.
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pane->cursorRect(cursor).center());
}

} // namespace quorvan::test
