#pragma once

#include <QColor>
#include <QFont>
#include <QString>

/// Colours and font styles as the database writes them.
namespace quorvan {

/// "#RRGGBB" in capitals.
QString ColorToHtml2(const QColor& Clr);

/// Reads the six hexadecimal digits after the first character. The colour is invalid when they are not there.
QColor HtmlToColor(const QString& Color);

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    /// The font with exactly this style.
    QFont appliedTo(QFont font) const;

    bool operator==(const FontStyle&) const = default;
};

/// Reads a list such as "fsBold,fsItalic", in brackets or not. Unknown names are passed over.
FontStyle StringToSet(const QString& Values);

/// The list, without brackets.
QString setToString(const FontStyle& style);

} // namespace quorvan
