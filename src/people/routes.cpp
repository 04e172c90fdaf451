#include "people/routes.h"

#include "people/cep/frmbuscacep.h"
#include "shared/navigation.h"

namespace quorvan::people {

void registerRoutes()
{
    Navigation::provide<AbreBuscaCep>(abreBuscaCep);
}

} // namespace quorvan::people
