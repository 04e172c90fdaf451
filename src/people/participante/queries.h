#pragma once

#include "db/connection.h"
#include "people/participante/participante.h"
#include "shared/runner.h"

namespace quorvan::people {

QList<Participante> listaParticipantes(db::Connection& db, int codPasta);

/// The same by role, as the editor lists them.
QList<Participante> listaParticipantesPorTipo(db::Connection& db, int codPasta);

db::Statement dadosParticipante(int codParticipante);

/// The roles that the user may give in a case of that portfolio.
QList<TpParticipante> listaTiposDeParticipante(db::Connection& db, int codCarteira);

/// Writes the removals, then the changed and added parties, whose roles must be among `tipos`. For use inside a
/// transaction. Answers the first row that it inserted, if any.
Testemunha gravaParticipantes(db::Connection& db, int codPasta, const QList<Participante>& participantes,
                              const QList<TpParticipante>& tipos);

} // namespace quorvan::people
