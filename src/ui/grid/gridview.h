#pragma once

#include "ui/grid/gridselection.h"

#include <QTableView>

namespace quorvan::ui {

/// The lines of a ResultGrid on screen, and the mouse and keys that work on them.
class GridView : public QTableView {
    Q_OBJECT

public:
    GridView(GridModel* model, GridSelection* selection, QWidget* parent = nullptr);

signals:
    void rowActivated(int row);

    /// The position is global.
    void rowMenuRequested(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect lineRect(int line) const;

    /// The group rows that stay at the top while their rows scroll, outermost first.
    QList<int> pinnedLines() const;
    int lineAt(QPoint point) const;

    void showLine(int line);
    void paintGroup(QPainter& painter, QRect rect, int line);
    std::optional<int> lineAfterKey(int key) const;
    bool actOnCursor(const QKeyEvent& event);
    void pointAt(int line);
    void copySelection() const;

    GridModel* m_model;
    GridSelection* m_selection;
    QIcon m_expandedIcon;
    QIcon m_collapsedIcon;
};

} // namespace quorvan::ui
