// The program that puts pages of PDF files together, which may come from outside: one that keeps the PDF library
// busy for good holds this process alone, which the caller ends once its time limit has passed.
//
//     quorvan-pdfcompose OUTPUT FILE FIRST COUNT [FILE FIRST COUNT]...
//
// FIRST is the index of a file's first page taken, from 0, and COUNT how many, -1 for the rest of the file. It answers
// on its standard output as platform::answer() says.

#include "platform/helperprocessmain.h"

#define POINTERHOLDER_TRANSITION 4 // Leaves out a deprecated class, and the warning about it.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <list>
#include <stdexcept>
#include <string>

namespace {

void compose(int argc, char** argv)
{
    if (argc < 5 || (argc - 2) % 3 != 0)
        throw std::invalid_argument("Não há páginas para o PDF.");
    QPDF result;
    result.emptyPDF();
    QPDFPageDocumentHelper joined(result);
    // The sources must outlive the result's writing, which reads their streams.
    std::list<QPDF> sources;
    for (int i = 2; i < argc; i += 3) {
        QPDF& source = sources.emplace_back();
        source.setSuppressWarnings(true);
        source.processFile(argv[i]);
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(source).getAllPages();
        const int total = int(pages.size());
        const int first = std::stoi(argv[i + 1]);
        const int count = std::stoi(argv[i + 2]);
        const int last = count < 0 ? total : first + count;
        if (first < 0 || first >= total || last > total)
            throw std::out_of_range(std::string("O arquivo não tem as páginas pedidas: ") + argv[i]);
        for (int p = first; p < last; ++p)
            joined.addPage(pages[std::size_t(p)], false);
    }
    QPDFWriter writer(result, argv[1]);
    writer.write();
}

} // namespace

int main(int argc, char** argv)
{
    quorvan::platform::endWithCaller();
    try {
        compose(argc, argv);
        return quorvan::platform::answer(true, {});
    } catch (const std::exception& failure) {
        return quorvan::platform::answer(false, failure.what());
    } catch (...) {
        return quorvan::platform::answer(false, "Erro desconhecido ao juntar os PDFs.");
    }
}
