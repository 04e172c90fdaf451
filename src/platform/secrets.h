#pragma once

#include <QString>

/// Protects passwords that are kept in local files, so that only this user's programs can read them.
/// The key is in the desktop's keyring or, where none runs, in a file that only the user can read. Any thread may call.
namespace quorvan::platform {

/// ASCII text that hides the secret. Empty for an empty secret, and when no key can be had.
QString protect(const QString& secret);

/// Empty when the value is damaged or was protected by another user.
QString unprotect(const QString& value);

} // namespace quorvan::platform
