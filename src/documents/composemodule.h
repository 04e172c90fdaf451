#pragma once

// The one function of the module that puts pages of PDF files together. The module alone links the PDF library,
// which is loaded with it the first time that documents are joined.

#include <cstddef>

extern "C" {

/// Pages of one file that go into the result, in their order.
struct QuorvanPdfPieces {
    const char* file; ///< Path, in UTF-8.
    int first;        ///< Index of the first page taken, from 0.
    int count;        ///< How many pages; -1 for the rest of the file.
};

/// Writes the pieces, one after the other, as one PDF at the output path (UTF-8). Returns nonzero on success; on
/// failure leaves a message, cut to fit and ended by a zero, in the error buffer.
using QuorvanComposePdf = int(const QuorvanPdfPieces* pieces, std::size_t count, const char* output, char* error,
                              std::size_t errorSize);

QuorvanComposePdf quorvan_compose_pdf;
}

/// The module's file, beside the program's own code.
inline constexpr const char* composeModuleFile = "libquorvan_pdfcompose.so";
