// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing and the print preview as the window sees them: the caller paints the pages, on the
// printer the user chooses.

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace orvel {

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

} // namespace orvel
