#include "usage.h"

#include "image/band.h"
#include "image/memory_image.h"

namespace orvel::cli {

namespace {

const OptionSpec kOutputOption{QStringLiteral("output"), QStringLiteral("o"),
                               QStringLiteral("FILE")};
const OptionSpec kPortOption{QStringLiteral("port"), QString(), QStringLiteral("DEVICE")};
const OptionSpec kRetriesOption{QStringLiteral("retries"), QString(), QStringLiteral("N")};

QString bandTable() {
    QString table;
    for (int index = 0; index < ident::kBandCount; ++index) {
        const BandLimits limits = bandLimitsFromIndex(index);
        table += QStringLiteral("                           %1  %2-%3 MHz (%4)\n")
                     .arg(index)
                     .arg(limits.lower)
                     .arg(limits.upper)
                     .arg(index == 0 ? QStringLiteral("VHF, variant 1")
                                     : QStringLiteral("UHF, variant 2"));
    }
    return table;
}

std::vector<Command> buildCommands() {
    const OptionSpec band{QStringLiteral("band"), QString(), QStringLiteral("N")};
    const OptionSpec edges{QStringLiteral("edges"), QString(), QStringLiteral("LOWER-UPPER")};
    const QString imageSize = QString::number(kImageSize);
    return {
        {.name = QStringLiteral("new"),
         .synopsis = QStringLiteral("[--band N] [--edges LOWER-UPPER] -o OUT.dat"),
         .summary = QStringLiteral("write the data file of a new radio memory for a band"),
         .description =
             QStringLiteral(
                 R"(Writes the data file of a new radio memory: no channels, the VFO on the
lower band edge, default settings and tuning values.

Options:
  --band N               the band index, 0-4 (default 0):
)") + bandTable() +
             QStringLiteral(R"(  --edges LOWER-UPPER    other band edges in whole MHz, e.g. 136-174
                         (each 0-999, LOWER below UPPER); the band index still
                         sets the model variant and band index
  -o, --output OUT.dat   the file to write
)"),
         .options = {band, edges, kOutputOption},
         .positionalNames = {},
         .run = &runNew},
        {.name = QStringLiteral("info"),
         .synopsis = QStringLiteral("FILE.dat"),
         .summary = QStringLiteral("show a data file's model, band, channel count and message"),
         .description = QStringLiteral(
             R"(Shows the model name and variant, the band index and band edges, how many
channels are in use, and the embedded message.
)"),
         .options = {},
         .positionalNames = {QStringLiteral("FILE.dat")},
         .run = &runInfo},
        {.name = QStringLiteral("channels"),
         .synopsis = QStringLiteral("FILE.dat"),
         .summary = QStringLiteral("list a data file's channels in use"),
         .description = QStringLiteral(
             R"(Lists the channels in use, one line each, after a header line. The columns are
separated by tabs: channel number, receive and transmit frequency (MHz),
decode and encode tone, power, scan, and the channel name.
)"),
         .options = {},
         .positionalNames = {QStringLiteral("FILE.dat")},
         .run = &runChannels},
        {.name = QStringLiteral("diff"),
         .synopsis = QStringLiteral("(A.dat | --port DEVICE) (B.dat | --port DEVICE) [--bytes] "
                                    "[--retries N] [--no-backup]"),
         .summary = QStringLiteral("list what differs between two data files or the radio"),
         .description = QStringLiteral(
             R"(Lists what differs from A.dat to B.dat, one line per field that reads
differently, in the order band, VFO, channels, optional features, broadcast
channels, message:

  channel 12: RX 145.50000 → 145.52500
  message: "" → "HELLO"

Either file may be replaced by --port DEVICE, in its place: the memory of the
radio on that serial port is read first (and kept as a backup, as 'read'
does) and compared. 'diff --port /dev/ttyUSB0 B.dat' lists what writing
B.dat would change in the radio.

Exit status, as diff's: 0 no differences, 1 differences, 2 wrong usage,
3 trouble (a file that is not a data file or cannot be read, the radio's
link).

Options:
  --bytes          then list, by address, every byte whose difference no line
                   above accounts for (tuning values, model identity, bytes no
                   field reads, stored values that read the same)
  --port DEVICE    read the radio on this serial port as one side
  --retries N      how often to start the read again from the handshake
                   (default 2)
  --no-backup      no backup of the read
)"),
         .options = {kPortOption,
                     kRetriesOption,
                     {QStringLiteral("bytes"), QString(), QString()},
                     {QStringLiteral("no-backup"), QString(), QString()}},
         .positionalNames = {QStringLiteral("A.dat"), QStringLiteral("B.dat")},
         .run = &runDiff,
         .portTakesAPlace = true,
         .exitCode = &diffExitCode},
        {.name = QStringLiteral("export"),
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
         .run = &runExport},
        {.name = QStringLiteral("print"),
         .synopsis = QStringLiteral("FILE.dat -o LIST.pdf [--chinese]"),
         .summary = QStringLiteral("write a data file's channel list as a PDF document"),
         .description = QStringLiteral(
             R"(Writes the document the window prints: every channel in use with its name,
frequencies, tones, power and scan, then a last page with the VFO, the optional
features, the broadcast channels and the embedded message; each page headed by
the file name and today's date, and numbered. Needs no display: the document is
drawn by orvel-print-pdf, a helper installed with orvel-cli.

Options:
  -o, --output LIST.pdf   the file to write
  --chinese               the document's texts in Chinese
)"),
         .options = {kOutputOption, {QStringLiteral("chinese"), {}, {}}},
         .positionalNames = {QStringLiteral("FILE.dat")},
         .run = &runPrint},
        {.name = QStringLiteral("import"),
         .synopsis = QStringLiteral("LIST.csv --into FILE.dat [--at N] [-o OUT.dat] [--partial]"),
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
         .run = &runImport},
        {.name = QStringLiteral("unpack"),
         .synopsis = QStringLiteral("FILE.dat -o IMAGE.bin"),
         .summary = QStringLiteral("write a data file's memory image"),
         .description =
             QStringLiteral(
                 R"(Writes the radio memory held by a data file exactly as it is stored: %1
bytes in address order. Unlike the window and the other commands, it fills in
no missing model identity: unpack gives back every image pack was given.

Options:
  -o, --output IMAGE.bin   the file to write
)")
                 .arg(imageSize),
         .options = {kOutputOption},
         .positionalNames = {QStringLiteral("FILE.dat")},
         .run = &runUnpack},
        {.name = QStringLiteral("pack"),
         .synopsis = QStringLiteral("IMAGE.bin -o OUT.dat"),
         .summary = QStringLiteral("write a data file from a memory image"),
         .description =
             QStringLiteral(
                 R"(Writes the data file of a radio memory image of exactly %1 bytes, byte for
byte as the window saves it.

Options:
  -o, --output OUT.dat   the file to write
)")
                 .arg(imageSize),
         .options = {kOutputOption},
         .positionalNames = {QStringLiteral("IMAGE.bin")},
         .run = &runPack},
        {.name = QStringLiteral("ports"),
         .synopsis = QString(),
         .summary = QStringLiteral("list the serial ports and what COM1-COM4 stand for"),
         .description = QStringLiteral(
             R"(Lists the serial ports the system reports, USB adapters first, one line each
after a header line: the device, its type (USB or other) and the system's
description, separated by tabs. Then the window's port items COM1-COM4 and
the device each stands for: on Windows COMn is the port COMn; elsewhere it is
the n-th port of the list.
)"),
         .options = {},
         .positionalNames = {},
         .run = &runPorts},
        {.name = QStringLiteral("read"),
         .synopsis = QStringLiteral("--port DEVICE -o OUT.dat [--retries N] [--no-backup]"),
         .summary = QStringLiteral("read the radio's memory into a data file"),
         .description = QStringLiteral(
             R"(Reads the whole memory of the radio on the serial port DEVICE and writes it to
OUT.dat, byte for byte as the radio holds it. OUT.dat is written only after
a complete read; when anything fails it is left as it was. Progress goes to
standard error. Every completed read is also saved as a backup in the
backups folder of the user's data folder (on Linux ~/.local/share/Orvel/
backups), which keeps the 50 most recent.

Options:
  --port DEVICE          the serial port: /dev/ttyUSB0, COM3, ...
  -o, --output OUT.dat   the file to write
  --retries N            how often to start again from the handshake when the
                         radio does not answer or answers wrongly (default 2)
  --no-backup            no backup of this read
)"),
         .options = {kPortOption,
                     kOutputOption,
                     kRetriesOption,
                     {QStringLiteral("no-backup"), QString(), QString()}},
         .positionalNames = {},
         .run = &runRead},
        {.name = QStringLiteral("write"),
         .synopsis = QStringLiteral("--port DEVICE FILE.dat [--verify] [--repeat] [--log FILE] "
                                    "[--retries N] [--no-backup]"),
         .summary = QStringLiteral("write a data file into the radio, or into several"),
         .description = QStringLiteral(
             R"(Writes the memory held by FILE.dat into the radio on the serial port DEVICE:
every row except the tuning values (0x810-0x90F) and the last two rows
(0xFE0-0xFFF), which the radio keeps. The VFO record is checked first; a
record the radio must not receive is refused before anything is sent.
Progress goes to standard error. Every completed write also saves the image
sent as a backup, named by the moment, the port and the model
(write-20261216-081700-123-ttyUSB0-ORVEL2.dat), in the backups folder that
'read' uses, which keeps the 50 most recent writes.

With --verify the radio is read back after the write, and the rows the write
sent are compared with the file, byte for byte. What differs is printed on
standard output, one line each as 'diff' prints them, and the exit status
is 5.

With --repeat, after each radio the command waits for the next one on the
same port: connect it and press Enter; q and Enter, or the end of the input,
ends the run. A radio that fails or is of another model is counted and the
run goes on. The exit status is 0 when every radio was written (and, with
--verify, holds what was written), else that of the first that was not.

Options:
  --port DEVICE   the serial port: /dev/ttyUSB0, COM3, ...
  --verify        read the radio back after the write and compare
  --repeat        write one radio after another on the same port
  --log FILE      add a CSV line per radio to FILE: time (UTC), port, the
                  identity the radio sent, result, verification
  --retries N     how often to start again from the handshake when the radio
                  does not answer or answers wrongly (default 2)
  --no-backup     no backup of this write
)"),
         .options = {kPortOption,
                     kRetriesOption,
                     {QStringLiteral("no-backup"), QString(), QString()},
                     {QStringLiteral("verify"), QString(), QString()},
                     {QStringLiteral("repeat"), QString(), QString()},
                     {QStringLiteral("log"), QString(), QStringLiteral("FILE")}},
         .positionalNames = {QStringLiteral("FILE.dat")},
         .run = &runWrite},
        {.name = QStringLiteral("tuning"),
         .synopsis =
             QStringLiteral("read|write --port DEVICE FILE.dat [--retries N] [--no-backup]"),
         .summary = QStringLiteral("read or write the radio's deviation tuning values"),
         .description = QStringLiteral(
             R"(tuning read takes the deviation tuning values (0x810-0x8AF) and the model row
(0xD00-0xD0F) from the radio on the serial port DEVICE into FILE.dat, which
is rewritten in place, whole, only after a complete read. The model variant
comes from the radio; the band edges at 0xD08-0xD0B stay those of FILE.dat.
Nothing else in the file changes. What came back is checked first, as 'read'
checks a memory: when its model row does not look like an Orvel's (a line that
only acknowledges, an erased radio, another model), FILE.dat stays as it was,
the exit status is 3, and what came back is kept as a backup as 'read' keeps
one. FILE.dat must be a regular file in a folder that can be written; this is
checked before the radio is contacted.

tuning write sends the ten rows of deviation tuning values (0x810-0x8AF) of
FILE.dat to the radio, and nothing else. A write cut off part-way says how
many of the ten rows the radio took, or that it took none.

A wrong answer from the radio ends either at once; silence is retried.
Progress goes to standard error.

Options:
  --port DEVICE   the serial port: /dev/ttyUSB0, COM3, ...
  --retries N     how often to start again from the handshake when the radio
                  does not answer (default 2)
  --no-backup     tuning read: no backup of what a refused read brought
)"),
         .options = {kPortOption,
                     kRetriesOption,
                     {QStringLiteral("no-backup"), QString(), QString()}},
         .positionalNames = {QStringLiteral("read or write"), QStringLiteral("FILE.dat")},
         .run = &runTuning},
    };
}

QString usageLine(const Command& command) {
    return QStringLiteral("Usage: %1 %2\n")
        .arg(QString::fromUtf8(kToolName), (command.name + u' ' + command.synopsis).trimmed());
}

} // namespace

std::span<const Command> commands() {
    static const std::vector<Command> table = buildCommands();
    return table;
}

const Command* findCommand(const QString& name) {
    for (const Command& command : commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

std::string toolHelp() {
    QString text = QStringLiteral("Usage: %1 COMMAND [ARGUMENTS]\n"
                                  "       %1 COMMAND --help\n"
                                  "       %1 --version\n"
                                  "\n"
                                  "Reads and writes the radio's data files (.dat), and the "
                                  "radio's memory\n"
                                  "over a serial port.\n"
                                  "\n"
                                  "Commands:\n")
                       .arg(QString::fromUtf8(kToolName));
    for (const Command& command : commands())
        text += QStringLiteral("  %1%2\n").arg(command.name, -10).arg(command.summary);
    text += QStringLiteral("\n"
                           "Exit status: 0 success, 1 wrong usage, 2 the input is not an "
                           "acceptable file,\n"
                           "3 any other failure (a file that cannot be read or written, the "
                           "link to the radio),\n"
                           "4 refused (\"Model type is wrong!\", a VFO setting the radio must "
                           "not receive),\n"
                           "5 write --verify found that the radio does not hold what was "
                           "written.\n"
                           "diff has diff's: 0 the same, 1 different, 2 wrong usage, 3 trouble.\n");
    return text.toStdString();
}

std::string commandHelp(const Command& command) {
    return (usageLine(command) + u'\n' + command.description).toStdString();
}

std::string usageHint(const Command* command) {
    const QString tool = QString::fromUtf8(kToolName);
    if (!command)
        return QStringLiteral("Usage: %1 COMMAND [ARGUMENTS]\nRun '%1 --help' for the commands.\n")
            .arg(tool)
            .toStdString();
    return (usageLine(*command) +
            QStringLiteral("Run '%1 %2 --help' for more.\n").arg(tool, command->name))
        .toStdString();
}

} // namespace orvel::cli
