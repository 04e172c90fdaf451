#pragma once

#include <memory>

#include "indicators/queries.h"
#include "shared/loader.h"
#include "ui/window.h"

#include <QIcon>
#include <QPointer>

class QHBoxLayout;
class QSplitter;

namespace quorvan::ui {
class StatePane;
}

namespace quorvan::indicators {

class ChartPanel;

/// The decision dashboard: the indicator tiles and the score card of one user, and the charts of the chosen
/// indicator. Each of them loads apart, and a load for a user or an indicator no longer shown is dropped.
class TFrmModuloKPI : public ui::ModuleWindow {
    Q_OBJECT

public:
    TFrmModuloKPI();

    /// Shows that user's indicators and score, from the first indicator.
    void setUsuario(int codUser);
    int usuario() const { return m_codigoUsuario; }

    /// Reloads the tiles, and selects the first.
    void montaIndicador();
    void montaNotaUsuario();

    /// Selects the indicator and builds its charts.
    void clicaIndicador(int codIndicador);

    QList<ChartPanel*> charts() const;

private:
    void mostraIndicadores(const QList<Indicador>& indicadores);
    void mostraNota(const std::optional<Score>& score);
    void montaChart();
    void mostraCharts(const QList<DefinicaoChart>& definicoes, const QList<Periodo>& periodos);
    struct Montagem;
    /// Makes the chart of that position in its row, and the next one in a turn of its own.
    void poeChart(const std::shared_ptr<const Montagem>& montagem, qsizetype indice);
    void limpaCharts();
    void abreUsuarios();

    int m_codigoUsuario = 0;
    int m_codigoIndicador = 0;
    ui::StatePane* m_estadoIndicadores;
    QHBoxLayout* m_tiles;
    ui::StatePane* m_estadoNota;
    QLabel* m_foto;
    QLabel* m_nome;
    QLabel* m_grupo;
    QLabel* m_tendencia;
    QLabel* m_nota;
    QWidget* m_reguaNota;
    QSplitter* m_linhas;
    ui::StatePane* m_estadoCharts;
    Loader m_indicadores;
    Loader m_score;
    Loader m_build;
    /// Grows with every emptying of the chart area, so that the charts of an earlier build still to come are dropped.
    quint64 m_geracaoCharts = 0;
};

/// The users whose scores the logged-on user may look at; choosing one shows it on the dashboard.
class TFrmKPIUsuarios : public ui::Window {
    Q_OBJECT

public:
    TFrmKPIUsuarios();

    /// Lists the users, with that one highlighted; 0 highlights the first.
    void populaUsuarios(TFrmModuloKPI* dashboard, int codigoUsuario);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraUsuarios(const QList<Score>& scores);
    void clicaInfUsuario(QWidget* linha);
    void seleciona();

    QPointer<TFrmModuloKPI> m_dashboard;
    int m_codigoUsuario = 0; ///< The user highlighted.
    ui::StatePane* m_estado;
    QVBoxLayout* m_lista;
    QList<QWidget*> m_linhas;
    Loader m_load;
};

/// A circular picture of the portrait, or of the blank one.
QPixmap retrato(const QByteArray& jpeg, int size);

/// The picture of a score's trend, "UP", "DOWN" or "MIDDLE" as written; none for any other.
QIcon iconeDaTendencia(const QString& tendencia);

} // namespace quorvan::indicators
