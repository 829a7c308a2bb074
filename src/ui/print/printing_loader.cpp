/*
 * Builds a Printing by finding the printing module's entry point with loadModuleEntry and calling
 * it with the given dialogs. printingModule keeps the first Printing built for the rest of the
 * process, and tries loading again on each call until one is built.
 */
#include "printing_loader.h"

#include "common/module_loader.h"

namespace orvel {

std::unique_ptr<Printing> loadPrinting(const QStringList& folders, PrintDialogs* dialogs,
                                       QString* error) {
    const auto newPrinting = reinterpret_cast<NewPrinting>(
        loadModuleEntry(folders, QStringLiteral(ORVEL_PRINTING_MODULE), kNewPrintingSymbol, error));
    return std::unique_ptr<Printing>(newPrinting ? newPrinting(dialogs) : nullptr);
}

Printing* printingModule(QString* error) {
    static std::unique_ptr<Printing> loaded;
    if (!loaded)
        loaded = loadPrinting(moduleFolders(), nullptr, error);
    return loaded.get();
}

} // namespace orvel
