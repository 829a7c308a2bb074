// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_transports.h"

namespace orvel {

PortTransports& PortTransports::add(const QString& portDevice, TransportFactory factory) {
    added_.insert(portDevice, std::move(factory));
    return *this;
}

std::unique_ptr<RadioTransport> PortTransports::operator()(const AppState& state) const {
    if (const auto added = added_.constFind(state.portDevice); added != added_.constEnd())
        return (*added)(state);
    if (!state.portDevice.isEmpty())
        return serial_.open(state.portDevice);
    return serial_.open(comItemDevice(state.comPort, serial_.ports()));
}

} // namespace orvel
