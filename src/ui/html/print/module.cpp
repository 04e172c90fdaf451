/*
 * Puts up the print dialog and returns without waiting for the answer, which comes through the
 * callback.
 */
#include "ui/html/printmodule.h"

#include <QPrintDialog>
#include <QPrinter>

extern "C" __attribute__((visibility("default"))) void
quorvan_ask_for_printer(QWidget* parent, const char* documentName, const quorvan::ui::PrinterChosen* chosen)
{
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QString::fromUtf8(documentName));
    auto* dialog = new QPrintDialog(printer.get(), parent);
    dialog->setObjectName("PrintDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    // The connection keeps the printer and a copy of the callback alive, since the dialog is still
    // open when this function has returned.
    QObject::connect(dialog, &QDialog::accepted, dialog, [printer, chosen = *chosen] { chosen(printer); });
    dialog->open();
}
