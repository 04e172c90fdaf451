#include "db/pool.h"

namespace quorvan::db {

namespace {

constexpr size_t mostIdle = 8;

/// A statement is never repeated after a lost connection, so one that has rested longer is tried before it is lent.
constexpr std::chrono::seconds trustedFor{2};

} // namespace

void Pool::GiveBack::operator()(Connection* connection) const
{
    pool->release(std::unique_ptr<Connection>(connection), lossesWhenLent);
}

Pool::Pool(Parameters parameters)
    : m_parameters(std::move(parameters))
{
}

Pool::Lease Pool::acquire()
{
    uint64_t lossesWhenLent = losses();
    auto [connection, since, suspect] = takeIdle();
    if (connection && (suspect || Clock::now() - since > trustedFor) && !connection->ping()) {
        release(std::move(connection), lossesWhenLent);
        lossesWhenLent = losses();
    }
    if (!connection)
        connection = std::make_unique<Connection>(parameters());
    return Lease(connection.release(), GiveBack{this, lossesWhenLent});
}

Parameters Pool::parameters() const
{
    const std::scoped_lock lock(m_mutex);
    return m_parameters;
}

void Pool::setParameters(Parameters parameters)
{
    std::vector<Idle> closing;
    const std::scoped_lock lock(m_mutex);
    if (parameters != m_parameters)
        closing.swap(m_idle);
    m_parameters = std::move(parameters);
}

Pool::Idle Pool::takeIdle()
{
    const std::scoped_lock lock(m_mutex);
    if (m_idle.empty())
        return {};
    Idle idle = std::move(m_idle.back());
    m_idle.pop_back();
    return idle;
}

uint64_t Pool::losses() const
{
    const std::scoped_lock lock(m_mutex);
    return m_losses;
}

void Pool::release(std::unique_ptr<Connection> connection, uint64_t lossesWhenLent)
{
    connection->setStopToken({});
    connection->takeNotices();

    std::vector<Idle> closing; // Declared before the lock, so that they close after it is released.
    const std::scoped_lock lock(m_mutex);
    if (connection->isLost()) {
        closing.swap(m_idle); // What ended one connection has most likely ended the others...
        ++m_losses;
    } else if (m_idle.size() < mostIdle && connection->parameters() == m_parameters) {
        // ... and those out on lease then too, though nothing they ran has told yet.
        m_idle.push_back({std::move(connection), Clock::now(), lossesWhenLent != m_losses});
    }
}

} // namespace quorvan::db
