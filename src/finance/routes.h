/*
 * Declares the registration that makes the finance module reachable through navigation.
 */
#pragma once

namespace quorvan::finance {

void registerRoutes();

}
