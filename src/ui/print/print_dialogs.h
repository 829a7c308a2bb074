#pragma once
// The printer dialog and the print preview, behind an interface so that tests can answer them.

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

} // namespace orvel
