#include "files/scan/imagepdf.h"

#include "files/scan/pdfmodule.h"
#include "platform/library.h"
#include "shared/pageimage.h"

#include <QBuffer>
#include <QFile>

#include <cmath>
#include <vector>

namespace quorvan::files {

namespace {

constexpr int jpegQuality = 70;
constexpr std::size_t errorSize = 512;

/// The module and the PDF library that it brings are loaded at the first conversion. Throws std::runtime_error when
/// the module is missing, and tries again on the next call.
QuorvanWriteImagePdf* writeImagePdf()
{
    static QuorvanWriteImagePdf* const function =
        platform::moduleFunction<QuorvanWriteImagePdf>(pdfModuleFile, "quorvan_write_image_pdf");
    return function;
}

/// Pictures keep their resolution as whole dots per meter, from whole dots per inch, which are taken back. One that
/// gives none has the 72 dpi of a point for each pixel.
double pontos(int pixels, int dotsPerMeter)
{
    const double dpi = std::round(dotsPerMeter * 0.0254);
    return dpi > 0 ? pixels * 72 / dpi : pixels;
}

} // namespace

void ImagePdf::addPage(const QString& imageFile)
{
    QImage image = imageFile.isEmpty() ? QImage() : readPageImage(imageFile);
    if (image.isNull())
        throw std::runtime_error("A imagem não foi encontrada ou não pode ser lida.");
    Page page{.width = image.width(),
              .height = image.height(),
              .dotsPerMeterX = image.dotsPerMeterX(),
              .dotsPerMeterY = image.dotsPerMeterY(),
              .grey = image.allGray()};
    image.convertTo(page.grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    QBuffer jpeg(&page.jpeg);
    if (!jpeg.open(QIODevice::WriteOnly) || !image.save(&jpeg, "JPEG", jpegQuality))
        throw std::runtime_error("Não foi possível comprimir a imagem.");
    m_pages << page;
}

void ImagePdf::write(const QString& path)
{
    std::vector<QuorvanPdfPage> pages;
    for (const Page& page : std::as_const(m_pages))
        pages.push_back({page.jpeg.constData(), std::size_t(page.jpeg.size()), page.width, page.height,
                         pontos(page.width, page.dotsPerMeterX), pontos(page.height, page.dotsPerMeterY), page.grey});
    QByteArray bytes;
    const auto sink = [](void* context, const char* data, std::size_t size) {
        static_cast<QByteArray*>(context)->append(data, qsizetype(size));
    };
    char error[errorSize] = {};
    if (!writeImagePdf()(pages.data(), pages.size(), sink, &bytes, error, errorSize))
        throw std::runtime_error(error[0] != '\0' ? error : "Não foi possível gravar o PDF.");

    // Written by us, since the library does not notice a disk that fills up as the file is closed.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error(file.errorString().toStdString());
}

} // namespace quorvan::files
