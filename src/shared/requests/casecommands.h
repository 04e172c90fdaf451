#pragma once

#include "shared/reply.h"
#include "shared/requests/modules.h"

/// The windows that change one case. Each checks the user's rights before it opens.
namespace quorvan {

/// The header editor. The case window follows the save by itself.
struct EditaProcesso {
    int codPasta = 0;
    Modulo modulo = Modulo::Consulta; ///< Passed on to the editor's searches.
    Reply<> salvou;
};

/// The phase window. The case window follows the save by itself.
struct AlteraFaseProcesso {
    int codPasta = 0;
};

/// Asks for the user's password and removes the case.
struct RemoveProcesso {
    int codPasta = 0;
    Reply<> removeu;
};

} // namespace quorvan
