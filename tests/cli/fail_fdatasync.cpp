// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into orvel-cli with LD_PRELOAD: every fdatasync fails, as on a disk that cannot keep
// what was written to it.
#include <cerrno>

extern "C" int fdatasync(int) {
    errno = EIO;
    return -1;
}
