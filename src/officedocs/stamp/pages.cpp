// The program that reads the pages of a PDF to stamp, which may come from outside, and lays the stamps over them: a
// document that keeps the PDF library busy for good holds this process alone, which the caller ends once its time
// limit has passed. Each command answers on the standard output as platform::answer() says:
//
//     quorvan-pdfstamp sizes FILE                 the size in points of each page as it is shown, turned by its
//                                                 rotation: a line "width height" for each
//     quorvan-pdfstamp overlay FILE STAMPS PAGES  lays page k of the PDF STAMPS, of the same page sizes, over page
//                                                 k of the comma-separated PAGES (from 0) of the file; pages that
//                                                 turn are set upright first, so that the stamp stands as the page is
//                                                 shown. The whole stamped document
//     quorvan-pdfstamp first FILE WHOLE           the first page of the file alone or, when WHOLE is 1, the first
//                                                 page, a copy of it and then the others

#include "platform/helperprocessmain.h"

#include <QList>

#define POINTERHOLDER_TRANSITION 4 // Leaves out a deprecated class, and the warning about it.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

QByteArray written(QPDF& document)
{
    QPDFWriter writer(document);
    writer.setOutputMemory();
    // The office files and prints what it writes: an input's password and restrictions, which any reader can open
    // past since they ask no password to read, are not carried over, as the joined documents carry none.
    writer.setPreserveEncryption(false);
    writer.write();
    const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(bytes->getBuffer()), qsizetype(bytes->getSize()));
}

void open(QPDF& document, const char* file)
{
    document.setSuppressWarnings(true);
    document.processFile(file);
}

/// What a viewer shows of the page: its crop box where it lies on the paper.
QPDFObjectHandle::Rectangle shownBox(QPDFPageObjectHelper& page)
{
    const QPDFObjectHandle::Rectangle crop = page.getCropBox().getArrayAsRectangle();
    const QPDFObjectHandle::Rectangle paper = page.getMediaBox().getArrayAsRectangle();
    const QPDFObjectHandle::Rectangle shown(std::max(crop.llx, paper.llx), std::max(crop.lly, paper.lly),
                                            std::min(crop.urx, paper.urx), std::min(crop.ury, paper.ury));
    // A crop box off the paper is no box at all; the paper is shown whole.
    return shown.llx < shown.urx && shown.lly < shown.ury ? shown : paper;
}

QByteArray pageSizes(const char* file)
{
    QPDF document;
    open(document, file);
    QByteArray sizes;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
        const QPDFObjectHandle::Rectangle box = shownBox(page);
        QPDFObjectHandle rotation = page.getAttribute("/Rotate", false);
        const int turns = rotation.isInteger() ? int(((rotation.getIntValue() / 90) % 4 + 4) % 4) : 0;
        const double across = box.urx - box.llx;
        const double down = box.ury - box.lly;
        sizes += QByteArray::number(turns % 2 ? down : across, 'g', 17) + ' '
               + QByteArray::number(turns % 2 ? across : down, 'g', 17) + '\n';
    }
    return sizes;
}

QByteArray overlayPages(const char* file, const char* overlay, const char* list)
{
    QPDF document;
    open(document, file);
    QPDF stamps;
    open(stamps, overlay);
    std::vector<int> pages;
    for (const QByteArray& page : QByteArray(list).split(','))
        pages.push_back(page.toInt());
    std::vector<QPDFPageObjectHelper> targets = QPDFPageDocumentHelper(document).getAllPages();
    std::vector<QPDFPageObjectHelper> sources = QPDFPageDocumentHelper(stamps).getAllPages();
    if (sources.size() < pages.size())
        throw std::invalid_argument("Faltam páginas de carimbo.");
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const int index = pages[k];
        if (index < 0 || std::size_t(index) >= targets.size())
            throw std::out_of_range("O documento não tem a página a carimbar.");
        QPDFPageObjectHelper& page = targets[std::size_t(index)];
        page.flattenRotation();
        QPDFObjectHandle form = document.copyForeignObject(sources[k].getFormXObjectForPage());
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
    return written(document);
}

QByteArray firstPage(const char* file, bool whole)
{
    QPDF document;
    open(document, file);
    QPDFPageDocumentHelper pages(document);
    std::vector<QPDFPageObjectHelper> all = pages.getAllPages();
    if (all.empty())
        throw std::invalid_argument("O documento não tem páginas.");
    if (whole)
        pages.addPageAt(all.front().shallowCopyPage(), false, all.front());
    else
        for (std::size_t i = 1; i < all.size(); ++i)
            pages.removePage(all[i]);
    return written(document);
}

QByteArray command(int argc, char** argv)
{
    const std::string name = argc > 1 ? argv[1] : "";
    if (name == "sizes" && argc == 3)
        return pageSizes(argv[2]);
    if (name == "overlay" && argc == 5)
        return overlayPages(argv[2], argv[3], argv[4]);
    if (name == "first" && argc == 4)
        return firstPage(argv[2], std::strcmp(argv[3], "1") == 0);
    throw std::invalid_argument("Pedido desconhecido.");
}

} // namespace

int main(int argc, char** argv)
{
    quorvan::platform::endWithCaller();
    try {
        return quorvan::platform::answer(true, command(argc, argv));
    } catch (const std::exception& failure) {
        return quorvan::platform::answer(false, failure.what());
    } catch (...) {
        return quorvan::platform::answer(false, "Erro desconhecido da biblioteca de PDF.");
    }
}
