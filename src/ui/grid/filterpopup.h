#pragma once

#include "ui/grid/gridtypes.h"

#include <QWidget>

namespace quorvan::ui {

/// The check list of a column's values that drops from its header. It destroys itself when it closes.
class FilterPopup : public QWidget {
    Q_OBJECT

public:
    FilterPopup(const QStringList& values, const GridFilter& filter, QWidget* parent);

    /// The position is global, and gives way to the edges of the screen.
    void showAt(QPoint position);

signals:
    void chosen(const quorvan::ui::GridFilter& filter);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Values;

    void finishWith(const GridFilter& filter);

    Values* m_values;
};

} // namespace quorvan::ui
