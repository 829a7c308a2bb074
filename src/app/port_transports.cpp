// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_transports.h"

namespace orvel {

namespace {

// COMn where the system has fewer than n serial ports: a link that cannot open and says so
// by the name the port menu shows.
class MissingComPort : public RadioTransport {
  public:
    // name_ is the menu's "COMn", and portCount_ is only reported in the error text.
    MissingComPort(int item, qsizetype portCount)
        : name_(QStringLiteral("COM%1").arg(item)), portCount_(portCount) {}

    // Opening always fails. The error is filled only when the caller passes somewhere to put it.
    bool open(QString* error) override {
        if (error)
            *error = QStringLiteral("There is no serial port %1 (serial ports the system "
                                    "reports: %2). Check that the cable is plugged in.")
                         .arg(name_)
                         .arg(portCount_);
        return false;
    }
    void close() override {}
    bool isOpen() const override { return false; }
    void flush() override {}
    void write(const QByteArray&) override {}
    qint64 bytesAvailable() const override { return 0; }
    QByteArray read(qint64) override { return {}; }
    QString description() const override { return name_; }

  private:
    QString name_;
    qsizetype portCount_;
};

} // namespace

// QHash::insert replaces a factory already added for the same device. Returning *this lets several
// add calls be chained.
PortTransports& PortTransports::add(const QString& portDevice, TransportFactory factory) {
    added_.insert(portDevice, std::move(factory));
    return *this;
}

// An added factory is looked up by the exact portDevice first, then a named device is opened as a
// serial port, and only an empty portDevice falls back to the COM item. For example, COM3 when the
// system lists two ports on a non-Windows system gives an empty device and so a MissingComPort
// that reports 2 ports.
std::unique_ptr<RadioTransport> PortTransports::operator()(const AppState& state) const {
    if (const auto added = added_.constFind(state.portDevice); added != added_.constEnd())
        return (*added)(state);
    if (!state.portDevice.isEmpty())
        return serial_.open(state.portDevice);
    const QList<SerialPortEntry> ports = serial_.ports();
    const QString device = comItemDevice(state.comPort, ports);
    if (device.isEmpty())
        return std::make_unique<MissingComPort>(state.comPort, ports.size());
    return serial_.open(device);
}

} // namespace orvel
