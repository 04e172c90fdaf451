#pragma once

#include <QLineEdit>
#include <QPointer>

namespace quorvan::ui {

/// A line edit with a button at its right end, such as a search box.
class ButtonEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit ButtonEdit(const QString& objectName, const QString& iconName = "search",
                        const QString& toolTip = "Pesquisar");

    QAction* button() const { return m_button; }

    /// The list of what this box found. Down goes on to it while it is shown, and there Enter chooses a row.
    void leadsTo(QWidget* list) { m_list = list; }

signals:
    void buttonClicked();

protected:
    bool showsList() const { return m_list && m_list->isVisible(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* m_button;
    QPointer<QWidget> m_list;
};

} // namespace quorvan::ui
