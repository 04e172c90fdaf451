#pragma once

// The one function of the module that writes image PDFs. The module alone links the PDF library, which is loaded
// with it the first time that a scan is converted.

#include <cstddef>

extern "C" {

struct QuorvanPdfPage {
    const char* jpeg; ///< The page's picture, a JPEG file in memory.
    std::size_t size;
    int width; ///< In pixels, all of which the page keeps.
    int height;
    double pageWidth; ///< In points, from the picture's resolution.
    double pageHeight;
    int grey; ///< Nonzero for one channel of grey, else RGB.
};

using QuorvanPdfSink = void(void* context, const char* bytes, std::size_t size);

/// Makes a PDF of the pages, each image filling its page, and hands the whole file to the sink. Returns nonzero on
/// success; on failure leaves a message, cut to fit and ended by a zero, in the error buffer.
using QuorvanWriteImagePdf = int(const QuorvanPdfPage* pages, std::size_t count, QuorvanPdfSink* sink, void* context,
                                 char* error, std::size_t errorSize);

QuorvanWriteImagePdf quorvan_write_image_pdf;
}

/// The module's file, beside the program's own code.
inline constexpr const char* pdfModuleFile = "libquorvan_imagepdf.so";
