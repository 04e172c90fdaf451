#pragma once

#include "records/casecontext.h"

#include <QWidget>

class QLineEdit;

namespace quorvan::ui {
class DetailPane;
}

namespace quorvan::cases {

/// The details of the selected case: its folder code and status, the header that the database writes, and the
/// commands on the case.
class HeaderPane : public QWidget {
    Q_OBJECT

public:
    /// Given its parent, it is styled where it stays.
    explicit HeaderPane(QWidget* parent = nullptr);

    /// The texts of the strip alone.
    void showCaso(const records::Caso& caso);

    void populaDadosProcesso(int codPasta);

    /// Shows no case, and why.
    void clear(const QString& reason);

signals:
    void resultsWanted();
    void newCaseWanted();
    void removed();

private:
    QWidget* createCommands();
    void dropRequests();

    QLineEdit* m_pasta;
    QLineEdit* m_status;
    ui::DetailPane* m_dados;
    int m_codPasta = 0;
};

} // namespace quorvan::cases
