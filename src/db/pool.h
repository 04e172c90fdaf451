#pragma once

#include "db/connection.h"

#include <mutex>

namespace quorvan::db {

/// Keeps connections to one database open between uses. Safe to use from any thread; must outlive its leases.
class Pool {
public:
    struct GiveBack {
        Pool* pool;
        uint64_t lossesWhenLent = 0;
        void operator()(Connection* connection) const;
    };

    /// The sole use of one connection, until it is destroyed.
    using Lease = std::unique_ptr<Connection, GiveBack>;

    explicit Pool(Parameters parameters);

    /// An idle connection that still stands, or a new one. Throws Error when the server cannot be reached.
    Lease acquire();

    Parameters parameters() const;

    /// Holds for every later lease.
    void setParameters(Parameters parameters);

private:
    using Clock = std::chrono::steady_clock;

    struct Idle {
        std::unique_ptr<Connection> connection;
        Clock::time_point since;
        /// It was lent out when another connection was lost, so it may have gone down with it.
        bool suspect = false;
    };

    Idle takeIdle();
    uint64_t losses() const;
    void release(std::unique_ptr<Connection> connection, uint64_t lossesWhenLent);

    mutable std::mutex m_mutex;
    Parameters m_parameters;
    std::vector<Idle> m_idle;
    uint64_t m_losses = 0; ///< How many lost connections have come back.
};

} // namespace quorvan::db
