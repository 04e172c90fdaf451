#pragma once

// An open PDF document, which the reader program reads for the viewer, and the function of the module that reads QR
// codes. The program alone links the PDF library, and the module the barcode library, loaded with it the first time
// that a code is looked for.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <stop_token>

namespace quorvan::inbox {

/// Text of a page and the rectangles that it covers, in points from the page's top left corner.
struct TrechoPdf {
    QString texto;
    QList<QRectF> areas;
};

/// An open document, opened on any thread and then used by one thread at a time.
class PaginasPdf {
public:
    virtual ~PaginasPdf() = default;

    virtual int pageCount() const = 0;
    /// In points.
    virtual QSizeF pageSize(int page) const = 0;
    /// The page, or a part of it in points, drawn into an image of that size. A stop gives the document up, and with
    /// it every later request, for one that nobody shows any longer.
    virtual QImage render(int page, QSize size, const QRectF& part = {}, const std::stop_token& stop = {}) const = 0;
    virtual TrechoPdf pageText(int page) const = 0;
    /// The text that runs between two points of the page, in reading order.
    virtual TrechoPdf textBetween(int page, QPointF from, QPointF to) const = 0;
    /// Each place where the text stands, without regard to case.
    /// A stop gives the document up, as render()'s does.
    virtual QList<TrechoPdf> find(int page, const QString& text, const std::stop_token& stop = {}) const = 0;
};

} // namespace quorvan::inbox

extern "C" {

/// Sets the text to that of the first QR code found in the image, or empties it.
using QuorvanReadQrCode = void(const QImage* image, QString* text);

QuorvanReadQrCode quorvan_read_qr_code;
}

/// The module's file, beside the program's own code.
inline constexpr const char* readerModuleFile = "libquorvan_qrreader.so";
