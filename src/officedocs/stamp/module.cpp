#include "officedocs/stampmodule.h"

#define POINTERHOLDER_TRANSITION 4 // Leaves out a deprecated class, and the warning about it.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

// No exception leaves the module: a failure comes back as a message.

namespace {

constexpr int qrQuietZone = 4;
constexpr int code39QuietZone = 10;
/// Of the writer's scale from 0 to 8, the levels that give M.
constexpr int qrLevelM = 4;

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
            *error = QStringLiteral("Erro desconhecido da biblioteca de PDF.");
    }
    return false;
}

QPDFObjectHandle::Rectangle shownBox(QPDFPageObjectHelper& page)
{
    return page.getCropBox().getArrayAsRectangle();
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
        const ZXing::BitMatrix matrix = writer.encode(text->toStdWString(), 0, qr ? 0 : 1);
        *width = matrix.width();
        *height = qr ? matrix.height() : 1;
        modules->resize(qsizetype(*width) * *height);
        for (int y = 0; y < *height; ++y)
            for (int x = 0; x < *width; ++x)
                (*modules)[qsizetype(y) * *width + x] = matrix.get(x, y) ? 1 : 0;
    });
}

extern "C" __attribute__((visibility("default"))) bool quorvan_page_sizes(const QString* file, QList<QSizeF>* sizes,
                                                                          QString* error)
{
    return guarded(error, [&] {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processFile(file->toLocal8Bit().constData());
        sizes->clear();
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
            const QPDFObjectHandle::Rectangle box = shownBox(page);
            QPDFObjectHandle rotation = page.getAttribute("/Rotate", false);
            const int turns = rotation.isInteger() ? int(((rotation.getIntValue() / 90) % 4 + 4) % 4) : 0;
            const double across = box.urx - box.llx;
            const double down = box.ury - box.lly;
            sizes->append(turns % 2 ? QSizeF(down, across) : QSizeF(across, down));
        }
    });
}

extern "C" __attribute__((visibility("default"))) bool quorvan_overlay_pages(const QString* file,
                                                                             const QByteArray* overlay,
                                                                             const QList<int>* pages,
                                                                             QByteArray* result, QString* error)
{
    return guarded(error, [&] {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processFile(file->toLocal8Bit().constData());
        QPDF stamps;
        stamps.setSuppressWarnings(true);
        stamps.processMemoryFile("carimbo", overlay->constData(), size_t(overlay->size()));
        std::vector<QPDFPageObjectHelper> targets = QPDFPageDocumentHelper(document).getAllPages();
        std::vector<QPDFPageObjectHelper> sources = QPDFPageDocumentHelper(stamps).getAllPages();
        if (sources.size() < size_t(pages->size()))
            throw std::invalid_argument("Faltam páginas de carimbo.");
        for (qsizetype k = 0; k < pages->size(); ++k) {
            const int index = pages->at(k);
            if (index < 0 || size_t(index) >= targets.size())
                throw std::out_of_range("O documento não tem a página a carimbar.");
            QPDFPageObjectHelper& page = targets[size_t(index)];
            page.flattenRotation();
            QPDFObjectHandle form = document.copyForeignObject(sources[size_t(k)].getFormXObjectForPage());
            QPDFObjectHandle resources = page.getAttribute("/Resources", true);
            if (!resources.isDictionary()) {
                resources = QPDFObjectHandle::newDictionary();
                page.getObjectHandle().replaceKey("/Resources", resources);
            }
            if (!resources.getKey("/XObject").isDictionary())
                resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
            int suffix = 0;
            const std::string name = resources.getUniqueResourceName("/Carimbo", suffix);
            resources.getKey("/XObject").replaceKey(name, form);
            // The page's own drawing keeps to itself whatever state it leaves, and the stamp goes over it.
            const std::string placed = page.placeFormXObject(form, name, shownBox(page), true, true, true);
            page.addPageContents(document.newStream("q\n"), true);
            page.addPageContents(document.newStream("\nQ\n" + placed + "\n"), false);
        }
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
        *result = QByteArray(reinterpret_cast<const char*>(bytes->getBuffer()), qsizetype(bytes->getSize()));
    });
}
