#include "shared/installation.h"

#include "platform/paths.h"

#include <QSettings>

#include <algorithm>

namespace quorvan {

Installation Installation::load()
{
    const QSettings file(platform::installationFile(), QSettings::IniFormat);
    // QSettings reads an unquoted value with commas as a list.
    const auto text = [&file](const char* key, const QString& fallback = {}) {
        return file.value(key, fallback).toStringList().join(',');
    };

    Installation installation;
    db::Parameters& directory = installation.directory;
    const bool sqlServer = text("database/dialect").compare("sqlserver", Qt::CaseInsensitive) == 0;
    directory.server = sqlServer ? db::Server::SqlServer : db::Server::PostgreSql;
    directory.driver = text("database/driver");
    directory.port = text("database/port");
    directory.encrypt = file.value("database/encrypt", true).toBool();
    directory.certificateAuthority = text("database/certificate_authority");
    directory.host = text("directory/host");
    directory.database = text("directory/database");
    directory.user = text("directory/login");
    directory.password = text("directory/password");
    directory.workstation = platform::workstationName();

    installation.storageEndpoint = text("storage/endpoint", "https://{account}.blob.core.windows.net");
    installation.testAccount = text("storage/test_account");
    installation.testKey = text("storage/test_key");
    installation.updateEndpoint = text("update/endpoint");
    installation.publisherKey = text("update/publisher_key");
    installation.envelopeKey = text("files/envelope_key");
    installation.recoveryHost = text("recovery/host");
    installation.ocrEngine = text("ocr/engine", "tesseract");
    installation.ocrData = text("ocr/data");
    installation.webSearch = text("browser/web_search", "https://duckduckgo.com/html/?q={q}");
    installation.guidePortal = text("guide/portal");
    installation.guidePortalSeconds = std::max(1, file.value("guide/limit_seconds", 60).toInt());
    installation.pdfSeconds = std::max(1, file.value("pdf/limit_seconds", 20).toInt());
    installation.phoneAppPage = text("links/phone_app");
    installation.phoneReceiver = {.address = text("scanner/listen_address", "127.0.0.1"),
                                  .port = text("scanner/listen_port", "19071").toUShort(),
                                  .pairingCode = text("scanner/pairing_code", "9071")};
    return installation;
}

} // namespace quorvan
