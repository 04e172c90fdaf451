/*
 * Matches parties to roles by name and finds the first reason why a list of parties cannot be
 * saved.
 */
#include "people/participante/rules.h"

#include "shared/text.h"

#include <algorithm>

namespace quorvan::people {

std::optional<TpParticipante> tipoDe(const Participante& parte, const QList<TpParticipante>& tipos)
{
    // The names must be equal to the letter, case included. The answer is a copy, so it may
    // outlive the list.
    const auto tipo = std::ranges::find(tipos, parte.tipo, &TpParticipante::nome);
    return tipo == tipos.end() ? std::nullopt : std::optional(*tipo);
}

std::optional<RecusaDeParte> verificaParticipantes(const QList<Participante>& participantes,
                                                   const QList<TpParticipante>& tipos)
{
    // A party still as it was read is passed over, so a role that the user may not give does not
    // block the save of the others.
    for (int linha = 0; linha < participantes.size(); ++linha) {
        const Participante& parte = participantes[linha];
        if (parte.aGravar() && !tipoDe(parte, tipos))
            return RecusaDeParte{linha, "Tipo de Participante não é valido!\nSelecione um Tipo para " + parte.pessoa};
    }

    QStringList ocupados;
    for (int linha = 0; linha < participantes.size(); ++linha) {
        const Participante& parte = participantes[linha];
        if (parte.estado == Participante::Estado::Removido)
            continue;
        const std::optional<TpParticipante> tipo = tipoDe(parte, tipos);
        // A role missing from `tipos` falls back on the flag read with the party. For two rows
        // "Autor" with a unique role, row 0 fills `ocupados` and row 1 is refused.
        if ((tipo ? tipo->unico : parte.unico) && ocupados.contains(parte.tipo))
            return RecusaDeParte{linha,
                                 "Tipo participante " + minusculasAscii(parte.tipo) + " deve ser único, verifique! "};
        ocupados.append(parte.tipo);
    }
    return std::nullopt;
}

} // namespace quorvan::people
