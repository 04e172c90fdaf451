#pragma once

namespace quorvan::fieldform {

/// Offers the dynamic field form to whoever asks with AbreCampos.
void registerRoutes();

} // namespace quorvan::fieldform
