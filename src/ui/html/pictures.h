#pragma once

#include "shared/loader.h"

#include <QHash>
#include <QImage>
#include <QUrl>

#include <array>

namespace quorvan::ui {

/// Blocks. Null when the address is not HTTP, does not answer, or holds no picture of a reasonable size.
QImage fetchPicture(const QUrl& address, std::stop_token stop = {});

/// The pictures of one page of HTML, fetched in the background a few at a time.
class Pictures {
public:
    explicit Pictures(std::function<void()> arrived);

    /// Null until it has arrived. The first call for an address starts its fetch.
    QImage picture(const QUrl& address);

    void clear();

private:
    void fetchNext();

    std::function<void()> m_arrived;
    QHash<QUrl, QImage> m_known;
    QList<QUrl> m_waiting;
    std::array<Loader, 3> m_fetches; ///< Few, so that a slow site leaves workers for the database.
};

} // namespace quorvan::ui
