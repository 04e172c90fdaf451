#pragma once

#include "ui/grid/gridmodel.h"

#include <QWidget>

class QHeaderView;
class QLabel;

namespace quorvan::ui {

/// The count of the rows shown, and each sum under its column. Hidden while it has nothing to show.
class GridFooter : public QWidget {
    Q_OBJECT

public:
    GridFooter(GridModel* model, QHeaderView* header, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GridModel* m_model;
    QHeaderView* m_header;
};

/// Says which columns are filtered and how many rows that hides, since a filter outlives the search that it was made
/// for. Hidden without a filter.
class FilterNotice : public QWidget {
    Q_OBJECT

public:
    FilterNotice(GridModel* model, QWidget* parent);

private:
    void refresh();

    GridModel* m_model;
    QLabel* m_text;
};

} // namespace quorvan::ui
