#pragma once

#include <QIcon>

namespace quorvan::files {

/// The desktop's icon for the type that a name, a path or an address ends in; without one, ours for that kind of file.
QIcon fileIcon(const QString& name);

} // namespace quorvan::files
