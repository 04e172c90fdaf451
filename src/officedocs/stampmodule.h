#pragma once

// The functions of the module that draws barcodes and lays stamps onto PDF pages. The module alone links the barcode
// and PDF libraries, which are loaded with it the first time that a document is stamped.

#include <QByteArray>
#include <QList>
#include <QSizeF>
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

/// The size in points of each page of the file as it is shown, turned by its rotation. Returns false with the reason.
using QuorvanPageSizes = bool(const QString* file, QList<QSizeF>* sizes, QString* error);

/// Lays page k of the overlay, a PDF in memory of the same page sizes, over page pages[k] (from 0) of the file, and
/// hands back the whole stamped document. Pages that turn are set upright first, so that the overlay stands as the
/// page is shown. Returns false with the reason.
using QuorvanOverlayPages = bool(const QString* file, const QByteArray* overlay, const QList<int>* pages,
                                 QByteArray* result, QString* error);

QuorvanDrawSymbol quorvan_draw_symbol;
QuorvanPageSizes quorvan_page_sizes;
QuorvanOverlayPages quorvan_overlay_pages;
}

/// The module's file, beside the program's own code.
inline constexpr const char* stampModuleFile = "libquorvan_stamp.so";
