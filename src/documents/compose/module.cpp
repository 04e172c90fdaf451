/*
 * Joins page ranges of several PDF files into one, behind a plain C function. Each piece opens its
 * file anew, has its range checked against the page count and adds its pages to a single result,
 * which is written only after the last piece has passed. An exception on the way becomes text in
 * the caller's buffer and a zero return.
 */
#include "documents/composemodule.h"

#define POINTERHOLDER_TRANSITION 4 // Leaves out a deprecated class, and the warning about it.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstring>
#include <exception>
#include <list>
#include <stdexcept>
#include <string>

// No exception leaves the module: a failure comes back as a message.
extern "C" __attribute__((visibility("default"))) int quorvan_compose_pdf(const QuorvanPdfPieces* pieces,
                                                                          std::size_t count, const char* output,
                                                                          char* error, std::size_t errorSize)
{
    // strncpy writes no terminator when the text fills its limit, so the last byte is set by hand:
    // a buffer of 8 holds at most 7 bytes of text.
    const auto report = [error, errorSize](const char* text) {
        if (error && errorSize > 0) {
            std::strncpy(error, text, errorSize - 1);
            error[errorSize - 1] = '\0';
        }
    };
    try {
        if (!pieces || count == 0 || !output)
            throw std::invalid_argument("Não há páginas para o PDF.");
        QPDF result;
        result.emptyPDF();
        QPDFPageDocumentHelper joined(result);
        // The sources must outlive the result's writing, which reads their streams.
        std::list<QPDF> sources;
        for (std::size_t i = 0; i < count; ++i) {
            QPDF& source = sources.emplace_back();
            source.processFile(pieces[i].file);
            const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(source).getAllPages();
            const int total = int(pages.size());
            const int first = pieces[i].first;
            // In a file of 5 pages, first 2 with count -1 or 3 takes indexes 2 to 4; count 4 makes
            // last 6, which is refused.
            const int last = pieces[i].count < 0 ? total : first + pieces[i].count;
            if (first < 0 || first >= total || last > total)
                throw std::out_of_range(std::string("O arquivo não tem as páginas pedidas: ") + pieces[i].file);
            for (int p = first; p < last; ++p)
                joined.addPage(pages[std::size_t(p)], false);
        }
        QPDFWriter writer(result, output);
        writer.write();
        return 1;
    } catch (const std::exception& failure) {
        report(failure.what());
    } catch (...) {
        report("Erro desconhecido ao juntar os PDFs.");
    }
    return 0;
}
