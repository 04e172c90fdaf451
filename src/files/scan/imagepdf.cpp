#include "files/scan/imagepdf.h"

#include "shared/pageimage.h"

#include <QBuffer>
#include <QFile>

#define POINTERHOLDER_TRANSITION 4 // Leaves out a deprecated class, and the warning about it.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace quorvan::files {

namespace {

constexpr int jpegQuality = 70;

QPDFObjectHandle parse(const QString& text)
{
    return QPDFObjectHandle::parse(text.toStdString());
}

QPDFObjectHandle embed(QPDF& document, QImage image)
{
    const bool grey = image.allGray();
    image.convertTo(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    QBuffer jpeg;
    if (!jpeg.open(QIODevice::WriteOnly) || !image.save(&jpeg, "JPEG", jpegQuality))
        throw std::runtime_error("Não foi possível comprimir a imagem.");

    QPDFObjectHandle stream = document.newStream();
    stream.replaceDict(
        parse(QString("<< /Type /XObject /Subtype /Image /BitsPerComponent 8 /Width %1 /Height %2 /ColorSpace %3 >>")
                  .arg(image.width())
                  .arg(image.height())
                  .arg(grey ? "/DeviceGray" : "/DeviceRGB")));
    stream.replaceStreamData(jpeg.data().toStdString(), parse("/DCTDecode"), QPDFObjectHandle::newNull());
    return stream;
}

} // namespace

ImagePdf::ImagePdf()
    : m_document(std::make_unique<QPDF>())
{
    m_document->emptyPDF();
}

ImagePdf::~ImagePdf() = default;

void ImagePdf::addPage(const QString& imageFile)
{
    QImage image = imageFile.isEmpty() ? QImage() : readPageImage(imageFile);
    if (image.isNull())
        throw std::runtime_error("A imagem não foi encontrada ou não pode ser lida.");
    const QString width = QString::number(image.width());
    const QString height = QString::number(image.height());

    QPDFObjectHandle page =
        parse(QString("<< /Type /Page /MediaBox [0 0 %1 %2] /Resources << /XObject << >> >> >>").arg(width, height));
    page.getKey("/Resources").getKey("/XObject").replaceKey("/Scan", embed(*m_document, std::move(image)));
    page.replaceKey("/Contents",
                    m_document->newStream(QString("q %1 0 0 %2 0 0 cm /Scan Do Q").arg(width, height).toStdString()));
    m_document->addPage(m_document->makeIndirectObject(page), false);
}

void ImagePdf::write(const QString& path)
{
    // Written by us, since the library does not notice a disk that fills up as the file is closed.
    QPDFWriter writer(*m_document);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
    const auto size = qint64(bytes->getSize());

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(bytes->getBuffer()), size) != size
        || !file.flush())
        throw std::runtime_error(file.errorString().toStdString());
}

} // namespace quorvan::files
