#pragma once

#include <QLayout>

namespace quorvan::ui {

/// Its controls in a row while they have the room, and on as many rows as they need where they have not, each row
/// from the left, so that a row of chips never cuts one. Its height follows its width (heightForWidth), which the
/// layouts above it ask for.
class FlowLayout final : public QLayout {
public:
    FlowLayout(int gap, QWidget* parent = nullptr);
    ~FlowLayout() override;

    /// Before the one at that position, or at the end.
    void insertWidget(int index, QWidget* widget);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    /// Lays the items out in that rectangle, or only measures them; answers the height that they take.
    int place(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_gap;
    int m_width = 0; ///< The last given.
};

} // namespace quorvan::ui
