#pragma once

#include <QByteArray>

/// The two places that can hold the user's key for protect(). Each makes its key on first use, and answers with
/// nothing when it cannot be reached.
namespace quorvan::platform {

constexpr qsizetype userKeySize = 32;

/// Asks the keyring once per process, and only on a desktop where one is running.
QByteArray keyringKey();

QByteArray fileKey();

/// From the system's source of randomness.
QByteArray randomBytes(qsizetype count);

} // namespace quorvan::platform
