#pragma once

#include <QString>

#include <optional>

namespace quorvan::storage {

/// A machine that passes our connections on.
struct Gateway {
    bool autoDetect = false; ///< Without a host, use the one that the system's proxy variables name.
    QString host;
    int port = 0; ///< 0 for the usual one.
    QString user;
    QString password;

    bool operator==(const Gateway&) const = default;
};

struct Firewall {
    enum class Type { None, Tunnel, Socks4, Socks5 };

    Type type = Type::None;
    Gateway gateway;

    bool operator==(const Firewall&) const = default;
};

struct Proxy {
    /// Proprietary takes whichever scheme the proxy offers.
    enum class Authentication { Basic, Digest, Proprietary, None, Ntlm, Negotiate };

    Authentication authentication = Authentication::Basic;
    Gateway gateway;

    bool operator==(const Proxy&) const = default;
};

/// The way out of the user's network; the defaults connect directly. With both, the proxy is reached through a SOCKS
/// firewall, and takes the place of a tunnel.
struct NetworkSettings {
    Firewall firewall;
    Proxy proxy;

    bool operator==(const NetworkSettings&) const = default;
};

} // namespace quorvan::storage
