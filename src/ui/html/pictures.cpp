/*
 * Fetches pictures over HTTP and keeps them by address. The first request for an address queues
 * it; fetchNext() gives the oldest one in the queue to an idle loader, and its result is stored
 * before the next is started. A failure ends as a null picture, just like an address that is not
 * HTTP.
 */
#include "ui/html/pictures.h"

#include "shared/connectionsettings.h"
#include "storage/http.h"

#include <QBuffer>
#include <QImageReader>

namespace quorvan::ui {

namespace {

constexpr qint64 maxBytes = 8 << 20;
constexpr qint64 maxPixels = 30'000'000;
constexpr QSize maxShown(1600, 1600);

QImage decode(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The size is read before the pixels are decoded, so a huge picture costs no memory; one that
    // does not tell its size is refused. 6000 x 5000 just passes. The product is taken in 64 bits,
    // as it could overflow an int.
    if (size.isEmpty() || qint64(size.width()) * size.height() > maxPixels)
        return {};
    // Larger pictures shrink while they are read, in proportion: 3200 x 800 becomes 1600 x 400.
    // Smaller ones are not enlarged.
    if (size.boundedTo(maxShown) != size)
        reader.setScaledSize(size.scaled(maxShown, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

QImage fetchPicture(const QUrl& address, std::stop_token stop)
{
    using namespace std::chrono_literals;
    if (address.scheme() != "http" && address.scheme() != "https")
        return {};
    try {
        const storage::HttpRequest request{
            .url = address, .maxBodySize = maxBytes, .followRedirects = true, .timeouts = {.total = 50s}};
        const storage::HttpResponse response =
            storage::HttpClient(connectionSettings().network()).send(request, {.stop = std::move(stop)});
        return response.ok() ? decode(response.body) : QImage();
    } catch (const storage::Error&) {
        return {}; // The text is worth reading without its pictures.
    }
}

Pictures::Pictures(std::function<void()> arrived)
    : m_arrived(std::move(arrived))
{
}

QImage Pictures::picture(const QUrl& address)
{
    if (!m_known.contains(address)) {
        // The null entry marks the address as known, so that asking again starts no second fetch.
        // A failed one stays null until clear().
        m_known.insert(address, {});
        m_waiting.append(address);
        fetchNext();
    }
    return m_known.value(address);
}

void Pictures::clear()
{
    for (Loader& fetch : m_fetches)
        fetch.cancel();
    m_waiting.clear();
    m_known.clear();
}

void Pictures::fetchNext()
{
    const auto idle = std::ranges::find_if_not(m_fetches, &Loader::isRunning);
    if (idle == m_fetches.end() || m_waiting.isEmpty())
        return;

    const QUrl address = m_waiting.takeFirst();
    idle->startTask([address](std::stop_token stop) { return fetchPicture(address, std::move(stop)); },
                    [this, address](const QImage& picture) {
                        m_known.insert(address, picture);
                        fetchNext();
                        if (!picture.isNull())
                            m_arrived();
                    });
}

} // namespace quorvan::ui
