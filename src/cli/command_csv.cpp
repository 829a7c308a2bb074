// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli export and import: channels between a data file and a CHIRP-style CSV channel
// list.

#include "cli_support.h"
#include "commands.h"
#include "csv/channel_csv.h"
#include "datafile/container.h"
#include "image/channel_record.h"
#include "text/string_table.h"
#include "usage.h"

#include <iostream>
#include <string>

namespace orvel::cli {

namespace {

// Far above any channel list of 128 rows.
constexpr std::size_t kMaxListSize = std::size_t{4} << 20;

int atOption(const Arguments& args) {
    const QString value = args.value(QStringLiteral("at"));
    bool ok = false;
    const int channel = value.toInt(&ok);
    // toInt alone would accept "+5", so the explicit '+' check refuses it. Non-numbers, an empty
    // value and numbers outside 1 to kChannelCount fail too, and the message quotes the value as
    // given.
    if (!ok || channel < 1 || channel > kChannelCount || value.startsWith(u'+'))
        throw usageError(QStringLiteral("--at must be a channel number from 1 to %1, not '%2'")
                             .arg(kChannelCount)
                             .arg(value));
    return channel;
}

void runExport(const Arguments& args, std::ostream& out) {
    const QString output = outputPath(args);
    // The output is checked before anything is read, so "-o" naming the data file itself is
    // refused with BadInput instead of overwriting it.
    refuseOutputThatIsAnInput(output, {args.positional.at(0)});
    const DataFile file = readDataFileAt(args.positional.at(0));
    const std::string text = csv::exportChannelsCsv(file.image);
    // The CSV text's bytes are viewed as Byte without a copy. With "-o -", they go straight to
    // out.
    writeOutputFile(output, std::span(reinterpret_cast<const Byte*>(text.data()), text.size()),
                    out);
}

void runImport(const Arguments& args, std::ostream& out) {
    const QString list = args.positional.at(0);
    const QString into = args.value(QStringLiteral("into"));
    if (into.isEmpty())
        throw usageError(QStringLiteral("no data file given (--into FILE.dat)"));
    // With --at, rows are placed in file order from that channel on. Without it, each row's
    // Location column places it.
    const bool inOrder = args.has(QStringLiteral("at"));
    const int first = inOrder ? atOption(args) : 1;
    // Without -o the data file itself is replaced. So the output is checked only against the list,
    // since an output equal to into is intended.
    const QString output = args.has(QStringLiteral("output")) ? outputPath(args) : into;
    refuseOutputThatIsAnInput(output, {list}); // the data file may be replaced on purpose

    // Another import into the same file waits until this one has written its result.
    const FileLock lock = lockForUpdate(into);
    // The lock is taken before into is read and is held until this function returns, after the
    // write. A second import therefore reads the result of the first.
    DataFile file = readDataFileAt(into);
    const FileBytes bytes = readInputFile(
        list, kMaxListSize,
        QStringLiteral("Not a channel list: it holds more than %1 bytes.").arg(kMaxListSize));
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const csv::ChannelCsvImport imported = csv::readChannelCsv(
        text, file.bandLimits, inOrder ? csv::Placement::FileOrder : csv::Placement::ByLocation,
        first);
    // A text that is not a list is told apart by encoding: one in an unknown encoding gets the
    // shared "not UTF-8" text, and any other gets the missing-header message.
    if (!imported.isList)
        throw CommandFailure(
            ExitStatus::BadInput,
            QStringLiteral("%1: %2").arg(
                list, csv::hasUnknownEncoding(text)
                          ? QString::fromUtf8(loadText(Text::NotUtf8))
                          : QStringLiteral(
                                "not a channel list: no header line with a Frequency column")));

    // The list's name, like every text taken from the list, goes through utf8ForDisplay, so
    // control characters never reach the terminal raw.
    const std::string name = utf8ForDisplay(list.toStdString());
    if (!imported.unknownColumns.empty())
        std::cerr << kToolName << ": " << name << ": columns not used: "
                  << utf8ForDisplay(csv::unknownColumnsText(imported.unknownColumns)) << '\n';
    for (const csv::RefusedRow& row : imported.refused)
        std::cerr << kToolName << ": " << name << ": " << utf8ForDisplay(csv::refusedRowText(row))
                  << '\n';
    // The hint is given only when placing by Location, since --at already ignores the Location
    // column.
    if (!inOrder && csv::numbersLocationsFromZero(imported))
        std::cerr << kToolName << ": " << name
                  << ": the list numbers its locations from 0; --at 1 stores its rows in file "
                     "order from channel 1\n";
    // Refused rows stop the import before anything is stored or written unless --partial is given.
    // The warnings above are printed either way. Two refused rows give "2 rows cannot be stored;
    // nothing was written ...".
    if (!imported.refused.empty() && !args.has(QStringLiteral("partial")))
        throw CommandFailure(
            ExitStatus::BadInput,
            QStringLiteral("%1 row%2 cannot be stored; nothing was written (--partial stores "
                           "the other rows)")
                .arg(imported.refused.size())
                .arg(imported.refused.size() == 1 ? QString() : QStringLiteral("s")));

    // Every name the radio cannot hold as written, one line each, so that none changes unseen.
    if (const std::vector<std::string> changed = csv::changedNames(imported); !changed.empty()) {
        // The count is printed first, then one line per changed name, each made safe for display.
        std::cerr << kToolName << ": " << name << ": " << changed.size() << " name"
                  << (changed.size() == 1 ? "" : "s") << " changed to fit the radio:\n";
        for (const std::string& text : changed)
            std::cerr << kToolName << ": " << name << ": " << utf8ForDisplay(text) << '\n';
    }
    // The rows are stored into the image in memory; only then is the whole data file written, to
    // the output.
    csv::storeImportedChannels(file.image, imported);
    writeOutputFile(output, writeDataFile(file.image), out);
    // The summary goes with the messages when the data file itself goes to standard output.
    std::ostream& summary = isStandardOutput(output) ? std::cerr : out;
    // When the data file goes to standard output, the summary goes to standard error, so standard
    // output holds nothing but the file's bytes.
    summary << imported.channels.size() << " channel" << (imported.channels.size() == 1 ? "" : "s")
            << " stored";
    if (!imported.refused.empty())
        summary << ", " << imported.refused.size() << " row"
                << (imported.refused.size() == 1 ? "" : "s") << " left out";
    summary << '\n';
}

} // namespace

Command exportCommand() {
    return {.name = QStringLiteral("export"),
            .synopsis = QStringLiteral("FILE.dat -o LIST.csv"),
            .summary = QStringLiteral("write a data file's channels as a CSV channel list"),
            .description = QStringLiteral(
                R"(Writes every channel in use, in channel order, as a CHIRP-style CSV channel
list: the 21 columns Location,Name,Frequency,...,DVCODE, CRLF line ends. Power
is written as nominal watts: Low 1.0W, Mid 2.5W, High 5.0W. Option signalling,
beat shift, VOX and BCL have no column and are not written.

Options:
  -o, --output LIST.csv   the file to write
)"),
            .options = {kOutputOption},
            .positionalNames = {QStringLiteral("FILE.dat")},
            .run = &runExport};
}

// into and at have no short name (the empty second field). partial has no value name, so it is a
// switch and "--partial=x" is a usage error.
Command importCommand() {
    return {.name = QStringLiteral("import"),
            .synopsis =
                QStringLiteral("LIST.csv --into FILE.dat [--at N] [-o OUT.dat] [--partial]"),
            .summary = QStringLiteral("store the channels of a CSV channel list in a data file"),
            .description = QStringLiteral(
                R"(Reads a CHIRP-style CSV channel list (CHIRP's own files, RepeaterBook's
exports, a spreadsheet's copy with tabs) and stores each row in a channel of
FILE.dat, as the channel dialog stores a channel. Columns are found by their
header names; unknown columns are named on standard error and ignored.
Channels the list does not name stay as they were.

A row the radio cannot hold exactly (a frequency outside the band or off the
5 kHz and 6.25 kHz rasters, a tone or DCS code the radio does not have, a mode
other than FM and NFM, a location outside 1-128) is listed on standard error
with its line number and reason; then nothing is written and the exit status
is 2, unless --partial is given.

Options:
  --into FILE.dat        the data file whose channels are replaced
  --at N                 place the rows in file order from channel N on,
                         instead of by their Location column
  -o, --output OUT.dat   write the result here; without it FILE.dat is
                         replaced, whole or not at all
  --partial              store the other rows when some are refused
)"),
            .options = {{QStringLiteral("into"), QString(), QStringLiteral("FILE.dat")},
                        {QStringLiteral("at"), QString(), QStringLiteral("N")},
                        kOutputOption,
                        {QStringLiteral("partial"), QString(), QString()}},
            .positionalNames = {QStringLiteral("LIST.csv")},
            .run = &runImport};
}

} // namespace orvel::cli
