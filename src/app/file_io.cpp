// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_io.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orvel {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileError lastError() {
    return FileError{systemReason(errno)};
}

const QString kNotRegular = QStringLiteral("not a regular file (a pipe, a device or a socket)");

void appendUtf8(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The folder part of a file name, up to and including its last '/' ("" for a bare name).
QByteArray folderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    return slash < 0 ? QByteArray() : name.left(slash + 1);
}

const char* folderForSystem(const QByteArray& folder) {
    return folder.isEmpty() ? "." : folder.constData();
}

// As the system counts links it follows before giving up (ELOOP).
constexpr int kMaxLinksFollowed = 40;

// The file a write to native replaces: at the end of a chain of symbolic links (a relative
// target read from its link's folder), else native itself. A link always stays a link: when
// the file it leads to is missing and cannot be made there (its folder is missing, as on a
// stick that is not mounted), the write is refused, naming that file.
std::variant<QByteArray, FileError> replacedFile(QByteArray name) {
    for (int followed = 0;; ++followed) {
        struct stat info {};
        if (::lstat(name.constData(), &info) != 0) {
            if (followed == 0)
                return name; // the write itself says why, if it fails
            int error = errno;
            if (error == ENOENT) {
                struct stat folder {};
                const bool found = ::stat(folderForSystem(folderOf(name)), &folder) == 0;
                if (found && S_ISDIR(folder.st_mode))
                    return name;
                error = found ? ENOTDIR : errno;
            }
            return FileError{
                QStringLiteral("%1: %2").arg(decodeFileName(name), systemReason(error))};
        }
        if (!S_ISLNK(info.st_mode))
            return name;
        if (followed == kMaxLinksFollowed)
            return FileError{systemReason(ELOOP)};
        char target[PATH_MAX];
        const ssize_t length = ::readlink(name.constData(), target, sizeof target);
        if (length < 0)
            return lastError();
        if (static_cast<std::size_t>(length) == sizeof target)
            return FileError{systemReason(ENAMETOOLONG)};
        const QByteArray next(target, length);
        name = next.startsWith('/') ? next : folderOf(name) + next;
    }
}

// What a write to native would replace: the file's name and, when it exists, its status.
struct Replaced {
    QByteArray name;
    std::optional<struct stat> old;
};

std::variant<Replaced, FileError> findReplaced(const QByteArray& native) {
    auto resolved = replacedFile(native);
    if (auto* error = std::get_if<FileError>(&resolved))
        return *error;
    Replaced replaced{std::get<QByteArray>(std::move(resolved)), std::nullopt};
    struct stat old {};
    if (::stat(replaced.name.constData(), &old) != 0) {
        if (errno != ENOENT)
            return lastError();
        return replaced;
    }
    if (S_ISDIR(old.st_mode))
        return FileError{systemReason(EISDIR)};
    if (!S_ISREG(old.st_mode))
        return FileError{kNotRegular};
    replaced.old = old;
    return replaced;
}

// The name a write gives its new file while it is not complete: short, so that a target
// name of any allowed length leaves room for it.
constexpr char kTemporaryPrefix[] = ".orvel-";
constexpr int kTemporaryRandomLength = 6; // as mkostemp's XXXXXX
constexpr char kTemporaryCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isTemporaryName(const char* name) {
    const std::size_t prefix = sizeof kTemporaryPrefix - 1;
    if (std::strncmp(name, kTemporaryPrefix, prefix) != 0 ||
        std::strlen(name) != prefix + kTemporaryRandomLength)
        return false;
    return std::strspn(name + prefix, kTemporaryCharacters) == kTemporaryRandomLength;
}

// A temporary file younger than this may belong to a write that has just made it or is about
// to rename it (moments when it holds no lock); no write takes this long between the two.
constexpr time_t kStaleAfterSeconds = 10 * 60;

// Removes from folder the temporary files that writes killed part-way (or by an older version
// that always named its new file) left behind: only our own names, only files no write holds
// a lock on, only files not touched for kStaleAfterSeconds.
void removeStaleTemporaries(const QByteArray& folder) {
    DIR* listing = ::opendir(folderForSystem(folder));
    if (!listing)
        return; // the write reports what is wrong with the folder
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        const QByteArray name = folder + entry->d_name;
        Descriptor file{
            ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC)};
        struct stat info {};
        struct stat current {};
        if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
            now - info.st_mtime < kStaleAfterSeconds || ::flock(file.fd, LOCK_EX | LOCK_NB) != 0)
            continue;
        // Still the file looked at (not one another write has given the same name since).
        if (::lstat(name.constData(), &current) == 0 && current.st_dev == info.st_dev &&
            current.st_ino == info.st_ino)
            ::unlink(name.constData());
    }
    ::closedir(listing);
}

// The new file of a write, made in the folder of the file it replaces. Where the system can
// (Linux, on most file systems), it has no name until it is complete, so that a write killed
// part-way leaves nothing behind; elsewhere it has a temporary name from the start. It is
// locked while open, so that removeStaleTemporaries leaves it alone, and removed unless it
// was put in place.
class NewFile {
  public:
    explicit NewFile(QByteArray folder) : folder_(std::move(folder)) {}
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (!name_.isEmpty() && !placed_)
            ::unlink(name_.constData());
    }

    // False with errno on failure.
    bool create() {
#ifdef O_TMPFILE
        file_.fd = ::open(folderForSystem(folder_), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        // A file system (or an older system) without unnamed files says so in one of these
        // ways; any other error is the folder's and would stop a named file too.
        if (file_.fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
#endif
        if (file_.fd < 0) {
            QByteArray name = folder_ + kTemporaryPrefix + QByteArray(kTemporaryRandomLength, 'X');
            file_.fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (file_.fd < 0)
                return false;
            name_ = name;
        }
        // A new file no one else has opened: the lock is free. Where the file system has no
        // locks, the temporary's age alone keeps it from being taken for a stale one.
        (void)::flock(file_.fd, LOCK_EX | LOCK_NB);
        return true;
    }

    int descriptor() const {
        return file_.fd;
    }

    // Gives an unnamed file a temporary name in its folder, for the rename that puts it in
    // place. False with errno on failure.
    bool name() {
        if (!name_.isEmpty())
            return true;
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file_.fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            QByteArray name = folder_ + kTemporaryPrefix;
            for (int i = 0; i < kTemporaryRandomLength; ++i)
                name += kTemporaryCharacters[QRandomGenerator::global()->bounded(
                    int(sizeof kTemporaryCharacters - 1))];
            // Through /proc, as any process may; straight from the descriptor where /proc is
            // missing (which needs a privilege).
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(),
                         AT_SYMLINK_FOLLOW) == 0 ||
                (errno == ENOENT &&
                 ::linkat(file_.fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0)) {
                name_ = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // Closes the file, which must have a name. False with errno on failure.
    bool close() {
        return ::close(std::exchange(file_.fd, -1)) == 0;
    }

    // Renames the file over target. False with errno on failure.
    bool placeAt(const QByteArray& target) {
        placed_ = ::rename(name_.constData(), target.constData()) == 0;
        return placed_;
    }

  private:
    QByteArray folder_;
    Descriptor file_;
    QByteArray name_; // empty while the file has no name
    bool placed_ = false;
};

} // namespace

QString decodeFileName(QByteArrayView native) {
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    QString name;
    const auto* p = reinterpret_cast<const unsigned char*>(native.data());
    const qsizetype n = native.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        const int length = c < 0x80           ? 1
                           : (c >> 5) == 0x06 ? 2
                           : (c >> 4) == 0x0E ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 0;
        char32_t code = length == 1   ? c
                        : length == 2 ? c & 0x1F
                        : length == 3 ? c & 0x0F
                                      : c & 0x07;
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            valid = (p[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if (valid &&
            (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        if (!valid) {
            name += QChar(char16_t(0xDC00 + c));
            ++i;
            continue;
        }
        name += QString::fromUcs4(&code, 1);
        i += length;
    }
    return name;
}

QByteArray encodeFileName(const QString& name) {
    QByteArray native;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
            name.at(i + 1).isLowSurrogate()) {
            appendUtf8(native, QChar::surrogateToUcs4(unit, name.at(i + 1).unicode()));
            ++i;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            native += char(unit - 0xDC00);
        } else {
            appendUtf8(native, unit);
        }
    }
    return native;
}

QStringList decodeArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(decodeFileName(argv[i]));
    return arguments;
}

namespace {
// The names in folder that Qt shows as shown.
std::optional<std::vector<QByteArray>> namesShownAs(const QString& folder, const QString& shown) {
    DIR* listing = ::opendir(encodeFileName(folder).constData());
    if (!listing)
        return std::nullopt;
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (QFile::decodeName(name) == shown)
            names.push_back(name);
    }
    ::closedir(listing);
    return names;
}
} // namespace

std::optional<QString> exactFileName(const QString& shown) {
    if (!shown.contains(QChar::ReplacementCharacter))
        return shown;
    const QStringList parts = shown.split(u'/');
    QString exact;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString folder = i == 0            ? QStringLiteral(".")
                               : exact.isEmpty() ? QStringLiteral("/")
                                                 : exact;
        if (i > 0)
            exact += u'/';
        const QString& part = parts.at(i);
        const auto names =
            part.contains(QChar::ReplacementCharacter) ? namesShownAs(folder, part) : std::nullopt;
        if (names && names->size() > 1)
            return std::nullopt;
        exact += names && names->size() == 1 ? decodeFileName(names->front()) : part;
    }
    return exact;
}

QString shownFileName(const QString& name) {
    return QFile::decodeName(encodeFileName(name));
}

bool fileExists(const QString& path) {
    struct stat info {};
    return ::stat(encodeFileName(path).constData(), &info) == 0;
}

ReadFileResult readWholeFile(const QString& path, std::size_t maxSize) {
    // Non-blocking, so that a pipe without a writer cannot hold the program up; only a
    // regular file is read.
    Descriptor file{
        ::open(encodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0)
        return lastError();
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return lastError();
    if (S_ISDIR(info.st_mode))
        return FileError{systemReason(EISDIR)};
    if (!S_ISREG(info.st_mode))
        return FileError{kNotRegular};

    // Read one byte past the limit, so that a file of exactly maxSize bytes is accepted and a
    // longer one (growing while it is read) is recognised without reading it all.
    const std::size_t limit = std::min<std::size_t>(maxSize, SSIZE_MAX - 1) + 1;
    FileBytes bytes;
    std::size_t total = 0;
    constexpr std::size_t kChunk = std::size_t{64} * 1024;
    while (total < limit) {
        const std::size_t want = std::min(kChunk, limit - total);
        bytes.resize(total + want);
        const ssize_t got = ::read(file.fd, bytes.data() + total, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return lastError();
        if (got == 0) // the end of the file
            break;
        total += static_cast<std::size_t>(got);
    }
    bytes.resize(total);
    if (total >= limit)
        return FileTooLarge{};
    return bytes;
}

std::optional<FileError> checkReplaceable(const QString& path) {
    const auto replaced = findReplaced(encodeFileName(path));
    if (const auto* error = std::get_if<FileError>(&replaced))
        return *error;
    return std::nullopt;
}

std::optional<FileError> writeFileAtomically(const QString& path,
                                             std::span<const std::uint8_t> bytes) {
    const auto replaced = findReplaced(encodeFileName(path));
    if (const auto* error = std::get_if<FileError>(&replaced))
        return *error;
    const auto& [target, old] = std::get<Replaced>(replaced);
    const QByteArray folder = folderOf(target);
    removeStaleTemporaries(folder);

    NewFile file(folder);
    if (!file.create() || !writeAll(file.descriptor(), bytes.data(), bytes.size()))
        return lastError();
    if (old) {
        // Owner and group only where the process may give them (root, or a group it is in).
        if (::fchown(file.descriptor(), old->st_uid, old->st_gid) != 0)
            (void)::fchown(file.descriptor(), static_cast<uid_t>(-1), old->st_gid);
        if (::fchmod(file.descriptor(), old->st_mode & 07777) != 0)
            return lastError();
    } else if (::fchmod(file.descriptor(), 0666 & ~currentUmask()) != 0) {
        return lastError();
    }
    // The new contents are on the disk before they replace the old file.
    if (::fdatasync(file.descriptor()) != 0 || !file.name() || !file.close() ||
        !file.placeAt(target))
        return lastError();
    return std::nullopt;
}

std::variant<int, FileError> openFileForWriting(const QString& path, WriteMode mode) {
    const auto replaced = findReplaced(encodeFileName(path));
    if (const auto* error = std::get_if<FileError>(&replaced))
        return *error;
    const QByteArray& name = std::get<Replaced>(replaced).name;
    // Not blocking, and not emptied before it is known to be a regular file: something else
    // may have taken the file's place since it was looked at.
    const int append = mode == WriteMode::Append ? O_APPEND : 0;
    Descriptor file{::open(name.constData(),
                           O_WRONLY | O_CREAT | append | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666)};
    if (file.fd < 0)
        return lastError();
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return lastError();
    if (!S_ISREG(info.st_mode))
        return FileError{kNotRegular};
    if ((mode == WriteMode::FromTheStart && ::ftruncate(file.fd, 0) != 0) ||
        ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return lastError();
    return std::exchange(file.fd, -1);
}

FileLock::FileLock(FileLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::variant<FileLock, FileError> lockFileForUpdate(const QString& path) {
    const QByteArray native = encodeFileName(path);
    for (;;) {
        Descriptor file{::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
        if (file.fd < 0) {
            if (errno == ENOENT)
                return FileLock{};
            return lastError();
        }
        struct stat locked {};
        if (::fstat(file.fd, &locked) != 0)
            return lastError();
        if (!S_ISREG(locked.st_mode)) // never replaced by a write: nothing to protect
            return FileLock{};
        int result;
        do
            result = ::flock(file.fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        if (result != 0)
            return lastError();
        // A writer that held the lock may have renamed a new file over the one locked here:
        // then the lock belongs to the new file.
        struct stat now {};
        if (::stat(native.constData(), &now) == 0 && now.st_dev == locked.st_dev &&
            now.st_ino == locked.st_ino) {
            FileLock lock(file.fd);
            file.fd = -1;
            return lock;
        }
    }
}

} // namespace orvel
