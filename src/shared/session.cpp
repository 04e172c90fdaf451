/*
 * Builds the connection pool from the directory's record with the local connection settings
 * applied, and publishes the finished object through one process-wide pointer. The destructor goes
 * the other way and clears that pointer last, so that services and background jobs can still call
 * current() while they end.
 */
#include "shared/session.h"

#include "shared/background.h"
#include "shared/connectionsettings.h"
#include "shared/installation.h"
#include "shared/messages.h"

namespace quorvan {

namespace {

std::atomic<Session*> currentSession = nullptr;

} // namespace

Session::Session(InfServidor servidor, InfUsuario usuario)
    : m_servidor(std::move(servidor))
    , m_usuario(std::move(usuario))
    , m_pool(std::make_shared<db::Pool>(connectionSettings().appliedTo(m_servidor.database)))
{
    Q_ASSERT(!exists());
    currentSession = this;
}

Session::~Session()
{
    const messages::Silence nobodyAnswers;
    // The list is read again each round, because one service's destructor may delete or add
    // others.
    while (!children().isEmpty())
        delete children().last();
    background::waitForAll();
    currentSession = nullptr;
}

bool Session::exists()
{
    return currentSession != nullptr;
}

Session& Session::current()
{
    Q_ASSERT(exists());
    return *currentSession;
}

std::shared_ptr<const storage::BlobStore> Session::store() const
{
    return storage::openStore(Installation::load().storageEndpoint, m_servidor.storageAccount, m_servidor.storageKey,
                              connectionSettings().network());
}

void Session::applyConnectionSettings()
{
    m_pool->setParameters(connectionSettings().appliedTo(m_servidor.database));
}

} // namespace quorvan
