#pragma once

#include "tasks/modulequeries.h"

#include <QWidget>

class QRadioButton;

namespace quorvan::ui {
class ButtonEdit;
class DateEdit;
} // namespace quorvan::ui

namespace quorvan::tasks {

class StatusList;

/// What the task module searches by: a period of deadlines, a user's name in one of two roles, and statuses.
class CriteriaPanel : public QWidget {
    Q_OBJECT

public:
    explicit CriteriaPanel(QWidget* parent);

    void setTexto(const QString& texto);

    /// What the search button does. While the statuses are loading, the search waits for them.
    void pesquisa();

signals:
    void searchRequested(const quorvan::tasks::Criterios& criterios);

private:
    QLayout* createLayout();

    ui::DateEdit* m_inicio;
    ui::DateEdit* m_fim;
    QRadioButton* m_solicitante;
    ui::ButtonEdit* m_busca;
    StatusList* m_status;
    bool m_waiting = false;
};

} // namespace quorvan::tasks
