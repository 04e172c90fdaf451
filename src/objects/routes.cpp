/*
 * Ties two kinds of case tab to their frame classes, so records can provide them by TipoAba.
 */
#include "objects/routes.h"

#include "objects/assessmenttab.h"
#include "objects/objecttab.h"
#include "records/casetabs.h"

namespace quorvan::objects {

void registerRoutes()
{
    records::provideTab<TFrameMenuTopObjeto>(records::TipoAba::Objeto);
    records::provideTab<TFrameMenuTopAvaliacao>(records::TipoAba::Avaliacao);
}

} // namespace quorvan::objects
