#pragma once

#include "records/casecontext.h"

#include <QWidget>

class QLineEdit;

namespace quorvan::ui {
class DetailPane;
}

namespace quorvan::cases {

/// The details of the selected case: its folder code and status, the header that the database writes, and the
/// commands on the case. They are made when first shown or first given a case, or in a turn of their own once the
/// window has painted (build()), since the window mostly opens on the results of its last search.
class HeaderPane : public QWidget {
    Q_OBJECT

public:
    /// Given its parent, it is styled where it stays.
    explicit HeaderPane(QWidget* parent = nullptr);

    /// Makes what it shows, unless made already.
    void build();

    /// The texts of the strip alone.
    void mostraCaso(const records::Caso& caso);

    void populaDadosProcesso(int codPasta);

    /// Shows no case, and why.
    void clear(const QString& reason);

signals:
    void resultsWanted();
    void newCaseWanted();
    void removed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createCommands();
    void dropRequests();

    QLineEdit* m_pasta = nullptr;
    QLineEdit* m_status = nullptr;
    ui::DetailPane* m_dados = nullptr;
    int m_codPasta = 0;
    QString m_motivo; ///< Why no case is shown, until the details are made.
};

} // namespace quorvan::cases
