#pragma once

// The function of the module that draws barcodes. The module alone links the barcode library, which is loaded with it
// the first time that a document is stamped. The pages that take the stamp are read, and the stamp laid over them, by
// the program quorvan-pdfstamp (stamp/pages.cpp).

#include <QByteArray>
#include <QString>

extern "C" {

enum QuorvanSymbol : int {
    QuorvanQrCode = 0, ///< Error correction M, a quiet zone of 4 modules.
    QuorvanCode39 = 1, ///< Full ASCII where a character needs it, a quiet zone of 10 modules.
};

/// The symbol's modules, quiet zone included, one byte each, row after row, nonzero for a dark one; a Code 39 symbol
/// is one row. Returns false with the reason in the error.
using QuorvanDrawSymbol = bool(int symbol, const QString* text, QByteArray* modules, int* width, int* height,
                               QString* error);

QuorvanDrawSymbol quorvan_draw_symbol;
}

/// The module's file, beside the program's own code.
inline constexpr const char* stampModuleFile = "libquorvan_stamp.so";
