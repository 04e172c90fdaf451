#include "platform/shell.h"

#include <QDesktopServices>

namespace quorvan::platform {

bool shellOpen(const QUrl& url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool shellOpenFile(const QString& path)
{
    return shellOpen(QUrl::fromLocalFile(path));
}

} // namespace quorvan::platform
