#pragma once

#include "people/participante/participante.h"

#include <QTableView>

namespace quorvan::people {

class ParticipantesModel;

/// The parties of a case while they are edited: a drop-down for the role, and a font that tells each row's state.
class GridParticipante final : public QTableView {
    Q_OBJECT

public:
    GridParticipante();

    /// Selects the party of that key, or else the first.
    void setParticipantes(QList<Participante> participantes, const QList<TpParticipante>& tipos, int codParticipante);

    const QList<Participante>& participantes() const;

    /// -1 when no row is selected.
    int linhaSelecionada() const;

    void adiciona(int codPessoa, const QString& pessoa);
    void marcaRemovido(int linha);

private:
    void paintEvent(QPaintEvent* event) override;

    ParticipantesModel* m_model;
};

} // namespace quorvan::people
