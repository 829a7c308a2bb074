// The serial module's entry point: what the window loads the first time it needs a port.

#include "radiolink/serial_links.h"
#include "serial_system.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT void orvelSerialLinks(orvel::SerialLinks* links) {
    *links = orvel::systemSerialLinks();
}

static_assert(std::is_same_v<decltype(&orvelSerialLinks), orvel::GetSerialLinks>);
