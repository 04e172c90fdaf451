#pragma once

#include "people/participante/participante.h"

#include <QList>

namespace quorvan::people {

/// The party's role, when it is among those.
std::optional<TpParticipante> tipoDe(const Participante& parte, const QList<TpParticipante>& tipos);

struct RecusaDeParte {
    int linha = 0;
    QString motivo;
};

/// Why the parties cannot be saved: a changed or added one lacks a role of `tipos`, or two share a unique role.
std::optional<RecusaDeParte> verificaParticipantes(const QList<Participante>& participantes,
                                                   const QList<TpParticipante>& tipos);

} // namespace quorvan::people
