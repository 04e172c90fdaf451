#pragma once

#include "db/pool.h"
#include "storage/blobstore.h"

#include <QObject>

namespace quorvan {

/// Where the office's data lives, as the directory told it.
struct InfServidor {
    db::Parameters database;
    QString storageAccount;
    QString storageKey;
    QStringList localRoots; ///< Folders that may hold copies of stored files, in the order in which they are tried.
};

/// Who is logged on.
struct InfUsuario {
    int codigo = 0;
    QString nome;
    QString tipo;
    QString login; ///< As typed.

    /// Privileged users see the query log.
    bool isPrivileged() const { return codigo <= 5; }
};

/// The logged-on session. It exists from the logon to the end of the program; its records never change, so any
/// thread may read them.
class Session : public QObject {
    Q_OBJECT

public:
    Session(InfServidor servidor, InfUsuario usuario);

    /// Ends the services, newest first, and waits for background work.
    ~Session() override;

    static bool exists();
    static Session& current();

    const InfServidor& servidor() const { return m_servidor; }
    const InfUsuario& usuario() const { return m_usuario; }
    const std::shared_ptr<db::Pool>& pool() const { return m_pool; }

    /// The office's files, reached with the settings now in force: ask anew for each job, from any thread.
    /// Throws storage::Error when those settings cannot be used.
    std::shared_ptr<const storage::BlobStore> store() const;

    /// Makes later database connections follow the settings now in force. LerIni() calls it.
    void applyConnectionSettings();

    /// The session's one Service, a default-constructible QObject, made on first use. Main thread only.
    template <typename Service>
    Service& service()
    {
        auto* found = findChild<Service*>(QString(), Qt::FindDirectChildrenOnly);
        if (!found) {
            found = new Service;
            found->setParent(this);
        }
        return *found;
    }

private:
    const InfServidor m_servidor;
    const InfUsuario m_usuario;
    const std::shared_ptr<db::Pool> m_pool;
};

/// The user argument of nearly every database call.
inline int codUsuario()
{
    return Session::current().usuario().codigo;
}

} // namespace quorvan
