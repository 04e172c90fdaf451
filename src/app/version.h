#pragma once

#include <QString>

namespace quorvan::app {

/// The four-part version of this program.
QString VersaoExe();

} // namespace quorvan::app
