#pragma once

#include "fieldform/engine/fieldpanel.h"

namespace quorvan::recordgroups {

/// Makes Enter and the button of each "CEP_BUSCA" field open the postal-code lookup. The fields captioned "Endereço",
/// "Bairro" and "Municipio" give the address to search for, and take the one that was found.
void ligaCamposCep(fieldform::FieldPanel* campos);

} // namespace quorvan::recordgroups
