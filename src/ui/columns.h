#pragma once

#include <QSplitter>

namespace quorvan::ui {

/// Columns side by side where each has its least width, and stacked top to bottom where they have not, as on a small
/// screen: they never ask for the width of them all, so the window has no sideways scroll to hide its commands behind.
/// The columns are added as to a splitter; side by side, the first is given that width.
class Columns final : public QSplitter {
public:
    /// What stands between two columns.
    enum class Divider {
        Dragged, ///< A line that the user drags to share the width out.
        Gap,     ///< Room alone, as between the panels of a dialog.
    };

    Columns(int firstWidth, Divider divider, int width, QWidget* parent);

    QSize minimumSizeHint() const override;

protected:
    void childEvent(QChildEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The width of the widest column alone.
    int widest() const;
    int sideBySide() const;

    int m_firstWidth;
    Divider m_divider;
};

} // namespace quorvan::ui
