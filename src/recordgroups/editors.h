#pragma once

#include "recordgroups/queries.h"
#include "shared/reply.h"

/// Opens the windows that add and edit the rows of a group. They close when the opener goes.
namespace quorvan::recordgroups {

using Resposta = Reply<QList<Edicao>>;

/// A row to edit, with its cells as the grid shows them.
struct Alvo {
    Linha linha;
    db::Row mostrada;
};

/// The form of the group's kind, on that row or on a new one. Selection groups add by abreSelecao(). A wizard
/// opens nothing on a row that is not saved yet.
void abreFormulario(const Grupo& grupo, const std::optional<Alvo>& alvo, const Resposta& resposta, QWidget* opener);

/// The search window and then, if a pick has anything to complete, the complement form.
void abreSelecao(const Grupo& grupo, const CamposDaSelecao& selecao, const Resposta& resposta, QWidget* opener);

} // namespace quorvan::recordgroups
