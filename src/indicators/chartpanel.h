#pragma once

#include "indicators/chartmodule.h"
#include "indicators/queries.h"
#include "shared/loader.h"

#include <QFrame>

class QComboBox;
class QVBoxLayout;

namespace quorvan::ui {
class StatePane;
}

namespace quorvan::indicators {

/// One chart of the dashboard: its title, its period selector and its drawing, loaded on a connection of its own.
///
/// A load that fails leaves "Pesquisando, aguarde..." in place, and touches no other chart. A load for a period that
/// is no longer chosen, or for a chart area that was rebuilt, is dropped.
class ChartPanel : public QFrame {
    Q_OBJECT

public:
    ChartPanel(DefinicaoChart definicao, int codUser, const QList<Periodo>& periodos, QWidget* parent = nullptr);

    /// Has a worker load the chart library, so that the first drawing finds it loaded: loading it takes the main thread
    /// long, the longer the busier the machine. Once in the process; a failure is told by the first drawing.
    static void carregaBibliotecaAoFundo();

    /// Loads the chart for the period at that position of the selector, which shows it.
    void populaChart(int indexPeriodo);

    const DefinicaoChart& definicao() const { return m_definicao; }

    /// What it drew last: for a progress list, the titles and the positions of the bars.
    const DadosChart& dados() const { return m_dados; }

    /// Its caption while it shows no drawing; empty once it does.
    QString legenda() const;

private:
    void desenha(const db::Rows& rows);
    /// In place of what the display showed; best made inside it.
    void mostra(QWidget* display);
    QWidget* listaDeProgresso(const db::Rows& rows);

    DefinicaoChart m_definicao;
    int m_codUser;
    QList<Periodo> m_periodos;
    QComboBox* m_periodo;
    ui::StatePane* m_estado;
    QWidget* m_display;
    QVBoxLayout* m_displayLayout;
    DadosChart m_dados;
    Loader m_load;
};

} // namespace quorvan::indicators
