#include "app/account/recoveryclient.h"

#include "storage/http.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quorvan::app {

namespace {

constexpr int usualPort = 8080;
constexpr qsizetype longestLine = 64 << 10;

[[noreturn]] void refuse(const QString& reason)
{
    throw storage::Error(storage::Error::Kind::Other, "O servidor de recuperação de senha " + reason);
}

std::optional<QString> statusOf(const QByteArray& line)
{
    if (line.trimmed().isEmpty())
        return std::nullopt;
    const QJsonDocument message = QJsonDocument::fromJson(line);
    if (!message.isObject())
        refuse("enviou uma resposta inválida.");
    const QJsonValue status = message["status"];
    return status.isString() ? std::optional(status.toString()) : std::nullopt;
}

} // namespace

QUrl recoveryUrl(const QString& host)
{
    const bool isBare = !host.contains("://");
    QUrl url(isBare ? "http://" + host : host);
    if (isBare)
        url.setPort(url.port(usualPort));
    url = url.adjusted(QUrl::StripTrailingSlash);
    url.setPath((url.path() == "/" ? QString() : url.path()) + "/TServerMetodos/RecuperarEmail");
    return url;
}

void RecuperarEmail(const QUrl& url, const storage::NetworkSettings& network, const QString& Email,
                    const std::function<void(const QString& status)>& aCallback, std::stop_token stop)
{
    QByteArray pending;
    const auto take = [&](QByteArrayView piece) {
        QByteArrayList lines = pending.append(piece).split('\n');
        pending = lines.takeLast();
        if (pending.size() > longestLine)
            refuse("enviou uma resposta inválida.");
        for (const QByteArray& line : lines) {
            if (const std::optional<QString> status = statusOf(line))
                aCallback(*status);
        }
    };
    const storage::HttpResponse response = storage::HttpClient(network).send(
        {.method = "POST",
         .url = url,
         .headers = {{"Content-Type", "application/json"}},
         .body = QJsonDocument(QJsonObject{{"Email", Email}}).toJson(QJsonDocument::Compact),
         .sink = take},
        {.stop = std::move(stop)});
    if (!response.ok())
        refuse(QString("recusou o pedido (HTTP %1).").arg(response.status));
    take("\n");
}

} // namespace quorvan::app
