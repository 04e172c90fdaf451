#include "ui/textwrap.h"

#include <QTextDocument>
#include <QTextOption>

namespace quorvan::ui {

namespace {

/// Longer than any word.
constexpr qsizetype longestWord = 1000;

/// Larger than a record's details: a document that long is laid out as it is scrolled to, not all at once to be
/// measured.
constexpr int longestMeasured = 50'000;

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

void fitWords(QTextDocument* document)
{
    QTextOption option = document->defaultTextOption();
    if (option.wrapMode() == QTextOption::WrapAnywhere || document->textWidth() <= 0
        || document->characterCount() > longestMeasured)
        return;
    const auto wrap = [&](QTextOption::WrapMode mode) {
        if (option.wrapMode() != mode) {
            option.setWrapMode(mode);
            document->setDefaultTextOption(option);
        }
    };
    wrap(QTextOption::WordWrap);
    if (document->idealWidth() > document->textWidth() + 0.5)
        wrap(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

} // namespace quorvan::ui
