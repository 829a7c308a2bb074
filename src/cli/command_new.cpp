// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli new: the data file of a new radio memory.

#include "cli_support.h"
#include "commands.h"
#include "datafile/container.h"
#include "image/band.h"
#include "image/default_image.h"
#include "image/model_info.h"

#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace orvel::cli {

namespace {

// A whole number written with decimal digits only; nothing for anything else.
std::optional<int> parseDecimal(const QString& text) {
    // At most nine digits keeps toInt within int range (999999999 fits), so the conversion cannot
    // fail; signs, spaces, decimals and empty text all give nullopt.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

int parseBandIndex(const QString& text) {
    const auto index = parseDecimal(text);
    // The digit pattern already rejects '-1' or ' 2', so only the upper bound needs checking here;
    // anything rejected gets the same message.
    if (!index || *index >= ident::kBandCount)
        throw usageError(QStringLiteral("--band must be a band index from 0 to %1, not '%2'")
                             .arg(ident::kBandCount - 1)
                             .arg(text));
    return *index;
}

// The edges the model information window allows for the band's model type.
BandLimits parseBandEdges(const QString& text, int bandIndex) {
    // bandIndex comes from parseBandIndex or is 0, so it lies below kBandCount, the same bound
    // edgeRanges uses when it indexes modelTypes.
    const ModelType& type = modelTypes()[static_cast<std::size_t>(bandIndex)];
    // Only the first dash splits the text: '136-174' gives 136 and 174, '136-174-5' leaves '174-5'
    // as the upper part, which fails the digit pattern, and text without a dash fails outright.
    const qsizetype dash = text.indexOf(u'-');
    const auto lower = dash < 0 ? std::nullopt : parseDecimal(text.left(dash));
    const auto upper = dash < 0 ? std::nullopt : parseDecimal(text.mid(dash + 1));
    // Both edges must lie within the type's minimum and maximum, lower strictly first; for a type
    // allowing 134-176, '136-174' passes, while '174-136', '136-136' and '130-150' fail.
    if (!lower || !upper || *lower < type.minimum || *upper > type.maximum || *lower >= *upper)
        throw usageError(QStringLiteral("--edges must be LOWER-UPPER in whole MHz within %1-%2 "
                                        "(band %3), LOWER below UPPER (e.g. %4-%5), not '%6'")
                             .arg(type.minimum)
                             .arg(type.maximum)
                             .arg(bandIndex)
                             .arg(type.defaults.lower)
                             .arg(type.defaults.upper)
                             .arg(text));
    return {*lower, *upper};
}

// The bands of --band, one line each under the option.
QString bandTable() {
    QString table;
    // One line per band index, labelled VHF for index 0 and UHF for every other index; the fixed
    // indent lines the rows up under --band in the help text.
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

// What parseBandEdges accepts, band by band: "134-176 MHz for band 0, 350-520 MHz for bands
// 1-4".
QString edgeRanges() {
    QStringList ranges;
    const auto& types = modelTypes();
    // Consecutive bands with the same minimum and maximum collapse into one entry: last advances
    // while the next type matches the run's first, then first jumps past the run. With band 0
    // differing and bands 1 to 4 alike, this gives 'band 0' and 'bands 1-4'.
    for (int first = 0, last = 0; first < ident::kBandCount; first = last + 1) {
        last = first;
        while (last + 1 < ident::kBandCount && types[last + 1].minimum == types[first].minimum &&
               types[last + 1].maximum == types[first].maximum)
            ++last;
        ranges += QStringLiteral("%1-%2 MHz for %3")
                      .arg(types[first].minimum)
                      .arg(types[first].maximum)
                      .arg(first == last ? QStringLiteral("band %1").arg(first)
                                         : QStringLiteral("bands %1-%2").arg(first).arg(last));
    }
    return ranges.join(QStringLiteral(", "));
}

void runNew(const Arguments& args, std::ostream& out) {
    // --band is parsed first because --edges is checked against that band's model type; without
    // --band both use index 0.
    const int bandIndex =
        args.has(QStringLiteral("band")) ? parseBandIndex(args.value(QStringLiteral("band"))) : 0;
    const BandLimits limits = args.has(QStringLiteral("edges"))
                                  ? parseBandEdges(args.value(QStringLiteral("edges")), bandIndex)
                                  : bandLimitsFromIndex(bandIndex);
    const QString output = outputPath(args);

    // The default image keeps the model variant and band index it finds.
    MemoryImage image;
    // The identity comes from --band alone, so with --edges only the limits passed to
    // buildDefaultImage differ from the band's own.
    writeModelChoice(image, modelTypes()[static_cast<std::size_t>(bandIndex)].variant,
                     static_cast<Byte>(bandIndex));
    buildDefaultImage(image, limits);
    writeOutputFile(output, writeDataFile(image), out);
}

} // namespace

// The help text is assembled on each call, with the band table and the accepted edge ranges
// computed from kBandCount and modelTypes, so both follow those tables.
Command newCommand() {
    return {.name = QStringLiteral("new"),
            .synopsis = QStringLiteral("[--band N] [--edges LOWER-UPPER] -o OUT.dat"),
            .summary = QStringLiteral("write the data file of a new radio memory for a band"),
            .description =
                QStringLiteral(
                    R"(Writes the data file of a new radio memory: no channels, the VFO on the
lower band edge, default settings and tuning values.

Options:
  --band N               the band index, 0-4 (default 0):
)") + bandTable() +
                QStringLiteral(
                    R"(  --edges LOWER-UPPER    other band edges in whole MHz, e.g. 136-174, within
                         %1;
                         LOWER below UPPER; the band index still sets the model
                         variant and band index
  -o, --output OUT.dat   the file to write
)")
                    .arg(edgeRanges()),
            .options = {{QStringLiteral("band"), QString(), QStringLiteral("N")},
                        {QStringLiteral("edges"), QString(), QStringLiteral("LOWER-UPPER")},
                        kOutputOption},
            .positionalNames = {},
            .run = &runNew};
}

} // namespace orvel::cli
