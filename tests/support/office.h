#pragma once

#include "shared/session.h"
#include "support/dialogs.h"
#include "support/storageaccount.h"

namespace quorvan::test {

/// A database of its own for one test, cloned from a template that scripts/test has made.
class Database {
public:
    enum class Template { Office, Directory };

    explicit Database(Template from = Template::Office);
    ~Database();
    Q_DISABLE_COPY_MOVE(Database)

    /// How the client reaches it.
    db::Parameters parameters() const { return m_client; }

    /// How the server's administrator reaches it, for a connection of a test's own.
    db::Parameters administratorParameters() const;

    /// Runs SQL as the server's administrator, to arrange or to check.
    db::Rows sql(const QString& text, QList<db::Value> values = {});
    db::Value scalar(const QString& text, QList<db::Value> values = {})
    {
        return sql(text, std::move(values)).scalar();
    }

    /// Cuts the client's connections and refuses new ones, or lets them in again.
    void setReachable(bool reachable);

    /// Refuses every user that right for the record of that key alone, as an office's own gate may.
    void refuseRight(int regra, int chave);

private:
    db::Parameters m_client;
    std::unique_ptr<db::Connection> m_administrator;
};

/// The demo office with a user logged on and every route registered: the first line of most tests.
/// When it goes it destroys the windows that are still open.
class Office : public Database {
public:
    static constexpr int administrator = 1;
    static constexpr int restrictedUser = 6;
    static constexpr int nobody = 0;

    explicit Office(int codUser = administrator);
    virtual ~Office();

    /// Closes every window and starts the session of that user.
    virtual void logOn(int codUser);

    /// Keeps the office's blobs in an empty Azurite account, in place of a local folder. It logs on again.
    void useAzure();
    /// The account of useAzure(); null before it.
    const StorageAccount* azure() const { return m_azure ? &*m_azure : nullptr; }

    /// Notes every question of rights that reaches the office from now on, in order.
    void recordRights();
    /// Those asked since the last call, once the program has settled: "right/user/key" and "table/key", key "null"
    /// when none was sent.
    QString rightsAsked();

    Dialogs dialogs;
    OpenedUrls opened;

protected:
    InfServidor servidor() const;

private:
    void logOff();

    std::optional<StorageAccount> m_azure;
    std::unique_ptr<Session> m_session;
    QString m_sessao; ///< What a logon of the user would have opened in the office.
};

} // namespace quorvan::test
