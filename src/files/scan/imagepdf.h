#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace quorvan::files {

/// A PDF whose pages are images: each is stored as a JPEG and fills its page, a point for each pixel. Only one image is
/// decoded at a time. Failures are thrown as std::exception.
class ImagePdf {
public:
    void addPage(const QString& imageFile);
    void write(const QString& path);

private:
    struct Page {
        QByteArray jpeg;
        int width = 0;
        int height = 0;
        bool grey = false;
    };

    QList<Page> m_pages;
};

} // namespace quorvan::files
