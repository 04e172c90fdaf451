#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace quorvan::files {

/// A PDF whose pages are images: each is stored as a JPEG, with all of its pixels, and fills a page of the size that
/// its resolution gives (a 300 dpi A4 scan, an A4 page). Only one image is decoded at a time. Failures are thrown as
/// std::exception.
class ImagePdf {
public:
    void addPage(const QString& imageFile);
    void write(const QString& path);

private:
    struct Page {
        QByteArray jpeg;
        int width = 0;
        int height = 0;
        int dotsPerMeterX = 0;
        int dotsPerMeterY = 0;
        bool grey = false;
    };

    QList<Page> m_pages;
};

} // namespace quorvan::files
