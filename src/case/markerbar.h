#pragma once

#include "case/queries.h"
#include "shared/loader.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace quorvan::cases {

class MarkerWord;
class ScrollRow;

/// The markers of the selected case as words that are switched on and off, and the button that saves the switches.
class MarkerBar : public QWidget {
    Q_OBJECT

public:
    /// Given its parent, it is styled where it stays.
    explicit MarkerBar(QWidget* parent = nullptr);

    /// Switches that were not saved are dropped.
    void marcadoresProcesso(int codPasta);
    void clear();

private:
    ScrollRow* row();
    void mostraMarcadores(const QList<Marcador>& marcadores);
    void showMessage(const QString& text, const char* role);
    void checaMarcadores(MarkerWord* word);
    void salva();

    ScrollRow* m_row = nullptr; ///< Made by row(), as first needed.
    QLabel* m_message;
    QStackedWidget* m_pages;
    QPushButton* m_salva;
    int m_codPasta = 0;
    QList<MarkerWord*> m_switched;
    Loader m_marcadores;
    Loader m_gravacao;
};

} // namespace quorvan::cases
