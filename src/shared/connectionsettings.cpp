#include "shared/connectionsettings.h"

#include "platform/paths.h"
#include "shared/envelope.h"
#include "shared/installation.h"
#include "shared/session.h"

#include <QFile>

#include <mutex>

namespace quorvan {

namespace {

using Settings = ConnectionSettings;

constexpr char fileName[] = "QuorvanConfig.ini";

struct Key {
    const char* name;
    QString Settings::*value;
    bool secret = false;
};

struct Block {
    const char* name;
    bool Settings::*on;
    std::vector<Key> keys;
};

const Block blocks[] = {
    {"USEFirewall",
     &Settings::UsaFirewall,
     {{"FirewallAutoDetect", &Settings::AutoDetectFirewall},
      {"FirewallTipo", &Settings::TipoFirewall},
      {"FirewallHost", &Settings::HostFirewall},
      {"FirewallPort", &Settings::PortaFirewall},
      {"FirewallUser", &Settings::UserFirewall},
      {"FirewallPassword", &Settings::SenhaFirewall, true}}},
    {"USEProxy",
     &Settings::UsaProxy,
     {{"ProxyAutoDetect", &Settings::AutoDetectProxy},
      {"ProxyAuthScheme", &Settings::SchemaProxy},
      {"ProxyServer", &Settings::ServerProxy},
      {"ProxyPort", &Settings::PortaProxy},
      {"ProxyUser", &Settings::UserProxy},
      {"ProxyPassword", &Settings::SenhaProxy, true}}},
    {"USESQL", &Settings::UsaSql, {{"PortaSQL", &Settings::PortaSql}}},
};

std::mutex inForceMutex;
Settings inForce;

void putInForce(const Settings& settings)
{
    {
        const std::scoped_lock lock(inForceMutex);
        inForce = settings;
    }
    if (Session::exists())
        Session::current().applyConnectionSettings();
}

QString writablePath()
{
    return platform::programDataFolder() + '/' + fileName;
}

bool isAllOff(const Settings& settings)
{
    return !settings.UsaFirewall && !settings.UsaProxy && !settings.UsaSql;
}

QString unlessBlank(const QString& text)
{
    return text.trimmed().isEmpty() ? QString() : text;
}

EnvelopeRecord toRecord(const Settings& settings)
{
    EnvelopeRecord record;
    for (const Block& block : blocks) {
        record.setBoolean(block.name, settings.*block.on);
        for (const Key& key : block.keys) {
            const QString value = unlessBlank(settings.*key.value);
            if (settings.*block.on && !value.isEmpty())
                key.secret ? record.setSecret(key.name, value) : record.setText(key.name, value);
        }
    }
    return record;
}

Settings fromRecord(const EnvelopeRecord& record)
{
    Settings settings;
    for (const Block& block : blocks) {
        settings.*block.on = record.boolean(block.name);
        for (const Key& key : block.keys)
            settings.*key.value = key.secret ? record.secret(key.name) : record.text(key.name);
    }
    return settings;
}

[[noreturn]] void refuse(const QString& text, const QString& expected)
{
    throw storage::Error(storage::Error::Kind::Other,
                         QString("Configurações de firewall e proxy: '%1' não é %2.").arg(text, expected));
}

bool toBoolean(const QString& text)
{
    bool isNumber = false;
    if (const double number = text.toDouble(&isNumber); isNumber)
        return number != 0;
    const QString word = text.toUpper();
    if (word != "TRUE" && word != "FALSE")
        refuse(text, "um valor válido para Auto Detect");
    return word == "TRUE";
}

int toPort(const QString& text)
{
    bool valid = true;
    const int port = unlessBlank(text).isEmpty() ? 0 : text.toUShort(&valid);
    if (!valid)
        refuse(text, "uma porta válida");
    return port;
}

/// The names are in the order of the enumerators, and an unknown one gives the first.
template <typename Enum>
Enum toEnum(const QStringList& names, const QString& name)
{
    return Enum(std::max<qsizetype>(names.indexOf(name), 0));
}

} // namespace

QStringList ConnectionSettings::firewallTypes()
{
    return {"fwNone", "fwTunnel", "fwSOCKS4", "fwSOCKS5"};
}

QStringList ConnectionSettings::proxySchemes()
{
    return {"authBasic", "authDigest", "authProprietary", "authNone", "authNtlm", "authNegotiate"};
}

storage::NetworkSettings ConnectionSettings::network() const
{
    storage::NetworkSettings network;
    if (UsaFirewall) {
        network.firewall = {toEnum<storage::Firewall::Type>(firewallTypes(), TipoFirewall),
                            {toBoolean(AutoDetectFirewall), HostFirewall.trimmed(), toPort(PortaFirewall),
                             unlessBlank(UserFirewall), unlessBlank(SenhaFirewall)}};
    }
    if (UsaProxy) {
        network.proxy = {toEnum<storage::Proxy::Authentication>(proxySchemes(), SchemaProxy),
                         {toBoolean(AutoDetectProxy), ServerProxy.trimmed(), toPort(PortaProxy), unlessBlank(UserProxy),
                          unlessBlank(SenhaProxy)}};
    }
    return network;
}

db::Parameters ConnectionSettings::appliedTo(db::Parameters parameters) const
{
    if (UsaSql && !PortaSql.isEmpty())
        parameters.port = PortaSql;
    return parameters;
}

ConnectionSettings connectionSettings()
{
    const std::scoped_lock lock(inForceMutex);
    return inForce;
}

db::Parameters directoryParameters()
{
    return connectionSettings().appliedTo(Installation::load().directory);
}

std::shared_ptr<db::Pool> directoryPool()
{
    return std::make_shared<db::Pool>(directoryParameters());
}

void LerIni()
{
    if (const auto settings = readConnectionSettings())
        putInForce(*settings);
}

QString connectionSettingsFile()
{
    return platform::programDataFile(fileName);
}

std::optional<ConnectionSettings> readConnectionSettings()
{
    const auto record = readEnvelope(connectionSettingsFile());
    return record ? std::optional(fromRecord(*record)) : std::nullopt;
}

bool saveConnectionSettings(const ConnectionSettings& settings)
{
    const QString path = writablePath();
    const EnvelopeRecord record = toRecord(settings);
    const bool allOff = isAllOff(settings);
    if (allOff)
        QFile::remove(path);

    // A file that remains, such as an administrator's in a folder closed to the user, has to be overruled.
    if ((!allOff || QFile::exists(connectionSettingsFile())) && !writeEnvelope(path, record))
        return false;
    putInForce(fromRecord(record));
    return true;
}

SettingsImport importConnectionSettings(const QString& path)
{
    // The program's other small files are envelopes too, and would read as settings with every block off.
    const auto record = readEnvelope(path);
    if (!record || (isAllOff(fromRecord(*record)) && *record != toRecord({})))
        return SettingsImport::NotSettings;
    return writeEnvelope(writablePath(), *record) ? SettingsImport::Done : SettingsImport::NotWritten;
}

} // namespace quorvan
