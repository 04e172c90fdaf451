#include "ui/textwrap.h"

#include <QTextDocument>
#include <QTextOption>

namespace quorvan::ui {

namespace {

/// Longer than any word.
constexpr qsizetype longestWord = 1000;

bool hasUnbrokenRun(const QString& text)
{
    qsizetype run = 0;
    for (const QChar character : text) {
        run = character.isSpace() ? 0 : run + 1;
        if (run > longestWord)
            return true;
    }
    return false;
}

} // namespace

void wrapUnbrokenRunsAnywhere(QTextDocument* document)
{
    // The document tells of a change before its layout hears of it.
    QObject::connect(document, &QTextDocument::contentsChange, document, [document] {
        QTextOption option = document->defaultTextOption();
        const QTextOption::WrapMode mode = hasUnbrokenRun(document->toPlainText())
                                             ? QTextOption::WrapAnywhere
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere;
        if (option.wrapMode() != mode) {
            option.setWrapMode(mode);
            document->setDefaultTextOption(option);
        }
    });
}

} // namespace quorvan::ui
