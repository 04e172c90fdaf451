#pragma once

#include "storage/network.h"

#include <QUrl>

#include <functional>
#include <stop_token>

/// The client's side of the recovery server; docs/installation.md describes what they say to each other.
namespace quorvan::app {

/// A bare host name means HTTP on port 8080.
QUrl recoveryUrl(const QString& host);

/// Asks the server to start the recovery of that login, and passes on each of its status texts as it arrives.
/// Blocks until the server is done. Throws storage::Error.
void RecuperarEmail(const QUrl& url, const storage::NetworkSettings& network, const QString& Email,
                    const std::function<void(const QString& status)>& aCallback, std::stop_token stop);

} // namespace quorvan::app
