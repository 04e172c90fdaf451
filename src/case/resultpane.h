#pragma once

#include "case/queries.h"
#include "shared/loader.h"

#include <QWidget>

#include <map>

class QLabel;

namespace quorvan::ui {
class CardList;
}

namespace quorvan::cases {

/// The cases that the last search found, as cards.
class ResultPane : public QWidget {
    Q_OBJECT

public:
    /// Given its parent, it is styled where it stays.
    explicit ResultPane(QWidget* parent = nullptr);

    /// Ends in selected() for the first case, or in nothingSelected().
    void search(const QString& argumento, AbreProcesso::Modo modo);
    void cancel();

    /// Reads that case's card again, if it is listed, and ends in reread().
    void updateProcessoEdicao(int codPasta);

signals:
    /// The database has answered, with or without cases.
    void answered();

    void nothingSelected();
    void selected(const quorvan::records::Caso& caso);
    void reread(const quorvan::records::Caso& caso);
    void detailsWanted();
    void newCaseWanted();

private:
    /// The bar with "Novo", which shows only under a search that found nothing.
    QWidget* newCase();
    void mostraBusca(const Busca& busca);
    void showStatus(const QString& text, const QString& count = {});
    void showReread(qsizetype index, const Busca& busca);

    QLabel* m_status;
    QLabel* m_count;
    ui::CardList* m_cards;
    QWidget* m_newCase = nullptr; ///< Made by newCase(), as first needed.
    QList<records::Caso> m_casos;
    Loader m_busca;
    std::map<int, Loader> m_redraws; ///< By case, so that no card is left waiting.
};

} // namespace quorvan::cases
