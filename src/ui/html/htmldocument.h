#pragma once

#include <QImage>
#include <QTextDocument>

#include <functional>

namespace quorvan::ui {

/// The database's HTML in our default look, on screen and on paper. It reads no local file, whatever the HTML names.
class HtmlDocument : public QTextDocument {
public:
    /// A picture for which it answers null is left out.
    using PictureSource = std::function<QImage(const QUrl& address)>;

    explicit HtmlDocument(PictureSource pictures, QObject* parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    PictureSource m_pictures;
};

} // namespace quorvan::ui
