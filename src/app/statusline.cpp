/*
 * Shows either a muted progress text or an error, whose details go to the tool tip.
 */
#include "app/statusline.h"

#include "ui/theme.h"

#include <QTextDocument>

namespace quorvan::app {

StatusLine::StatusLine(const QString& objectName)
{
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void StatusLine::showText(const QString& text)
{
    ui::setRole(this, "muted");
    setText(text);
    setToolTip({});
}

void StatusLine::showError(const QString& text, const QString& details)
{
    ui::setRole(this, "error");
    setText(text);
    // Tool tips may be read as rich text, so the details are escaped and show literally.
    setToolTip(details.isEmpty() ? QString() : Qt::convertFromPlainText(details, Qt::WhiteSpaceNormal));
}

} // namespace quorvan::app
