#pragma once
// The window's serial ports through the serial module (Qt Serial Port), loaded the first time
// the port menu is filled or a port is opened, so that the window starts without it.

#include "port_transports.h"

#include <QStringList>

namespace orvel {

// The module's one entry point: fills links with the system's ports and links to them.
using GetSerialLinks = void (*)(SerialLinks* links);
inline constexpr char kSerialLinksSymbol[] = "orvelSerialLinks";

// The serial links of the module in the first of folders that holds it, loaded when first
// used. While it cannot be loaded there are no ports, and a link's open() fails saying why.
SerialLinks serialLinksOnDemand(const QStringList& folders);

// The window's: from the module in moduleFolders().
const SerialLinks& windowSerialLinks();

} // namespace orvel
