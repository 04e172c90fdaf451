/*
 * Looks for a QR code with ZXing in an 8-bit grey copy of the caller's image.
 */
#include "inbox/readermodule.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

extern "C" __attribute__((visibility("default"))) void quorvan_read_qr_code(const QImage* image, QString* text)
{
    const QImage grey = image->convertToFormat(QImage::Format_Grayscale8);
    // The view borrows the pixels of grey, whose rows may be padded, so the line length goes along
    // with the width.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true));
    *text = result.isValid() ? QString::fromStdString(result.text()) : QString();
}
