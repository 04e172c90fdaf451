#pragma once

#include <QScrollArea>

class QHBoxLayout;

namespace quorvan::ui {
class WholeControls;
}

namespace quorvan::cases {

/// Controls in one row that scrolls sideways, also by the ordinary wheel. ui::ScrollArrows stands in for its bar, and
/// step() is what its arrows do. Each control shows whole or not at all.
class ScrollRow : public QScrollArea {
    Q_OBJECT

public:
    ScrollRow(const QString& objectName, const char* role, int gap);

    void add(QWidget* control);
    void clear();

    /// Scrolls until the control stands whole, clear of the arrows.
    void reveal(QWidget* control);

    /// The next control beyond that end comes in whole.
    void step(int direction);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QHBoxLayout* m_row;
    ui::WholeControls* m_whole;
};

} // namespace quorvan::cases
