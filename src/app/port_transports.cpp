#include "port_transports.h"

#include "serial_ports.h"
#include "serial_transport.h"

namespace orvel {

PortTransports& PortTransports::add(const QString& portDevice, TransportFactory factory) {
    added_.insert(portDevice, std::move(factory));
    return *this;
}

std::unique_ptr<RadioTransport> PortTransports::operator()(const AppState& state) const {
    if (const auto added = added_.constFind(state.portDevice); added != added_.constEnd())
        return (*added)(state);
    if (!state.portDevice.isEmpty())
        return std::make_unique<SerialTransport>(state.portDevice);
    return std::make_unique<SerialTransport>(comItemDevice(state.comPort, availableSerialPorts()));
}

} // namespace orvel
