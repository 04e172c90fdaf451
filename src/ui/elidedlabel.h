#pragma once

#include <QLabel>

namespace quorvan::ui {

/// One line of plain text that takes the room it is given and loses its middle when that is too little, as suits a
/// file's name.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& objectName);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quorvan::ui
