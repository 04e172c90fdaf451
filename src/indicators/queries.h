#pragma once

#include "db/connection.h"

#include <QColor>

namespace quorvan::indicators {

/// A tile of the dashboard: its ring shows the value, from 0 to 100, in the indicator's colour.
struct Indicador {
    int codigo = 0;
    QString titulo;
    QColor cor;
    int valor = 0;
};

/// A user's score card, and a row of the user picker.
struct Score {
    int codUser = 0;
    QString nome;
    QString grupo;
    QByteArray foto; ///< A JPEG picture; empty for none.
    QString nota;
    std::optional<QString> tendencia; ///< As written: "UP", "DOWN", "MIDDLE" or anything else; none when unknown.
    QColor cor; ///< Of the score; invalid when unreadable, which only a score without trend may be.
};

struct DefinicaoChart {
    int codigo = 0;
    QString titulo;
    QString sql; ///< As the database keeps it, with its placeholders.
    QString tipo;
    bool duplo = false; ///< It takes a whole row.
};

struct Periodo {
    int codigo = 0;
    QString nome;
};

/// The indicators that the user sees, in their order.
QList<Indicador> listaIndicadores(db::Connection& db, int codUser);

/// The users whose scores the logged-on user may look at.
QList<Score> listaScores(db::Connection& db, int codUserLogado);

std::optional<Score> scoreDoUsuario(db::Connection& db, int codUser);

QList<DefinicaoChart> listaCharts(db::Connection& db, int codIndicador, int codUser);

QList<Periodo> listaPeriodos(db::Connection& db);

/// Runs the chart's own SQL for the user and the period; without a period, it covers all the history.
db::Rows carregaChart(db::Connection& db, const DefinicaoChart& chart, int codUser, std::optional<int> codPeriodo);

} // namespace quorvan::indicators
