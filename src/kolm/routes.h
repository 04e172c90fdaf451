/*
 * Declares the call that registers how navigation opens the Kolm window.
 */
#pragma once

namespace quorvan::kolm {

void registerRoutes();

}
