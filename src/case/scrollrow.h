#pragma once

#include <QScrollArea>

class QHBoxLayout;

namespace quorvan::cases {

/// Controls in one row that scrolls sideways, also by the ordinary wheel. ui::ScrollArrows stands in for its bar.
class ScrollRow : public QScrollArea {
    Q_OBJECT

public:
    ScrollRow(const QString& objectName, const char* role, int gap);

    void add(QWidget* control);
    void clear();

    /// Scrolls until the control is clear of the arrows.
    void reveal(QWidget* control);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QHBoxLayout* m_row;
};

} // namespace quorvan::cases
