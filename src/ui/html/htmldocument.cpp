/*
 * Turns the database's HTML into a text document with one style sheet, and answers what the HTML
 * refers to without opening a file. A picture written into its own data: address is decoded on the
 * spot, any other picture is asked of the source given at construction, and a resource that is no
 * picture gets an empty text.
 */
#include "ui/html/htmldocument.h"

#include <QUrl>

namespace quorvan::ui {

namespace {

constexpr auto styleSheet = R"(
    a { color: #2A579A; text-decoration: none; }
    h1, h2, h3, h4 { color: #2A579A; font-weight: 600; margin-top: 10px; margin-bottom: 4px; }
    p { margin-top: 4px; margin-bottom: 4px; }
    th { color: #475467; background-color: #F7F8FA; font-weight: 600; padding: 3px 6px; }
    table { border-collapse: collapse; border-color: #DDE2E9; }
)";

/// Given a null picture, Qt would look for a file of that name and then draw a broken-picture sign.
QImage orBlank(const QImage& picture)
{
    if (!picture.isNull())
        return picture;
    QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
}

} // namespace

HtmlDocument::HtmlDocument(PictureSource pictures, QObject* parent)
    : QTextDocument(parent)
    , m_pictures(std::move(pictures))
{
    setDefaultStyleSheet(styleSheet);
    setUndoRedoEnabled(false);
}

QVariant HtmlDocument::loadResource(int type, const QUrl& name)
{
    if (type != ImageResource)
        return QString();
    if (name.scheme() != "data")
        return orBlank(m_pictures(name));

    // The bytes follow the first comma: "image/png;base64,iVBO" leaves "iVBO".
    const QImage embedded = orBlank(QImage::fromData(QByteArray::fromBase64(name.path().section(u',', 1).toLatin1())));
    // A picture from the source is not stored like this, as it may be blank now and arrive later.
    addResource(type, name, embedded);
    return embedded;
}

} // namespace quorvan::ui
