// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link to the radio for the port the port menu selects: COM1-COM4, a named serial device,
// or a link added under a port name of its own. The virtual radio is one of those: the program
// that links the simulator adds it, so that the window and this layer do without it.

#include "app_state.h"
#include "radio_transport.h"
#include "serial_ports.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace orvel {

using TransportFactory = std::function<std::unique_ptr<RadioTransport>(const AppState&)>;

// How the serial ports are reached: the system's list of them, and a link to one.
struct SerialLinks {
    std::function<QList<SerialPortEntry>()> ports;
    std::function<std::unique_ptr<RadioTransport>(const QString& device)> open;
};

class PortTransports {
  public:
    explicit PortTransports(SerialLinks serial) : serial_(std::move(serial)) {}
    // Opens the links for portDevice (as AppState::portDevice holds it) with factory.
    PortTransports& add(const QString& portDevice, TransportFactory factory);
    // The link for state's port choice; a serial port unless a factory was added for it.
    std::unique_ptr<RadioTransport> operator()(const AppState& state) const;

  private:
    SerialLinks serial_;
    QHash<QString, TransportFactory> added_;
};

} // namespace orvel
