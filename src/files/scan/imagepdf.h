#pragma once

#include <QString>

#include <memory>

class QPDF;

namespace quorvan::files {

/// A PDF whose pages are images: each is stored as a JPEG and fills its page, a point for each pixel. Only one image is
/// decoded at a time. Failures are thrown as std::exception.
class ImagePdf {
public:
    ImagePdf();
    ~ImagePdf();
    Q_DISABLE_COPY_MOVE(ImagePdf)

    void addPage(const QString& imageFile);
    void write(const QString& path);

private:
    std::unique_ptr<QPDF> m_document;
};

} // namespace quorvan::files
