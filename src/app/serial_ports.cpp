// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_ports.h"

#include "prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <tuple>
#include <vector>

#if defined(Q_OS_UNIX)
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvel {

namespace {

// A plain bool rather than #if at each use, so both branches of each caller compile on every
// system.
bool onWindows() {
#if defined(Q_OS_WIN)
    return true;
#else
    return false;
#endif
}

// "ttyS10" -> ("ttyS", 10): names compare by their text, then by their number.
std::tuple<QString, qulonglong, QString> sortKey(const QString& device) {
    // Only trailing digits count as the number. "ttyS2" gives ("ttyS", 2) and so sorts before
    // "ttyS10". The whole name as the last element separates "ttyS1" from "ttyS01". A name with no
    // trailing digits, or digits too long for the type, gets number 0.
    qsizetype digits = device.size();
    while (digits > 0 && device.at(digits - 1).isDigit())
        --digits;
    const QString number = device.mid(digits);
    return {device.left(digits), number.isEmpty() ? 0 : number.toULongLong(), device};
}

// A bare name such as "ttyUSB0" becomes "/dev/ttyUSB0". Names with a slash, empty names and every
// name on Windows go through serialPortFromUser instead.
QString devicePath(const QString& device) {
    if (onWindows() || device.contains(u'/') || device.isEmpty())
        return serialPortFromUser(device);
    return QStringLiteral("/dev/") + device;
}

} // namespace

// Only the last part of the path is looked at, so the directory does not matter.
bool hasUsbDeviceName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(u"ttyUSB") || name.startsWith(u"ttyACM") ||
           name.contains(u"usbserial") || name.contains(u"usbmodem");
}

// A name with a slash, such as "pts/3", is taken as a path and made absolute against the current
// directory; absolute paths are unchanged. A name without a slash is returned as given.
QString serialPortFromUser(const QString& name) {
    if (onWindows() || !name.contains(u'/'))
        return name;
    return QDir::current().absoluteFilePath(name);
}

namespace {

#if defined(Q_OS_UNIX)
// These are the groups this process holds now: the effective group, then the supplementary list.
// The first getgroups call only asks for the count. Only the entries the second call returned are
// searched.
bool processHoldsGroup(gid_t group) {
    if (getegid() == group)
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    return got > 0 &&
           std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// These are the groups the account database gives the user, which a new login would get. They may
// include a group the running session lacks. The primary group is checked first. When 64 entries
// are too few, getgrouplist reports the count needed and is called again with that size.
bool accountHasGroup(gid_t group) {
    const passwd* account = getpwuid(geteuid());
    if (!account || !account->pw_name)
        return false;
    if (account->pw_gid == group)
        return true;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}
#endif

} // namespace

// USB ports come first, then ports sort by sortKey. The stable sort keeps equal entries in their
// given order.
void sortSerialPorts(QList<SerialPortEntry>& ports) {
    std::stable_sort(ports.begin(), ports.end(),
                     [](const SerialPortEntry& a, const SerialPortEntry& b) {
                         if (a.usb != b.usb)
                             return a.usb;
                         return sortKey(a.device) < sortKey(b.device);
                     });
}

// Items are counted from 1, and one outside 1 to kComItemCount gives an empty name. Outside
// Windows, COMn is the nth port of the sorted list: item 2 of [ttyUSB0, ttyS0] is ttyS0. An item
// past the list's end gives an empty name.
QString comItemDevice(int item, const QList<SerialPortEntry>& ports) {
    if (item < 1 || item > kComItemCount)
        return {};
    if (onWindows())
        return QStringLiteral("COM%1").arg(item);
    return item <= ports.size() ? ports.at(item - 1).device : QString();
}

// Outside Windows the menu shows "COM2 (ttyS0)", or "COM3" followed by the NoPort text when no
// port is there.
QString comItemCaption(int item, const QList<SerialPortEntry>& ports) {
    const QString name = QStringLiteral("COM%1").arg(item);
    if (onWindows())
        return name;
    const QString device = comItemDevice(item, ports);
    return device.isEmpty() ? name + QLatin1Char(' ') + localText(Text::NoPort)
                            : QStringLiteral("%1 (%2)").arg(name, device);
}

// When stat fails, only path and usb are filled and the other facts keep their defaults, so exists
// stays false.
DeviceFacts deviceFileFacts(const QString& device) {
    DeviceFacts facts;
    facts.path = devicePath(device);
    facts.usb = hasUsbDeviceName(facts.path);
#if defined(Q_OS_UNIX)
    const QByteArray path = QFile::encodeName(facts.path);
    struct stat status {};
    if (path.isEmpty() || ::stat(path.constData(), &status) != 0)
        return facts;
    facts.exists = true;
    facts.accessible = ::access(path.constData(), R_OK | W_OK) == 0;
    // True only when the group has both read and write permission; either one alone does not
    // count.
    facts.groupCanReadWrite = (status.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    const group* owner = getgrgid(status.st_gid);
    facts.group = owner && owner->gr_name ? QString::fromLocal8Bit(owner->gr_name)
                                          : QString::number(status.st_gid);
    facts.processInGroup = processHoldsGroup(status.st_gid);
    facts.accountInGroup = accountHasGroup(status.st_gid);
#endif
    return facts;
}

// The checks run from the most basic cause down. A missing device comes first; with linuxAdvice a
// device that stat could not find also counts as missing. Then any error other than permission is
// reported as the system words it. Only a permission error with linuxAdvice gets the detailed
// group advice.
QString describeOpenFailure(const DeviceFacts& facts, QSerialPort::SerialPortError error,
                            const QString& errorString, bool linuxAdvice) {
    const QString& device = facts.path;
    const QString systemSays =
        errorString.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(errorString);

    if (error == QSerialPort::DeviceNotFoundError || (linuxAdvice && !facts.exists)) {
        QString text = QStringLiteral("There is no serial port %1.").arg(device);
        if (facts.usb)
            text += QStringLiteral(" Check that the cable is plugged in.");
        return text;
    }
    if (error != QSerialPort::PermissionError)
        return QStringLiteral("%1: %2").arg(
            device, errorString.isEmpty() ? QStringLiteral("cannot be opened") : errorString);
    if (!linuxAdvice)
        return QStringLiteral("%1 is in use by another program, or you may not use it%2.")
            .arg(device, systemSays);

    // A device the user cannot read and write is explained by its group, in order: the group lacks
    // the rights, the process is already in it, only the account is in it, or neither is. Each
    // case gives its own advice.
    if (!facts.accessible) {
        const QString start = QStringLiteral("You may not use %1%2: it belongs to the group \"%3\"")
                                  .arg(device, systemSays, facts.group);
        if (!facts.groupCanReadWrite)
            return start +
                   QStringLiteral(", and that group may not read and write it either. Ask the "
                                  "system's administrator for access to the device.");
        if (facts.processInGroup)
            return start +
                   QStringLiteral(", which you are in, yet the system refuses access. Ask the "
                                  "system's administrator for access to the device.");
        if (facts.accountInGroup)
            return start +
                   QStringLiteral(". Your account is in that group, but this session started "
                                  "before it joined: log out and log in again.");
        return start + QStringLiteral(", which you are not in. To join it, run\n"
                                      "    sudo usermod -aG %1 $USER\n"
                                      "then log out and log in again.")
                           .arg(facts.group);
    }

    // The user may read and write the device, so it is held by someone else.
    QString text = QStringLiteral("%1 is busy%2: another program is probably using it.")
                       .arg(device, systemSays);
    // The ModemManager hint is added only for names that look like USB adapters.
    if (facts.usb)
        text += QStringLiteral(
            " ModemManager may hold a USB serial device for a while after it is plugged "
            "in: wait a few seconds and try again, or stop it with\n"
            "    sudo systemctl stop ModemManager");
    return text;
}

} // namespace orvel
