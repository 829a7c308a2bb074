#pragma once
// Loads the printing module (common/module_loader.h).

#include "print/printing.h"

#include <QStringList>
#include <memory>

namespace orvel {

// A new Printing over dialogs (the desktop's when null) from the printing module in the first
// of folders that holds it; null, with error naming what failed, when none can be loaded.
std::unique_ptr<Printing> loadPrinting(const QStringList& folders, PrintDialogs* dialogs,
                                       QString* error);

// The window's printing: the desktop's dialogs from the module in moduleFolders(), loaded on
// the first call that finds it.
Printing* printingModule(QString* error);

} // namespace orvel
