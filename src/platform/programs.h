#pragma once

#include <QString>

/// Putting downloaded programs in place, and starting them.
namespace quorvan::platform {

/// Moves a file over its target in one step. It gets the permissions of the file that it replaces; a new one may be
/// run when it is a program.
bool installFile(const QString& source, const QString& target);

/// Runs the executable, without arguments, in place of this process, so whoever waits for the process goes on waiting.
/// Returns only when it cannot be started.
void becomeProgram(const QString& executable);

} // namespace quorvan::platform
