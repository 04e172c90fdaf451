#include "ui/textwrap.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextOption>
#include <QTextTable>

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

/// Where a table keeps the widths that its markup gave its columns, which fitWords() may have set aside.
constexpr int givenWidths = QTextFormat::UserProperty + 1;

/// Gives every table of the document the widths of its markup, or lets its columns take the room that their words
/// need.
void setColumnWidthsGiven(QTextDocument* document, bool given)
{
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        if (!format.hasProperty(givenWidths))
            format.setProperty(givenWidths, QVariant::fromValue(format.columnWidthConstraints()));
        const auto ownWidths = format.property(givenWidths).value<QList<QTextLength>>();
        const QList<QTextLength> widths = given ? ownWidths : QList<QTextLength>();
        if (format.columnWidthConstraints() != widths || !table->format().hasProperty(givenWidths)) {
            format.setColumnWidthConstraints(widths);
            table->setFormat(format);
        }
    }
}

} // namespace

void wrapUnbrokenRunsAnywhere(QTextDocument* document)
{
    // The document tells of a change before its layout hears of it.
    QObject::connect(document, &QTextDocument::contentsChange, document, [document] {
        QTextOption option = document->defaultTextOption();
        const bool run = hasUnbrokenRun(document->toPlainText());
        // Without a run, the mode stays as it is, which fitWords() may have chosen.
        if (run == (option.wrapMode() == QTextOption::WrapAnywhere))
            return;
        option.setWrapMode(run ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
        document->setDefaultTextOption(option);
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
    const auto overflows = [document] { return document->idealWidth() > document->textWidth() + 0.5; };
    wrap(QTextOption::WordWrap);
    setColumnWidthsGiven(document, true);
    if (!overflows())
        return;
    // A table's own widths, such as a column of labels 180 pixels wide, give way to what the words need.
    setColumnWidthsGiven(document, false);
    if (overflows())
        wrap(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

} // namespace quorvan::ui
