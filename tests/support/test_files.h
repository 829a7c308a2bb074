// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small file helpers shared by the tests that check what was written to disk.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvel::test_files {

inline void createFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    ASSERT_EQ(file.write(contents), contents.size());
}

// The file's bytes, or "<unreadable>".
inline QByteArray fileContents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// Ends the test program (SIGALRM) when the scope is not left within the given time, so that a
// call that blocks (opening a pipe no one writes to) fails the test instead of hanging it.
class FailIfStuck {
  public:
    explicit FailIfStuck(unsigned seconds = 30) { ::alarm(seconds); }
    ~FailIfStuck() { ::alarm(0); }
    FailIfStuck(const FailIfStuck&) = delete;
    FailIfStuck& operator=(const FailIfStuck&) = delete;
};

} // namespace orvel::test_files
