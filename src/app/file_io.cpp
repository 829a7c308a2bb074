#include "file_io.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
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

// The file a write to native replaces: the target of a symbolic link, else native itself.
QByteArray replacedFile(const QByteArray& native) {
    struct stat link {};
    if (::lstat(native.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return native;
    char* resolved = ::realpath(native.constData(), nullptr);
    if (!resolved) // a link to nowhere: the link itself is replaced
        return native;
    QByteArray target(resolved);
    std::free(resolved);
    return target;
}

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

std::optional<FileError> writeFileAtomically(const QString& path,
                                             std::span<const std::uint8_t> bytes) {
    const QByteArray target = replacedFile(encodeFileName(path));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return lastError();
    if (exists && S_ISDIR(old.st_mode))
        return FileError{systemReason(EISDIR)};
    if (exists && !S_ISREG(old.st_mode))
        return FileError{kNotRegular};

    // A short name, so that a target name of any allowed length leaves room for it.
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray temporary = (slash < 0 ? QByteArray() : target.left(slash + 1)) + ".orvel-XXXXXX";
    Descriptor file{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (file.fd < 0)
        return lastError();
    const auto fail = [&]() -> std::optional<FileError> {
        const FileError error = lastError();
        ::unlink(temporary.constData());
        return error;
    };
    if (!writeAll(file.fd, bytes.data(), bytes.size()))
        return fail();
    if (exists) {
        // Owner and group only where the process may give them (root, or a group it is in).
        if (::fchown(file.fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(file.fd, static_cast<uid_t>(-1), old.st_gid);
        if (::fchmod(file.fd, old.st_mode & 07777) != 0)
            return fail();
    } else if (::fchmod(file.fd, 0666 & ~currentUmask()) != 0) {
        return fail();
    }
    // The new contents are on the disk before they replace the old file.
    if (::fdatasync(file.fd) != 0)
        return fail();
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0)
        return fail();
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail();
    return std::nullopt;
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
