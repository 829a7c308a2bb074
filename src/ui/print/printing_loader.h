#pragma once
// Finds and loads the printing module: beside the program (the build tree, Windows), or in
// the folder it is installed to.

#include "print/printing.h"

#include <QStringList>
#include <memory>

namespace orvel {

// The folders the window looks in for the printing module, in order.
QStringList printingModuleFolders();

// A new Printing over dialogs (the desktop's when null) from the module in the first of
// folders that holds it; null, with error naming what failed, when none can be loaded. The
// module stays loaded.
std::unique_ptr<Printing> loadPrinting(const QStringList& folders, PrintDialogs* dialogs,
                                       QString* error);

// The window's printing: the desktop's dialogs from the module in printingModuleFolders(),
// loaded on the first call that finds it.
Printing* printingModule(QString* error);

} // namespace orvel
