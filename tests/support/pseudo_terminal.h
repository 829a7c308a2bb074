// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pseudo-terminal for the GoogleTest tests of serial links: the test holds the master side,
// the link opens the slave as it would a radio's port.

#include "event_loop.h"

#include <QByteArray>
#include <QString>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace orvel::testing_support {

class PseudoTerminal {
  public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            return;
        slavePath_ = QString::fromLocal8Bit(ptsname(master_));
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PseudoTerminal() { closeMaster(); }

    bool ok() const { return master_ >= 0 && !slavePath_.isEmpty(); }
    QString slavePath() const { return slavePath_; }

    void send(const QByteArray& bytes) {
        ASSERT_EQ(::write(master_, bytes.constData(), static_cast<size_t>(bytes.size())),
                  bytes.size());
    }

    // What arrives within ms, or as soon as count bytes are there.
    QByteArray receive(qsizetype count, int ms) {
        QByteArray received;
        processUntil(
            [&] {
                char buffer[512];
                pollfd fd{master_, POLLIN, 0};
                while (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN)) {
                    const ssize_t n = ::read(master_, buffer, sizeof buffer);
                    if (n <= 0)
                        break;
                    received.append(buffer, n);
                }
                return received.size() >= count;
            },
            ms);
        return received;
    }

    void closeMaster() {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

  private:
    int master_ = -1;
    QString slavePath_;
};

} // namespace orvel::testing_support
