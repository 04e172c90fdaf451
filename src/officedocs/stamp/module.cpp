/*
 * Encodes a text as a QR code or as Code 39 bars and hands back a grid of bytes, 1 for dark and 0
 * for light, which the caller scales and paints. The exported function works inside guarded(), so
 * whatever the encoder throws becomes a false return.
 */
#include "officedocs/stampmodule.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <exception>
#include <stdexcept>
#include <string>

// No exception leaves the module: a failure comes back as a message.

namespace {

constexpr int qrQuietZone = 4;
constexpr int code39QuietZone = 10;
/// Of the writer's scale from 0 to 8, the levels that give M.
constexpr int qrLevelM = 4;

// A null error loses only the message; the false return still tells of the failure.
template <typename Body>
bool guarded(QString* error, Body body)
{
    try {
        body();
        return true;
    } catch (const std::exception& failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
    } catch (...) {
        if (error)
            *error = QStringLiteral("Erro desconhecido ao desenhar o código.");
    }
    return false;
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool
quorvan_draw_symbol(int symbol, const QString* text, QByteArray* modules, int* width, int* height, QString* error)
{
    return guarded(error, [&] {
        if (!text || !modules || !width || !height)
            throw std::invalid_argument("Nenhum texto para o código.");
        const bool qr = symbol == QuorvanQrCode;
        if (!qr && symbol != QuorvanCode39)
            throw std::invalid_argument("Tipo de código desconhecido.");
        ZXing::MultiFormatWriter writer(qr ? ZXing::BarcodeFormat::QRCode : ZXing::BarcodeFormat::Code39);
        writer.setMargin(qr ? qrQuietZone : code39QuietZone);
        if (qr)
            writer.setEccLevel(qrLevelM).setEncoding(ZXing::CharacterSet::UTF8);
        // The sizes asked are below what a symbol needs, so the writer gives one cell for each
        // module, quiet zone included. Bars need one row.
        const ZXing::BitMatrix matrix = writer.encode(text->toStdWString(), 0, qr ? 0 : 1);
        *width = matrix.width();
        *height = qr ? matrix.height() : 1;
        // Stored row by row: at width 29, module (3, 2) is byte 2 * 29 + 3 = 61.
        modules->resize(qsizetype(*width) * *height);
        for (int y = 0; y < *height; ++y)
            for (int x = 0; x < *width; ++x)
                (*modules)[qsizetype(y) * *width + x] = matrix.get(x, y) ? 1 : 0;
    });
}
