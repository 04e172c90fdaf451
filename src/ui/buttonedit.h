#pragma once

#include <QLineEdit>

namespace quorvan::ui {

/// A line edit with a button at its right end, such as a search box.
class ButtonEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit ButtonEdit(const QString& objectName, const QString& iconName = "search",
                        const QString& toolTip = "Pesquisar");

    QAction* button() const { return m_button; }

signals:
    void buttonClicked();

private:
    QAction* m_button;
};

} // namespace quorvan::ui
