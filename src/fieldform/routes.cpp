/*
 * Answers an AbreCampos request by making a new RecordForm for it, shown centred for its opener.
 */
#include "fieldform/routes.h"

#include "fieldform/recordform.h"
#include "shared/navigation.h"

namespace quorvan::fieldform {

void registerRoutes()
{
    Navigation::provide<AbreCampos>(
        [](const AbreCampos& request, QObject* opener) { (new RecordForm(request))->showCentred(opener); });
}

} // namespace quorvan::fieldform
