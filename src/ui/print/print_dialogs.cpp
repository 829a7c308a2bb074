// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_dialogs.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace orvel {

namespace {

// Implements PrintDialogs with Qt's own modal print dialog and print preview dialog, each built on
// the stack for the one call and gone when it returns.
class DesktopPrintDialogs : public PrintDialogs {
  public:
    bool setUpPrinter(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        // The dialog writes the user's choices into printer, so the caller paints on it only when
        // this returns true.
        return dialog.exec() == QDialog::Accepted;
    }
    void preview(QWidget* parent, QPrinter& printer,
                 const std::function<void(QPrinter&)>& paint) override {
        QPrintPreviewDialog preview(&printer, parent);
        // The preview emits paintRequested whenever it needs its pages, and each time paint draws
        // them again on the printer it hands over. Holding paint by reference is sound because
        // exec blocks until the preview closes.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&paint](QPrinter* target) { paint(*target); });
        preview.exec();
    }
};

} // namespace

PrintDialogs& desktopPrintDialogs() {
    // A function-local static: one instance for the process, built on the first call.
    static DesktopPrintDialogs dialogs;
    return dialogs;
}

Printing& desktopPrinting() {
    static PrinterPrinting printing(desktopPrintDialogs());
    return printing;
}

void PrinterPrinting::print(QWidget* parent, const QString& documentName, const PaintPages& paint) {
    QPrinter printer;
    printer.setDocName(documentName);
    if (dialogs_.setUpPrinter(parent, printer))
        paint(printer);
}

void PrinterPrinting::preview(QWidget* parent, const QString& documentName,
                              const PaintPages& paint) {
    QPrinter printer;
    printer.setDocName(documentName);
    // PaintPages takes a QPagedPaintDevice and the dialogs want a QPrinter callback; the lambda
    // adapts one to the other, which works because QPrinter derives from QPagedPaintDevice.
    dialogs_.preview(parent, printer, [&paint](QPrinter& target) { paint(target); });
}

} // namespace orvel
