// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// orvel-radiosim as a separate process, as the tests meet it: the device on its first line of
// output, stopped with SIGTERM (it saves its memory on the way out). Also the memories and
// request logs the end-to-end tests compare against.

#include "image/memory_image.h"
#include "patterned_memory.h"
#include "radio_engine.h"
#include "test_files.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__linux__)
#include <csignal>
#include <sys/prctl.h>
#endif

namespace orvel::e2e {

// How long the simulator may take to start or stop: a wide guard against a hang, as a busy
// machine may take seconds to start a sanitized program.
constexpr int kStartMs = 60'000;

// The --retries of the radio commands: each late reply on a busy machine (more than the
// radio's 500 ms) costs one attempt, which the last dialogue of the log does not show.
inline const QString kRetries = QStringLiteral("10");

class RadioSimProcess {
  public:
    explicit RadioSimProcess(const QStringList& options) {
        process_.setProgram(QStringLiteral(ORVEL_RADIOSIM_PATH));
        process_.setArguments(options);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
#if defined(__linux__)
        // A test that crashes leaves no simulator behind.
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
        process_.start();
        if (!process_.waitForStarted(kStartMs))
            return;
        while (!process_.canReadLine() && process_.waitForReadyRead(kStartMs)) {
        }
        if (process_.canReadLine())
            device_ = QString::fromLocal8Bit(process_.readLine().trimmed());
    }
    ~RadioSimProcess() {
        stop();
    }

    // The device to open; empty when the simulator did not start.
    QString device() const {
        return device_;
    }
    QString errors() {
        return QString::fromLocal8Bit(process_.readAllStandardError());
    }

    // SIGTERM and wait; true when it exited by itself before (a hang-up) or now.
    bool stop() {
        if (process_.state() == QProcess::NotRunning)
            return true;
        process_.terminate();
        return process_.waitForFinished(kStartMs);
    }

  private:
    QProcess process_;
    QString device_;
};

// Of the simulated radio's model, with a VFO record that may be written.
inline MemoryImage patternedMemory(int seed) {
    return testing_support::patternedMemory(seed, radiosim::RadioEngine::defaultMemory());
}

inline bool writtenRow(int row) {
    return row <= 128 || (row >= 145 && row <= 253);
}

inline std::string hexAddress(int row) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", row * kBlockSize);
    return text;
}

inline QStringList numbered(const std::vector<std::string>& requests) {
    QStringList lines;
    int number = 0;
    for (const std::string& request : requests)
        lines.append(QStringLiteral("%1 %2").arg(++number).arg(QString::fromStdString(request)));
    return lines;
}

// The last dialogue of a request log, numbered from 1 as if it were the only one. On a machine
// so busy that a reply comes after its 500 ms the dialogue starts again, as it should: what
// counts is that the last one went through whole.
inline QStringList lastDialogue(const QStringList& log) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < log.size(); ++i)
        if (log[i].section(u' ', 1, 1) == u"PROGRAM")
            start = i;
    std::vector<std::string> requests;
    for (qsizetype i = start; i < log.size(); ++i)
        requests.push_back(log[i].section(u' ', 1).toStdString());
    return numbered(requests);
}

// The request log of one whole read, as orvel-radiosim --log writes it.
inline QStringList readLog() {
    std::vector<std::string> requests{"PROGRAM", "IDENT", "ACK"};
    for (int row = 0; row < kBlockCount; ++row) {
        requests.push_back("R " + hexAddress(row));
        requests.push_back("ACK");
    }
    requests.push_back("E");
    return numbered(requests);
}

inline QStringList writeLog() {
    std::vector<std::string> requests{"PROGRAM", "IDENT", "ACK"};
    for (int row = 0; row < kBlockCount; ++row)
        if (writtenRow(row))
            requests.push_back("W " + hexAddress(row));
    requests.push_back("E");
    return numbered(requests);
}

inline QStringList logLines(const QString& path) {
    return QString::fromUtf8(test_files::fileContents(path)).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace orvel::e2e
