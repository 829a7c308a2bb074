// SPDX-License-Identifier: GPL-3.0-or-later
// Port order, the COM1-COM4 items, and the reasons given when a port cannot be opened.

#include "serial_system.h"
#include "text/string_table.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvel {
namespace {

// Builds an entry with only the device and the USB flag set; description and manufacturer are left
// empty.
SerialPortEntry port(const char* device, bool usb) {
    return {.device = QString::fromUtf8(device), .description = {}, .manufacturer = {}, .usb = usb};
}

// Extracts the device names in list order so a sort result compares as one list.
QStringList devices(const QList<SerialPortEntry>& ports) {
    QStringList names;
    for (const SerialPortEntry& entry : ports)
        names.append(entry.device);
    return names;
}

TEST(SerialPorts, UsbAdaptersComeFirstAndNumbersSortAsNumbers) {
    QList<SerialPortEntry> ports{
        port("/dev/ttyS10", false),  port("/dev/ttyUSB1", true), port("/dev/ttyS2", false),
        port("/dev/ttyACM0", true),  port("/dev/ttyUSB0", true), port("/dev/ttyS0", false),
        port("/dev/ttyUSB10", true),
    };
    // USB adapters go first, ACM before USB, and trailing numbers compare as numbers: ttyUSB10
    // comes after ttyUSB1, and ttyS10 after ttyS2, not between ttyS0 and ttyS2.
    sortSerialPorts(ports);
    EXPECT_EQ(devices(ports),
              (QStringList{"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB10",
                           "/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS10"}));
}

#if !defined(Q_OS_WIN)
TEST(SerialPorts, ComItemsStandForTheFirstFourPortsInOrder) {
    const QList<SerialPortEntry> ports{port("/dev/ttyUSB0", true), port("/dev/ttyS0", false)};
    // COMn stands for the nth port in the sorted list; 0 and numbers past the list give an empty
    // device, and so does 5 even with six ports, since the items stop at COM4.
    EXPECT_EQ(comItemDevice(1, ports), "/dev/ttyUSB0");
    EXPECT_EQ(comItemDevice(2, ports), "/dev/ttyS0");
    EXPECT_EQ(comItemDevice(3, ports), "");
    EXPECT_EQ(comItemDevice(0, ports), "");
    EXPECT_EQ(comItemDevice(5, QList<SerialPortEntry>(6, port("/dev/ttyS0", false))), "");
    EXPECT_EQ(comItemCaption(1, ports), "COM1 (/dev/ttyUSB0)");
    EXPECT_EQ(comItemCaption(4, ports), "COM4 (no port)");
    // The language is global; it is set back to English at the end so later tests read English
    // text, and the EXPECTs in between do not return early.
    setLanguage(Language::Chinese);
    EXPECT_EQ(comItemCaption(4, ports), "COM4 (无端口)");
    EXPECT_EQ(comItemCaption(1, ports), "COM1 (/dev/ttyUSB0)");
    setLanguage(Language::English);
}
#endif

// The baseline is the not-in-group case: the device exists but cannot be opened, its dialout group
// may read and write, and neither the process nor the account is in that group. The other cases
// change one or two facts with with().
DeviceFacts usbDevice() {
    return {.path = QStringLiteral("/dev/ttyUSB0"),
            .exists = true,
            .accessible = false,
            .group = QStringLiteral("dialout"),
            .groupCanReadWrite = true,
            .processInGroup = false,
            .accountInGroup = false,
            .usb = true};
}

struct ReasonCase {
    const char* name;
    DeviceFacts facts;
    QSerialPort::SerialPortError error;
    // Matched as substrings of the reason, anywhere in it.
    QStringList says;    // each of these appears
    QStringList saysNot; // none of these does
};

void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenFailureReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(OpenFailureReason, SaysWhatWasFoundAndWhatToDo) {
    const ReasonCase& c = GetParam();
    // The final true asks for Linux advice; OpenFailureReasonElsewhere passes false and expects
    // none.
    const QString reason =
        describeOpenFailure(c.facts, c.error, QStringLiteral("System says so"), true);
    for (const QString& text : c.says)
        EXPECT_NE(reason.indexOf(text), -1) << "missing '" << text.toStdString() << "' in\n"
                                            << reason.toStdString();
    for (const QString& text : c.saysNot)
        EXPECT_EQ(reason.indexOf(text), -1) << "unexpected '" << text.toStdString() << "' in\n"
                                            << reason.toStdString();
}

// Takes the facts by value, so each case edits its own copy of usbDevice().
DeviceFacts with(DeviceFacts facts, const std::function<void(DeviceFacts&)>& change) {
    change(facts);
    return facts;
}

// The cases separate on the facts: an account in the group while the process is not means logging
// in again, without usermod; a group that may not read and write points to an administrator;
// accessible with a permission error reads as busy, with ModemManager named only for USB.
INSTANTIATE_TEST_SUITE_P(
    Linux, OpenFailureReason,
    ::testing::Values(ReasonCase{"notInGroup",
                                 usbDevice(),
                                 QSerialPort::PermissionError,
                                 {"/dev/ttyUSB0", "\"dialout\"", "not in",
                                  "sudo usermod -aG dialout $USER", "log out and log in again"},
                                 {"ModemManager", "busy"}},
                      ReasonCase{"joinedButNotLoggedInAgain",
                                 with(usbDevice(), [](DeviceFacts& f) { f.accountInGroup = true; }),
                                 QSerialPort::PermissionError,
                                 {"/dev/ttyUSB0", "\"dialout\"", "log out and log in again"},
                                 {"usermod", "not in"}},
                      ReasonCase{"groupMayNotUseItEither",
                                 with(usbDevice(),
                                      [](DeviceFacts& f) {
                                          f.group = QStringLiteral("root");
                                          f.groupCanReadWrite = false;
                                      }),
                                 QSerialPort::PermissionError,
                                 {"/dev/ttyUSB0", "\"root\"", "administrator"},
                                 {"usermod"}},
                      ReasonCase{"inGroupYetRefused",
                                 with(usbDevice(), [](DeviceFacts& f) { f.processInGroup = true; }),
                                 QSerialPort::PermissionError,
                                 {"/dev/ttyUSB0", "\"dialout\"", "which you are in"},
                                 {"usermod", "not in"}},
                      ReasonCase{"busyUsb",
                                 with(usbDevice(), [](DeviceFacts& f) { f.accessible = true; }),
                                 QSerialPort::PermissionError,
                                 {"/dev/ttyUSB0", "busy", "ModemManager", "System says so"},
                                 {"usermod", "group"}},
                      ReasonCase{"busyBuiltInPort",
                                 with(usbDevice(),
                                      [](DeviceFacts& f) {
                                          f.path = QStringLiteral("/dev/ttyS0");
                                          f.accessible = true;
                                          f.usb = false;
                                      }),
                                 QSerialPort::PermissionError,
                                 {"/dev/ttyS0", "busy"},
                                 {"ModemManager", "usermod"}},
                      ReasonCase{"missing",
                                 with(usbDevice(), [](DeviceFacts& f) { f.exists = false; }),
                                 QSerialPort::DeviceNotFoundError,
                                 {"There is no serial port /dev/ttyUSB0", "plugged in"},
                                 {"usermod", "busy"}},
                      ReasonCase{"otherError",
                                 with(usbDevice(), [](DeviceFacts& f) { f.accessible = true; }),
                                 QSerialPort::OpenError,
                                 {"/dev/ttyUSB0", "System says so"},
                                 {"usermod", "busy", "ModemManager"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenFailureReasonElsewhere, GivesNoLinuxAdvice) {
    const QString reason = describeOpenFailure(usbDevice(), QSerialPort::PermissionError,
                                               QStringLiteral("Access denied"), false);
    EXPECT_NE(reason.indexOf(u"/dev/ttyUSB0"), -1);
    EXPECT_NE(reason.indexOf(u"Access denied"), -1);
    EXPECT_EQ(reason.indexOf(u"usermod"), -1);
    EXPECT_EQ(reason.indexOf(u"ModemManager"), -1);
}

#if defined(Q_OS_UNIX)
TEST(InspectDevice, ReadsTheFileSystemsGroupAndAccess) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("ttyFAKE0"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Owner and group may read and write, so the current user can open the file and the group has
    // read-write access.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::WriteGroup));

    const DeviceFacts facts = inspectDevice(path);
    EXPECT_EQ(facts.path, path);
    EXPECT_TRUE(facts.exists);
    EXPECT_TRUE(facts.accessible);
    const QFileInfo info(path);
    EXPECT_EQ(facts.group, info.group());
    EXPECT_TRUE(facts.groupCanReadWrite);
    // Only checked when the file's group is the process's effective group, which a new file does
    // not always get.
    if (info.groupId() == getegid()) {
        EXPECT_TRUE(facts.processInGroup);
    }
    // A path outside the usual USB device names is not counted as USB.
    EXPECT_FALSE(facts.usb);

    // Dropping the group bits must flip groupCanReadWrite on a fresh inspection.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(inspectDevice(path).groupCanReadWrite);
}

TEST(InspectDevice, AMissingDeviceAndAPortNameWithoutFolder) {
    // A bare port name gets the /dev/ folder, and its ttyUSB name still counts as USB although the
    // device is missing.
    const DeviceFacts missing = inspectDevice(QStringLiteral("ttyUSB97"));
    EXPECT_EQ(missing.path, "/dev/ttyUSB97");
    EXPECT_FALSE(missing.exists);
    EXPECT_TRUE(missing.usb);
    // The empty system text still leaves a reason that names the full device path.
    const QString reason =
        openFailureReason(QStringLiteral("ttyUSB97"), QSerialPort::DeviceNotFoundError, {});
    EXPECT_NE(reason.indexOf(u"/dev/ttyUSB97"), -1) << reason.toStdString();
}
#endif

} // namespace
} // namespace orvel
