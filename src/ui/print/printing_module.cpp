// The printing module's entry point: what the window loads the first time the user prints.

#include "print/print_dialogs.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT orvel::Printing* orvelNewPrinting(orvel::PrintDialogs* dialogs) {
    return new orvel::PrinterPrinting(dialogs ? *dialogs : orvel::desktopPrintDialogs());
}

static_assert(std::is_same_v<decltype(&orvelNewPrinting), orvel::NewPrinting>);
