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

// Two ports, so that COM2 stands for one whatever the machine has.
SerialLinks twoSerialPorts() {
    return {[] {
                return QList<SerialPortEntry>{{QStringLiteral("/dev/ttyUSB0"), {}, {}, true},
                                              {QStringLiteral("/dev/ttyUSB1"), {}, {}, true}};
            },
            [](const QString& device) { return std::make_unique<SerialTransport>(device); }};
}

TEST(PortTransports, ANumberedPortIsASerialPortEvenWithLinksAdded) {
    const PortTransports ports = PortTransports(twoSerialPorts())
                                     .add(kVirtualRadio, tagged(QStringLiteral("virtual radio")));
    AppState state;
    state.comPort = 2;
    const std::unique_ptr<RadioTransport> link = ports(state);
    EXPECT_NE(dynamic_cast<SerialTransport*>(link.get()), nullptr);
    EXPECT_EQ(link->description(), QStringLiteral("/dev/ttyUSB1"));
}

// COMn where the system has fewer than n ports: the reason names COMn, never an empty device.
TEST(PortTransports, ANumberedPortWithoutADeviceSaysWhichPortIsMissing) {
    QStringList opened;
    const PortTransports ports(SerialLinks{
        [] {
            return QList<SerialPortEntry>{{QStringLiteral("/dev/ttyUSB0"), {}, {}, true}};
        },
        [&opened](const QString& device) {
            opened << device;
            return std::make_unique<SerialTransport>(device);
        }});
    AppState state;
    state.comPort = 1;
    EXPECT_EQ(ports(state)->description(), QStringLiteral("/dev/ttyUSB0"));

    state.comPort = 2;
    const std::unique_ptr<RadioTransport> link = ports(state);
    QString error;
    EXPECT_FALSE(link->open(&error));
    EXPECT_FALSE(link->isOpen());
    EXPECT_TRUE(error.startsWith(QStringLiteral("There is no serial port COM2 ")))
        << error.toStdString();
    EXPECT_EQ(link->description(), QStringLiteral("COM2"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("/dev/ttyUSB0")}); // no serial port for COM2
}

} // namespace
} // namespace orvel
