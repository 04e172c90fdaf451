#pragma once

#include <QLabel>

namespace quorvan::ui {

/// A label of plain text, on one line or wrapped, that gives the sizes Qt's label gives for it from one measure of its
/// lines, kept for every such label by font, resolution, text, alignment and width. Qt's label lays its text out anew
/// for each size it is asked: three times for its size and minimum, and once more for every width a layout tries, as
/// often as the layouts around it ask again. A label of anything else (rich text, a picture, no text, a buddy, a
/// frame, an indent, a margin, selectable text) answers as Qt's does.
///
/// One that takes the focus, as a state pane's cut text does, is measured alike, so that nothing around it moves: Qt's
/// label would then lay its text out in a whole document each time, and prefer another width for wrapped text.
class MeasuredLabel : public QLabel {
public:
    explicit MeasuredLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    /// The size of the lines of that text in that room's width, laid out as this label lays out its own text.
    QSize linesOf(const QString& text, int width) const;

private:
    /// What its sizes follow from.
    struct Look {
        QString text;
        QFont font;
        int dpi = 0;
        int flags = 0;
        QMargins margins;
        QSize minimum;
        int widest = 0;
        bool operator==(const Look&) const = default;
    };

    bool isMeasured() const;
    int flags() const;
    Look look() const;
    /// As Qt's label sizes itself for a width, or for the width it prefers (-1).
    QSize sizeFor(int width) const;
    /// Its size and minimum, as last answered for that look: the layouts ask again and again.
    void measure() const;

    mutable Look m_measured;
    mutable QSize m_size;
    mutable QSize m_minimum;
};

} // namespace quorvan::ui
