// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer dialog and the print preview, behind an interface so that tests can answer them,
// and printing through them on a QPrinter.

#include "print/printing.h"

#include <functional>

class QPrinter;
class QWidget;

namespace orvel {

class PrintDialogs {
  public:
    virtual ~PrintDialogs() = default;
    // Lets the user choose and set up printer; false when cancelled.
    virtual bool setUpPrinter(QWidget* parent, QPrinter& printer) = 0;
    // Shows the pages paint draws on printer, from where the user may print them.
    virtual void preview(QWidget* parent, QPrinter& printer,
                         const std::function<void(QPrinter&)>& paint) = 0;
};

// The desktop's print dialog and print preview.
PrintDialogs& desktopPrintDialogs();

// Printing on a QPrinter set up through dialogs.
class PrinterPrinting : public Printing {
  public:
    explicit PrinterPrinting(PrintDialogs& dialogs) : dialogs_(dialogs) {}
    void print(QWidget* parent, const QString& documentName, const PaintPages& paint) override;
    void preview(QWidget* parent, const QString& documentName, const PaintPages& paint) override;

  private:
    PrintDialogs& dialogs_;
};

// Printing through the desktop's dialogs.
Printing& desktopPrinting();

} // namespace orvel
