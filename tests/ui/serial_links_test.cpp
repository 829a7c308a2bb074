// The serial module as the window loads it: the module the build made, through the real
// loader, on a pseudo-terminal; and what the user learns when it cannot be loaded.

#include "event_loop.h"
#include "pseudo_terminal.h"
#include "radiolink/serial_links.h"
#include "serial_system.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvel {
namespace {

using testing_support::processUntil;
using testing_support::PseudoTerminal;

constexpr int kWaitMs = 3000;

const QFileInfo kBuilt{QStringLiteral(ORVEL_SERIAL_MODULE_PATH)};

// Looked for first in an empty folder, then found where the build put it: the module lists
// the ports as the serial-port library does, and its link carries bytes both ways and
// announces what arrives to whoever listens on the window's side.
TEST(SerialLinks, TheBuiltModuleListsThePortsAndLinksToOne) {
    testing_support::application();
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir empty;
    const SerialLinks links = serialLinksOnDemand({empty.path(), kBuilt.path()});
    EXPECT_EQ(links.ports(), availableSerialPorts());

    const std::unique_ptr<RadioTransport> link = links.open(pty.slavePath());
    QString error;
    ASSERT_TRUE(link->open(&error)) << error.toStdString();
    int readyReads = 0;
    QObject::connect(link.get(), &RadioTransport::readyRead, [&] { ++readyReads; });
    pty.send("\x02PROGRAM");
    ASSERT_TRUE(processUntil([&] { return link->bytesAvailable() >= 8; }, kWaitMs));
    EXPECT_GT(readyReads, 0);
    EXPECT_EQ(link->read(100), QByteArray("\x02PROGRAM"));
    link->write("\x06");
    EXPECT_EQ(pty.receive(1, kWaitMs), QByteArray("\x06"));
    link->close();
}

// Without a loadable module there are no ports, and opening one says why, naming every place
// looked at, until the module can be loaded.
TEST(SerialLinks, WithoutTheModuleOpeningAPortSaysWhy) {
    testing_support::application();
    QTemporaryDir first;
    QTemporaryDir later;
    const SerialLinks links = serialLinksOnDemand({first.path(), later.path()});
    EXPECT_TRUE(links.ports().isEmpty());
    const std::unique_ptr<RadioTransport> link = links.open(QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(link->description(), QStringLiteral("/dev/ttyUSB0"));
    QString error;
    EXPECT_FALSE(link->open(&error));
    EXPECT_FALSE(link->isOpen());
    const QString expected = QStringLiteral("The serial port module could not be loaded.\n\n") +
                             QDir::toNativeSeparators(first.filePath(kBuilt.fileName())) + '\n' +
                             QDir::toNativeSeparators(later.filePath(kBuilt.fileName()));
    EXPECT_EQ(error, expected);

    // Put in place, it is loaded at the next port opened.
    ASSERT_TRUE(QFile::copy(kBuilt.filePath(), later.filePath(kBuilt.fileName())));
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const std::unique_ptr<RadioTransport> found = links.open(pty.slavePath());
    ASSERT_TRUE(found->open(&error)) << error.toStdString();
    found->close();
}

} // namespace
} // namespace orvel
