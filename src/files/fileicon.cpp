/*
 * Picks an icon by a name's extension alone: fileIcon takes the desktop theme's icon for the MIME
 * type, else the first match in the kinds table, else a plain file icon.
 */
#include "files/fileicon.h"

#include "files/repository.h"
#include "ui/theme.h"

#include <QMimeDatabase>

namespace quorvan::files {

namespace {

struct Kind {
    const char* mimeIcon; ///< A part of the type's icon name, or of its generic one.
    const char* icon;
    QColor tint;
};

// The first match wins, so "text-csv" has to stand before "text-", or a CSV file would get the
// muted text icon.
constexpr Kind kinds[] = {
    {"application-pdf", "file-text", ui::color::danger},
    {"spreadsheet", "file-sheet", ui::color::success},
    {"text-csv", "file-sheet", ui::color::success},
    {"x-office-document", "file-text", ui::color::blue},
    {"message-", "mail", ui::color::blue},
    {"image-", "file-image", ui::color::warning},
    {"audio-", "file-media", ui::color::accent},
    {"video-", "file-media", ui::color::accent},
    {"package-", "file-archive", ui::color::warning},
    {"text-", "file-text", ui::color::muted},
};

} // namespace

QIcon fileIcon(const QString& name)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile("file" + extensao(name), QMimeDatabase::MatchExtension);
    if (!type.isDefault() && QIcon::hasThemeIcon(type.iconName()))
        return QIcon::fromTheme(type.iconName());

    // The space keeps a pattern from matching across the end of one name and the start of the
    // other.
    const QString names = type.iconName() + ' ' + type.genericIconName();
    const auto kind = std::ranges::find_if(kinds, [&](const Kind& each) { return names.contains(each.mimeIcon); });
    return kind == std::end(kinds) ? ui::icon("file", ui::color::muted) : ui::icon(kind->icon, kind->tint);
}

} // namespace quorvan::files
