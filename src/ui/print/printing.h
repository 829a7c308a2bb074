#pragma once
// Printing and the print preview as the window sees them: the caller paints the pages, on the
// printer the user chooses. The window reaches them through the printing module (Qt Print
// Support), loaded the first time the user prints, so that the window starts without it.

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace orvel {

class PrintDialogs;

using PaintPages = std::function<void(QPagedPaintDevice&)>;

class Printing {
  public:
    virtual ~Printing() = default;
    // Lets the user choose and set up a printer, then paints the pages on it; nothing when
    // cancelled.
    virtual void print(QWidget* parent, const QString& documentName, const PaintPages& paint) = 0;
    // Shows the pages, from where the user may print them.
    virtual void preview(QWidget* parent, const QString& documentName, const PaintPages& paint) = 0;
};

// What the window asks for printing: a Printing, or null with error telling why there is none.
using PrintingLoader = std::function<Printing*(QString* error)>;

// The printing module's one entry point: a new Printing over dialogs, the desktop's when null.
using NewPrinting = Printing* (*)(PrintDialogs* dialogs);
inline constexpr char kNewPrintingSymbol[] = "orvelNewPrinting";

} // namespace orvel
