#pragma once

#include <QWidget>

#include <functional>

class QAbstractScrollArea;
class QScrollBar;
class QToolButton;

namespace quorvan::ui {

/// Wraps a scroll area and shows an arrow at each end beyond which there is more. An arrow scrolls while it is held.
/// PnlUp and PnlDown end the scroll bar, where they cover no text, and give way where it is too short to hold them;
/// PnlLeft and PnlRight lie over the ends of a row.
/// The area should scroll by pixels.
class ScrollArrows : public QWidget {
    Q_OBJECT

public:
    /// Given its parent, it is styled where it stays. The area moves into it, so it should not be styled yet.
    explicit ScrollArrows(QAbstractScrollArea* area, Qt::Orientation orientation = Qt::Vertical,
                          QWidget* parent = nullptr);

    /// For an area made inside it, which hold() then takes where it is: `new View(arrows)` is styled once, whereas an
    /// area moved in is styled again. The arrows are made the first time there is more to see, or by makeArrows().
    explicit ScrollArrows(Qt::Orientation orientation, QWidget* parent);
    void hold(QAbstractScrollArea* area);
    void makeArrows();

    /// For a single row of controls: the arrows fill its two ends, in that look, instead of floating over it.
    void dock(const char* role, QColor tint);

    /// How wide a docked arrow is, over the end of its row.
    static constexpr int dockedWidth = 24;

    /// For a row of whole controls: a press of an arrow, and each repetition while it is held, goes one step that
    /// way, as the row decides, instead of a few pixels.
    void stepBy(std::function<void(int direction)> step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* createArrow(const QString& objectName, const QString& iconName, int direction);
    void joinScrollBar(QToolButton* arrow, Qt::Alignment end);
    void arrange();

    Qt::Orientation m_orientation;
    QAbstractScrollArea* m_area = nullptr;
    QScrollBar* m_bar = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    const char* m_dockedRole = nullptr; ///< With the tint below, for a row whose ends the arrows fill.
    QColor m_dockedTint;
    std::function<void(int direction)> m_step;
};

} // namespace quorvan::ui
