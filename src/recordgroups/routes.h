#pragma once

namespace quorvan::recordgroups {

/// Gives the field engine its record groups, and offers the complement form to whoever asks with AbreComplemento.
void registerRoutes();

} // namespace quorvan::recordgroups
