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

/// A gateway's auto-detection, which the file keeps as the text "TRUE" or "FALSE".
struct AutoDetectKey {
    const char* name;
    std::optional<bool> Settings::*value;
};

struct Block {
    const char* name;
    bool Settings::*on;
    std::optional<AutoDetectKey> autoDetect;
    std::vector<Key> keys;
};

const Block blocks[] = {
    {"USEFirewall",
     &Settings::usaFirewall,
     AutoDetectKey{"FirewallAutoDetect", &Settings::autoDetectFirewall},
     {{"FirewallTipo", &Settings::tipoFirewall},
      {"FirewallHost", &Settings::hostFirewall},
      {"FirewallPort", &Settings::portaFirewall},
      {"FirewallUser", &Settings::userFirewall},
      {"FirewallPassword", &Settings::senhaFirewall, true}}},
    {"USEProxy",
     &Settings::usaProxy,
     AutoDetectKey{"ProxyAutoDetect", &Settings::autoDetectProxy},
     {{"ProxyAuthScheme", &Settings::schemaProxy},
      {"ProxyServer", &Settings::serverProxy},
      {"ProxyPort", &Settings::portaProxy},
      {"ProxyUser", &Settings::userProxy},
      {"ProxyPassword", &Settings::senhaProxy, true}}},
    {"USESQL", &Settings::usaSql, std::nullopt, {{"PortaSQL", &Settings::portaSql}}},
};

/// A boolean as the file may hold it: "TRUE" or "FALSE" in any case, or a number, true unless zero.
std::optional<bool> toBoolean(const QString& text)
{
    bool isNumber = false;
    if (const double number = text.toDouble(&isNumber); isNumber)
        return number != 0;
    const QString word = text.toUpper();
    if (word != "TRUE" && word != "FALSE")
        return std::nullopt;
    return word == "TRUE";
}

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
    return !settings.usaFirewall && !settings.usaProxy && !settings.usaSql;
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
        if (const auto& autoDetect = block.autoDetect; autoDetect && settings.*block.on) {
            if (const std::optional<bool> on = settings.*autoDetect->value)
                record.setText(autoDetect->name, *on ? "TRUE" : "FALSE");
        }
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
        if (const auto& autoDetect = block.autoDetect)
            settings.*autoDetect->value = toBoolean(record.text(autoDetect->name));
        for (const Key& key : block.keys)
            settings.*key.value = key.secret ? record.secret(key.name) : record.text(key.name);
    }
    return settings;
}

[[noreturn]] void refuse(const QString& what)
{
    throw storage::Error(storage::Error::Kind::Other, "Configurações de firewall e proxy: " + what + '.');
}

bool autoDetection(const std::optional<bool>& autoDetect)
{
    if (!autoDetect)
        refuse("o arquivo não tem um valor válido para Auto Detect");
    return *autoDetect;
}

int toPort(const QString& text)
{
    bool valid = true;
    const int port = unlessBlank(text).isEmpty() ? 0 : text.toUShort(&valid);
    if (!valid)
        refuse(QString("'%1' não é uma porta válida").arg(text));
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
    if (usaFirewall) {
        network.firewall = {toEnum<storage::Firewall::Type>(firewallTypes(), tipoFirewall),
                            {autoDetection(autoDetectFirewall), hostFirewall.trimmed(), toPort(portaFirewall),
                             unlessBlank(userFirewall), unlessBlank(senhaFirewall)}};
    }
    if (usaProxy) {
        network.proxy = {toEnum<storage::Proxy::Authentication>(proxySchemes(), schemaProxy),
                         {autoDetection(autoDetectProxy), serverProxy.trimmed(), toPort(portaProxy),
                          unlessBlank(userProxy), unlessBlank(senhaProxy)}};
    }
    return network;
}

db::Parameters ConnectionSettings::appliedTo(db::Parameters parameters) const
{
    if (usaSql && !portaSql.isEmpty())
        parameters.port = portaSql;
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
