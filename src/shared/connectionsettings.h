#pragma once

#include "db/pool.h"
#include "storage/network.h"

#include <QString>

#include <optional>

namespace quorvan {

/// How the user's network reaches the database and the storage: the content of "QuorvanConfig.ini", texts as they were
/// typed.
struct ConnectionSettings {
    bool usaFirewall = false;
    /// The file's "TRUE" or "FALSE" (or a number); empty when the file holds no boolean, which the block refuses when
    /// it is applied.
    std::optional<bool> autoDetectFirewall;
    QString tipoFirewall; ///< One of firewallTypes().
    QString hostFirewall;
    QString portaFirewall;
    QString userFirewall;
    QString senhaFirewall;

    bool usaProxy = false;
    std::optional<bool> autoDetectProxy; ///< As autoDetectFirewall.
    QString schemaProxy;                 ///< One of proxySchemes().
    QString serverProxy;
    QString portaProxy;
    QString userProxy;
    QString senhaProxy;

    bool usaSql = false;
    QString portaSql;

    static QStringList firewallTypes();
    static QStringList proxySchemes();

    /// The blocks that are switched on. Throws storage::Error when a port or an auto-detection cannot be read.
    storage::NetworkSettings network() const;

    /// The directory's or an office's parameters, with the port chosen here when there is one.
    db::Parameters appliedTo(db::Parameters parameters) const;

    bool operator==(const ConnectionSettings&) const = default;
};

/// A copy of the settings in force; for any thread.
ConnectionSettings connectionSettings();

/// How to reach the directory database with the settings in force.
db::Parameters directoryParameters();

/// A new pool on those parameters, for one piece of work. It needs no session.
std::shared_ptr<db::Pool> directoryPool();

/// Puts the settings file in force for every later connection. A missing or damaged file changes nothing.
/// Main thread only, like saving.
void LerIni();

/// The settings file, which need not exist.
QString connectionSettingsFile();

/// What the file holds, in force or not.
std::optional<ConnectionSettings> readConnectionSettings();

/// Writes the blocks that are switched on and puts them in force; with none on, there is no file any more.
/// False when the file could not be changed.
bool saveConnectionSettings(const ConnectionSettings& settings);

enum class SettingsImport { Done, NotSettings, NotWritten };

/// Makes another settings file's content that of ours, without putting it in force. Unless done, ours stays as it was.
SettingsImport importConnectionSettings(const QString& path);

} // namespace quorvan
