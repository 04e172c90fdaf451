/*
 * Keeps one table of openers for the whole program, built on first use, so registration doesn't
 * depend on the order of static initialisation.
 */
#include "shared/navigation.h"

namespace quorvan {

void Navigation::provideModule(Modulo modulo, ModuleOpener opener)
{
    routes().modules[modulo] = std::move(opener);
}

bool Navigation::canOpen(Modulo modulo)
{
    return routes().modules.contains(modulo);
}

bool Navigation::openModule(Modulo modulo, QObject* opener)
{
    // canOpen() is asked first because at() throws for a module without an opener.
    return canOpen(modulo) && routes().modules.at(modulo)(opener);
}

void Navigation::clear()
{
    routes() = {};
}

Navigation::Routes& Navigation::routes()
{
    static Routes routes;
    return routes;
}

} // namespace quorvan
