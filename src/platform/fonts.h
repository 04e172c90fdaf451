#pragma once

namespace quorvan::platform {

/// Has fontconfig read the system's font configuration, the longest step before the first window: it parses a few
/// dozen XML files and maps the caches of every font. Qt's font database takes the configuration read so. Run it where
/// Qt cannot read the configuration at the same time, since fontconfig does not wait for a reading under way and Qt's
/// would read it all again beside it.
void readFontConfiguration();

} // namespace quorvan::platform
