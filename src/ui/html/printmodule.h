#pragma once

// The one function of the module that asks for a printer. The module alone links Qt Print Support, which is loaded
// with it the first time that the user prints.

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace quorvan::ui {

/// Receives the printer that the user chose.
using PrinterChosen = std::function<void(std::shared_ptr<QPagedPaintDevice> printer)>;

} // namespace quorvan::ui

extern "C" {

/// Opens the print dialog "PrintDialog", a child of the parent, without a page range, for a document of that name. Once
/// the user accepts, the chosen printer goes to a copy of `chosen`. The dialog deletes itself as it closes.
using QuorvanAskForPrinter = void(QWidget* parent, const char* documentName, const quorvan::ui::PrinterChosen* chosen);

QuorvanAskForPrinter quorvan_ask_for_printer;
}

/// The module's file, beside the program's own code.
inline constexpr const char* printModuleFile = "libquorvan_print.so";
