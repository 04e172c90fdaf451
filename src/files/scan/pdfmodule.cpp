/*
 * Builds a PDF in memory from JPEG pictures, one to a page, and hands its bytes to the caller's
 * sink. The exported function checks its arguments, adds the pages in order through addPage(), and
 * writes the document only once all are in. The helpers report bad input by throwing, which the
 * exported function turns into a message and a zero result.
 */
#include "files/scan/pdfmodule.h"

#define POINTERHOLDER_TRANSITION 4 // Leaves out a deprecated class, and the warning about it.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

QPDFObjectHandle embed(QPDF& document, const QuorvanPdfPage& page)
{
    QPDFObjectHandle stream = document.newStream();
    stream.replaceDict(QPDFObjectHandle::parse("<< /Type /XObject /Subtype /Image /BitsPerComponent 8 /Width "
                                               + std::to_string(page.width) + " /Height " + std::to_string(page.height)
                                               + " /ColorSpace " + (page.grey ? "/DeviceGray" : "/DeviceRGB") + " >>"));
    // Must follow replaceDict(), since this call enters the filter in the dictionary that the
    // other replaces. The JPEG bytes go in as they are, without another loss of quality.
    stream.replaceStreamData(std::string(page.jpeg, page.size), QPDFObjectHandle::parse("/DCTDecode"),
                             QPDFObjectHandle::newNull());
    return stream;
}

/// Whatever the locale says.
std::string real(double value)
{
    // PDF numbers take a decimal point and no exponent. Three decimals are kept, so 595.2756
    // becomes "595.276"; a number too long for the buffer is refused below.
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 3);
    if (end.ec != std::errc())
        throw std::invalid_argument("O tamanho da página é inválido.");
    return {text.data(), end.ptr};
}

void addPage(QPDF& document, const QuorvanPdfPage& image)
{
    if (!image.jpeg || image.size == 0 || image.width <= 0 || image.height <= 0)
        throw std::invalid_argument("A página não tem imagem.");
    // The page and the image that fills it. A long picture at a low resolution makes a long page, as it always did.
    if (!(image.pageWidth >= 1 && image.pageHeight >= 1 && std::isfinite(image.pageWidth)
          && std::isfinite(image.pageHeight)))
        throw std::invalid_argument("O tamanho da página é inválido.");
    // One text serves both the page box and the image's matrix, so rounding cannot make them
    // differ.
    const std::string width = real(image.pageWidth);
    const std::string height = real(image.pageHeight);
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 " + width + ' ' + height
                                                    + "] /Resources << /XObject << >> >> >>");
    page.getKey("/Resources").getKey("/XObject").replaceKey("/Scan", embed(document, image));
    // PDF draws an image in a unit square, which the matrix stretches to the page's width and
    // height from its lower left corner.
    page.replaceKey("/Contents", document.newStream("q " + width + " 0 0 " + height + " 0 0 cm /Scan Do Q"));
    // False appends the page after the others, which keeps the caller's order.
    document.addPage(document.makeIndirectObject(page), false);
}

} // namespace

// No exception leaves the module: a failure comes back as a message.
extern "C" __attribute__((visibility("default"))) int quorvan_write_image_pdf(const QuorvanPdfPage* pages,
                                                                              std::size_t count, QuorvanPdfSink* sink,
                                                                              void* context, char* error,
                                                                              std::size_t errorSize)
{
    const auto report = [error, errorSize](const char* text) {
        if (error && errorSize > 0) {
            // strncpy() adds no zero when the text fills the space, so the last byte is set apart.
            std::strncpy(error, text, errorSize - 1);
            error[errorSize - 1] = '\0';
        }
    };
    try {
        if ((!pages && count > 0) || !sink)
            throw std::invalid_argument("Não há páginas para o PDF.");
        QPDF document;
        document.emptyPDF();
        for (std::size_t i = 0; i < count; ++i)
            addPage(document, pages[i]);
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
        // The bytes belong to the buffer, which ends with this block: a sink that needs them later
        // has to copy them.
        sink(context, reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
        return 1;
    } catch (const std::exception& thrown) {
        report(thrown.what());
    } catch (...) {
        report("Falha desconhecida ao gravar o PDF.");
    }
    return 0;
}
