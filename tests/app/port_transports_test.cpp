// SPDX-License-Identifier: GPL-3.0-or-later
// The link each port choice opens: an added one for its own port name, else a serial port.

#include "port_transports.h"
#include "serial_system.h"
#include "serial_transport.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Tags the links it opens, so that a test sees which factory ran.
TransportFactory tagged(const QString& tag) {
    return [tag](const AppState& state) {
        return std::make_unique<SerialTransport>(tag + QLatin1Char(':') + state.portDevice);
    };
}

TEST(PortTransports, EachPortChoiceOpensItsOwnLink) {
    const PortTransports ports = PortTransports(systemSerialLinks())
                                     .add(kVirtualRadio, tagged(QStringLiteral("virtual radio")));
    const struct {
        QString portDevice;
        QString link;
    } cases[] = {
        {kVirtualRadio, QStringLiteral("virtual radio:") + kVirtualRadio},
        {QStringLiteral("/dev/ttyUSB3"), QStringLiteral("/dev/ttyUSB3")},
        {QStringLiteral("VIRTUAL"), QStringLiteral("VIRTUAL")}, // a device name, not the choice
    };
    for (const auto& c : cases) {
        AppState state;
        state.portDevice = c.portDevice;
        const std::unique_ptr<RadioTransport> link = ports(state);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->description(), c.link) << c.portDevice.toStdString();
    }
}

TEST(PortTransports, ANumberedPortIsASerialPortEvenWithLinksAdded) {
    const PortTransports ports = PortTransports(systemSerialLinks())
                                     .add(kVirtualRadio, tagged(QStringLiteral("virtual radio")));
    AppState state;
    state.comPort = 2;
    const std::unique_ptr<RadioTransport> link = ports(state);
    EXPECT_NE(dynamic_cast<SerialTransport*>(link.get()), nullptr);
    EXPECT_FALSE(link->description().startsWith(QStringLiteral("virtual radio")));
}

} // namespace
} // namespace orvel
