#pragma once

#include <QWidget>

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

    /// For a single row of controls: the arrows fill its two ends, in that look, instead of floating over it.
    void dock(const char* role, QColor tint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* createArrow(const QString& objectName, const QString& iconName, int direction);
    void joinScrollBar(QToolButton* arrow, Qt::Alignment end);
    void arrange();

    QAbstractScrollArea* m_area;
    QScrollBar* m_bar;
    QToolButton* m_back;
    QToolButton* m_forward;
    bool m_docked = false;
};

} // namespace quorvan::ui
