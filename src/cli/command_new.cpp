// orvel-cli new: the data file of a new radio memory.

#include "cli_support.h"
#include "commands.h"
#include "datafile/container.h"
#include "image/band.h"
#include "image/default_image.h"
#include "image/model_info.h"

#include <QRegularExpression>
#include <optional>

namespace orvel::cli {

namespace {

// A whole number written with decimal digits only; nothing for anything else.
std::optional<int> parseDecimal(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

int parseBandIndex(const QString& text) {
    const auto index = parseDecimal(text);
    if (!index || *index >= ident::kBandCount)
        throw usageError(QStringLiteral("--band must be a band index from 0 to %1, not '%2'")
                             .arg(ident::kBandCount - 1)
                             .arg(text));
    return *index;
}

// The edges the model information window allows for the band's model type.
BandLimits parseBandEdges(const QString& text, int bandIndex) {
    const ModelType& type = modelTypes()[static_cast<std::size_t>(bandIndex)];
    const qsizetype dash = text.indexOf(u'-');
    const auto lower = dash < 0 ? std::nullopt : parseDecimal(text.left(dash));
    const auto upper = dash < 0 ? std::nullopt : parseDecimal(text.mid(dash + 1));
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

} // namespace

void runNew(const Arguments& args, std::ostream& out) {
    const int bandIndex =
        args.has(QStringLiteral("band")) ? parseBandIndex(args.value(QStringLiteral("band"))) : 0;
    const BandLimits limits = args.has(QStringLiteral("edges"))
                                  ? parseBandEdges(args.value(QStringLiteral("edges")), bandIndex)
                                  : bandLimitsFromIndex(bandIndex);
    const QString output = outputPath(args);

    // The default image keeps the model variant and band index it finds.
    MemoryImage image;
    writeModelChoice(image, modelTypes()[static_cast<std::size_t>(bandIndex)].variant,
                     static_cast<Byte>(bandIndex));
    buildDefaultImage(image, limits);
    writeOutputFile(output, writeDataFile(image), out);
}

} // namespace orvel::cli
