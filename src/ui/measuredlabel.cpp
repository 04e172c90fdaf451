#include "ui/measuredlabel.h"

#include <QHash>

namespace quorvan::ui {

namespace {

/// A text laid out in a font, with a label's flags, in a room of that width. Equal fonts measure alike only on screens
/// of equal resolution.
struct Lines {
    QFont font;
    int dpi = 0;
    int flags = 0;
    QString text;
    int width = 0;
    bool operator==(const Lines&) const = default;
};

size_t qHash(const Lines& lines, size_t seed = 0)
{
    return qHashMulti(seed, lines.font, lines.dpi, lines.flags, lines.text, lines.width);
}

} // namespace

MeasuredLabel::MeasuredLabel(QWidget* parent)
    : QLabel(parent)
{
}

QSize MeasuredLabel::sizeHint() const
{
    ensurePolished();
    if (!isMeasured())
        return QLabel::sizeHint();
    measure();
    return m_size;
}

QSize MeasuredLabel::minimumSizeHint() const
{
    ensurePolished();
    if (!isMeasured())
        return QLabel::minimumSizeHint();
    measure();
    return m_minimum;
}

int MeasuredLabel::heightForWidth(int width) const
{
    return isMeasured() ? sizeFor(width).height() : QLabel::heightForWidth(width);
}

QSize MeasuredLabel::linesOf(const QString& text, int width) const
{
    const int flags = this->flags();
    // Lines that do not wrap are as wide whatever the room.
    const Lines lines{font(), logicalDpiY(), flags, text, wordWrap() ? width : 2000};
    static QHash<Lines, QSize> known; // Labels live on the main thread.
    if (const auto found = known.constFind(lines); found != known.cend())
        return *found;
    if (known.size() >= 1024)
        known.clear();
    return *known.insert(lines, fontMetrics().boundingRect(0, 0, lines.width, 2000, flags, text).size());
}

bool MeasuredLabel::isMeasured() const
{
    // A text, once set, has taken the place of any picture or movie. Qt's label measures an empty one as no text.
    return textFormat() == Qt::PlainText && !text().isEmpty() && !buddy() && margin() == 0 && indent() <= 0
        && frameWidth() == 0 && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
}

int MeasuredLabel::flags() const
{
    // Centring is left out, as Qt leaves it out: it changes no size. Tabs are expanded, as Qt's label does.
    return (int(alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs
         | (wordWrap() ? Qt::TextWordWrap : 0);
}

MeasuredLabel::Look MeasuredLabel::look() const
{
    return {text(), font(), logicalDpiY(), flags(), contentsMargins(), minimumSize(), maximumWidth()};
}

void MeasuredLabel::measure() const
{
    Look look = this->look();
    if (m_size.isValid() && look == m_measured)
        return;
    m_size = sizeFor(-1);
    // As wide as its longest word where it wraps, and one line high.
    m_minimum = {sizeFor(0).width(), std::min(sizeFor(QWIDGETSIZE_MAX).height(), m_size.height())};
    m_measured = std::move(look);
}

QSize MeasuredLabel::sizeFor(int width) const
{
    // A minimum width stands in for a narrower width, and for the preferred one.
    if (minimumWidth() > 0)
        width = std::max(width, minimumWidth());
    // Wrapped, it prefers at most 80 characters, and narrower while that leaves few lines.
    const bool preferred = width < 0 && wordWrap();
    if (preferred)
        width = std::min(fontMetrics().averageCharWidth() * 80, maximumWidth());
    const QMargins around = contentsMargins();
    const QSize extra(around.left() + around.right(), around.top() + around.bottom());
    width -= extra.width();
    const int line = fontMetrics().lineSpacing();
    QSize lined = linesOf(text(), width);
    if (preferred && lined.height() < 4 * line && lined.width() > width / 2)
        lined = linesOf(text(), width / 2);
    if (preferred && lined.height() < 2 * line && lined.width() > width / 4)
        lined = linesOf(text(), width / 4);
    return (lined + extra).expandedTo(minimumSize());
}

} // namespace quorvan::ui
