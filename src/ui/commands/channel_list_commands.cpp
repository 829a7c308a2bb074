// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/channel_list_commands.h"

#include "app_state.h"
#include "csv/channel_csv.h"
#include "file_dialogs.h"
#include "file_io.h"
#include "image/channel_record.h"
#include "prompter.h"

#include <QDir>
#include <QFileInfo>

namespace orvel {

namespace {

// The refused rows shown at most; a longer list ends with how many more there are.
constexpr int kRefusedRowsShown = 20;

void tell(Prompter& prompter, const QString& text, PromptIcon icon) {
    prompter.ask({text, QStringLiteral("Orvel"), PromptButtons::Ok, icon, PromptAnswer::Ok});
}

// Row texts are listed up to kRefusedRowsShown; shown++ compares the count before the increment,
// so with 25 refused rows the 21st row stops the loop after 20 rows with "… (+5)".
QString refusedList(const csv::ChannelCsvImport& list) {
    QString text = localText(Text::RowsRefused);
    int shown = 0;
    for (const csv::RefusedRow& row : list.refused) {
        if (shown++ == kRefusedRowsShown) {
            text += QStringLiteral("\n… (+%1)").arg(list.refused.size() - kRefusedRowsShown);
            break;
        }
        text += u'\n' + QString::fromStdString(csv::refusedRowText(row));
    }
    return text;
}

} // namespace

bool exportChannelsTo(const QString& path, const AppState& state, Prompter& prompter) {
    // The CSV is written in one piece; on failure the user sees the path and the reason and
    // nothing is counted.
    const std::string text = csv::exportChannelsCsv(state.image);
    const auto error = writeFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (error) {
        tell(prompter,
             localText(Text::CannotWriteTheFile) + QStringLiteral("\n\n") +
                 QDir::toNativeSeparators(path) + QStringLiteral("\n") + error->reason,
             PromptIcon::Critical);
        return false;
    }
    // The number reported is the count of non-empty channels from 1 to kChannelCount in the image.
    int exported = 0;
    for (int channel = 1; channel <= kChannelCount; ++channel)
        exported += isChannelEmpty(state.image, channel) ? 0 : 1;
    tell(prompter, localText(Text::ChannelsExported) + QString::number(exported),
         PromptIcon::Information);
    return true;
}

void exportChannels(QWidget* parent, const AppState& state, FileDialogs& fileDialogs,
                    Prompter& prompter) {
    // An untitled document leaves the preset empty; otherwise the preset sits beside the open file
    // under its base name with .csv, so radio.dat gives radio.csv in the same folder.
    QString preset;
    if (state.fileName != kUntitled) {
        const QFileInfo file(state.fileName);
        preset = file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral(".csv");
    }
    if (const std::optional<QString> path = fileDialogs.saveChannelList(parent, preset))
        exportChannelsTo(*path, state, prompter);
}

bool importChannelsFrom(const QString& path, AppState& state, Prompter& prompter) {
    const ReadFileResult read = readWholeFile(path);
    if (const auto* error = std::get_if<FileError>(&read)) {
        tell(prompter,
             localText(Text::CannotReadTheFile) + QStringLiteral("\n\n") +
                 QDir::toNativeSeparators(path) + QStringLiteral("\n") + error->reason,
             PromptIcon::Critical);
        return false;
    }
    // A file readWholeFile refuses as too large is treated as not a channel list.
    if (std::holds_alternative<FileTooLarge>(read)) {
        tell(prompter, localText(Text::NotAChannelList), PromptIcon::Critical);
        return false;
    }
    const FileBytes& bytes = std::get<FileBytes>(read);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The header is checked first; only when it is missing does the encoding decide between the
    // not-UTF-8 message and the not-a-channel-list message.
    if (!csv::hasChannelCsvHeader(text)) {
        tell(prompter,
             localText(csv::hasUnknownEncoding(text) ? Text::NotUtf8 : Text::NotAChannelList),
             PromptIcon::Critical);
        return false;
    }

    // Yes places rows by their location, No places them in file order from a channel the user
    // picks, and Cancel stops with the image unchanged.
    const PromptAnswer placement =
        prompter.ask({localText(Text::AskPlacement), QStringLiteral("Orvel"),
                      PromptButtons::YesNoCancel, PromptIcon::Question, PromptAnswer::Yes});
    if (placement == PromptAnswer::Cancel)
        return false;
    int first = 1;
    if (placement == PromptAnswer::No) {
        const std::optional<int> chosen = prompter.askNumber(
            {QStringLiteral("Orvel"), localText(Text::FirstChannel), 1, 1, kChannelCount});
        // Dismissing the number prompt gives no value and stops the import before anything is read
        // or stored.
        if (!chosen)
            return false;
        first = *chosen;
    }
    // By location, the list is placed in file order from channel 1 too, from the same reading:
    // a list numbered from 0 most likely means its rows in that order.
    const csv::Placing chosen[] = {
        {placement == PromptAnswer::No ? csv::Placement::FileOrder : csv::Placement::ByLocation,
         first},
        {csv::Placement::FileOrder, 1}};
    // With No only the chosen reading is made. With Yes the file-order reading from channel 1 is
    // made as well, so it is at hand if the user says the list counts from zero.
    std::vector<csv::ChannelCsvImport> lists = csv::readChannelCsvEachWay(
        text, state.bandLimits, std::span(chosen, placement == PromptAnswer::No ? 1 : 2));
    csv::ChannelCsvImport list = std::move(lists.front());
    // The zero-based question is asked only for a by-location import whose locations start at
    // zero; a Yes replaces the list with the file-order reading.
    if (placement == PromptAnswer::Yes && csv::numbersLocationsFromZero(list) &&
        prompter.ask({localText(Text::ListCountsFromZero), QStringLiteral("Orvel"),
                      PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::Yes}) ==
            PromptAnswer::Yes)
        list = std::move(lists.back());

    // When every row is refused, the refusals are shown and nothing is stored; when only some are,
    // storing the rest needs an explicit Yes, the default being No.
    if (!list.refused.empty()) {
        if (list.channels.empty()) {
            tell(prompter, refusedList(list), PromptIcon::Exclamation);
            return false;
        }
        const PromptAnswer store = prompter.ask(
            {refusedList(list) + QStringLiteral("\n\n") + localText(Text::StoreOtherRows),
             QStringLiteral("Orvel"), PromptButtons::YesNo, PromptIcon::Exclamation,
             PromptAnswer::No});
        if (store != PromptAnswer::Yes)
            return false;
    }
    // Channels that already hold data are named, and declining leaves the image untouched, since
    // nothing is stored before storeImportedChannels.
    QStringList inUse;
    for (const csv::ImportedChannel& channel : list.channels)
        if (!isChannelEmpty(state.image, channel.channel))
            inUse << QString::number(channel.channel);
    if (!inUse.isEmpty() &&
        prompter.ask({localText(Text::ChannelsInUseReplaced) + inUse.join(QStringLiteral(", ")) +
                          QStringLiteral("\n\n") + localText(Text::ReplaceThem),
                      QStringLiteral("Orvel"), PromptButtons::YesNo, PromptIcon::Exclamation,
                      PromptAnswer::No}) != PromptAnswer::Yes)
        return false;
    csv::storeImportedChannels(state.image, list);

    // The report gives the count stored, then any names that were changed, then any columns not
    // used.
    QString report = localText(Text::ChannelsImported) + QString::number(list.channels.size());
    if (const std::vector<std::string> changed = csv::changedNames(list); !changed.empty()) {
        report += u'\n' + localText(Text::NamesChanged);
        for (const std::string& name : changed)
            report += u'\n' + QString::fromStdString(name);
    }
    if (!list.unknownColumns.empty())
        report += u'\n' + localText(Text::ColumnsNotUsed) +
                  QString::fromStdString(csv::unknownColumnsText(list.unknownColumns));
    tell(prompter, report, PromptIcon::Information);
    // A header-only file with no refused rows gets through every question, stores nothing, reports
    // 0 and returns false.
    return !list.channels.empty();
}

bool importChannels(QWidget* parent, AppState& state, FileDialogs& fileDialogs,
                    Prompter& prompter) {
    const std::optional<QString> path = fileDialogs.openChannelList(parent);
    // A cancelled file dialog returns false without reading anything.
    return path && importChannelsFrom(*path, state, prompter);
}

} // namespace orvel
