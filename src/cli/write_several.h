// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli write on several ports at once: a RadioWriteJob per port on the one event loop,
// a console line per port, and with --repeat each port waiting for its next radio on its own
// while the user types which ports to start.

#pragma once

#include "csv/radio_texts_list.h"
#include "image/memory_image.h"
#include "link_log_file.h"
#include "write_report.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace orvel::cli {

struct WriteOptions {
    int retries = 0;
    bool backup = true;
    bool verify = false;
    bool repeat = false;
    // Each port's link log, in the order of the ports; empty: no link log.
    std::vector<std::shared_ptr<LinkLogFile>> linkLogs;
};

// The rows of a --each list, and the list's name for the log ("radios.csv").
struct RadioTextsRows {
    QString listName;
    std::vector<csv::RadioTexts> rows; // numbered by the ports' order on the command line
};

// Writes image into a radio on each of devices at once (each with its row's texts when rows
// are given); with options.repeat, radio after radio. Ends with the status of the first radio
// that was not written (and verified), in port order.
void writeOnSeveralPorts(const MemoryImage& image, const QStringList& devices,
                         const RadioTextsRows* rows, const WriteOptions& options, RadioLog* log,
                         std::ostream& out);

// The lines the user types while the ports work, as they come; ended() at the end of the
// input.
class TypedLines : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  signals:
    void line(const QString& text);
    void ended();
};

// While it lives, the lines come from source instead of the standard input (in tests: lines
// typed at moments of a virtual clock).
class TypedLinesOverride {
  public:
    using Source = std::function<std::unique_ptr<TypedLines>()>;
    explicit TypedLinesOverride(Source source);
    ~TypedLinesOverride();
    TypedLinesOverride(const TypedLinesOverride&) = delete;
    TypedLinesOverride& operator=(const TypedLinesOverride&) = delete;

  private:
    Source previous_;
};

} // namespace orvel::cli
