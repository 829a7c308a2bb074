#pragma once
// The link to the radio for the port the port menu selects: COM1-COM4, a named serial device,
// or a link added under a port name of its own. The virtual radio is one of those: the program
// that links the simulator adds it, so that the window and this layer do without it.

#include "app_state.h"
#include "radio_transport.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace orvel {

using TransportFactory = std::function<std::unique_ptr<RadioTransport>(const AppState&)>;

class PortTransports {
  public:
    // Opens the links for portDevice (as AppState::portDevice holds it) with factory.
    PortTransports& add(const QString& portDevice, TransportFactory factory);
    // The link for state's port choice; a serial port unless a factory was added for it.
    std::unique_ptr<RadioTransport> operator()(const AppState& state) const;

  private:
    QHash<QString, TransportFactory> added_;
};

} // namespace orvel
