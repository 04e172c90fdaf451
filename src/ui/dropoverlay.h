#pragma once

#include <QWidget>

#include <functional>

class QMimeData;

namespace quorvan::ui {

/// While something from another program is dragged over the area, it covers its parent with "Solte o arquivo aqui";
/// only there can it be dropped. It needs no place in a layout. A drop is always a copy, since after a move the other
/// program would delete the user's file.
class DropOverlay : public QWidget {
    Q_OBJECT

public:
    /// The area is the parent or one of its ancestors.
    DropOverlay(QWidget* parent, QWidget* area, std::function<void(const QMimeData&)> dropped);

    QWidget* area() const { return m_area; }

protected:
    /// Whether the drag is one to show the overlay for.
    virtual bool isForeign(const QDropEvent& event) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool acceptIfOver(QDropEvent& event) const;
    void drop(QDropEvent& event);

    QWidget* m_area;
    std::function<void(const QMimeData&)> m_dropped;
};

} // namespace quorvan::ui
