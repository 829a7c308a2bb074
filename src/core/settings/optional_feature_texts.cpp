// SPDX-License-Identifier: GPL-3.0-or-later
#include "optional_feature_texts.h"

#include "text/string_table.h"

namespace orvel {

namespace {

// Gives the text of id as a std::string, which the list builders below join with units and store.
std::string text(Text id) {
    return std::string(loadText(id));
}

// Counts from first to last inclusive, with unit appended to each number as it stands. For
// example, numbers(1, 4, s) gives "1"+s up to "4"+s. The result is empty when first is above last.
std::vector<std::string> numbers(int first, int last, const std::string& unit = {}) {
    std::vector<std::string> items;
    for (int n = first; n <= last; ++n)
        items.push_back(std::to_string(n) + unit);
    return items;
}

// Putting Off in front makes position 0 mean off and position n mean the nth number. For example,
// TimeOutTimer position 3 is "3" followed by the minutes suffix.
std::vector<std::string> offThen(std::vector<std::string> items) {
    items.insert(items.begin(), text(Text::Off));
    return items;
}

std::string offOn(bool on) {
    return text(on ? Text::On : Text::Off);
}

} // namespace

// The order of each list is the meaning of a stored position, because optionalFeatureLines indexes
// these vectors with the positions the settings hold.
std::vector<std::string> featureListItems(FeatureList list) {
    switch (list) {
    case FeatureList::SquelchLevel:
        return numbers(0, 9);
    case FeatureList::TimeOutTimer:
        return offThen(numbers(1, 7, text(Text::MinutesSuffix)));
    case FeatureList::AutoPowerOff:
        return offThen(numbers(1, 15, text(Text::HoursUnit)));
    case FeatureList::ScanMode:
        return {text(Text::Time), text(Text::Carrier), text(Text::Seek)};
    case FeatureList::KeyLockMode:
        // Only the lock word is looked up; the "PTT" prefix stays the same in every language.
        return {text(Text::KeyUpDown), "PTT" + text(Text::Lock), text(Text::Key), text(Text::All)};
    case FeatureList::VoxGain:
    // Both lists show 1-8 for the stored positions 0-7, one above the stored value.
    case FeatureList::ScramblerGroup:
        return numbers(1, 8);
    case FeatureList::VoxDelay:
        return numbers(1, 4, text(Text::SecondsUnit));
    case FeatureList::OffOn:
        return {text(Text::Off), text(Text::On)};
    case FeatureList::Lamp:
        return {text(Text::Off), text(Text::On), text(Text::Auto)};
    case FeatureList::ChannelDisplay:
        return {text(Text::Frequency), text(Text::Name)};
    case FeatureList::PowerOnDisplay:
        return {text(Text::Off), text(Text::Dc), text(Text::Msg)};
    }
    // Reached only for a value that is no enumerator. The empty list makes item print an empty
    // value.
    return {};
}

std::vector<FeatureLine> optionalFeatureLines(const OptionalFeatures& f) {
    // A position the list does not have prints empty; loading never gives one.
    const auto item = [](FeatureList list, int position) {
        const std::vector<std::string> items = featureListItems(list);
        // Positions are checked against the list's size. For example, TimeOutTimer has 8 items, so
        // position 8 or -1 prints an empty value instead of indexing out of range.
        return position >= 0 && position < int(items.size()) ? items[std::size_t(position)]
                                                             : std::string();
    };
    return {
        {Text::SquelchLevel, item(FeatureList::SquelchLevel, f.squelchLevel)},
        {Text::TimeOutTimer, item(FeatureList::TimeOutTimer, f.timeOutTimer)},
        {Text::Apo, item(FeatureList::AutoPowerOff, f.autoPowerOff)},
        {Text::ScanModes, item(FeatureList::ScanMode, static_cast<int>(f.scanMode))},
        {Text::KeyLockMode, item(FeatureList::KeyLockMode, f.keyLockMode)},
        {Text::ScramblerNo, item(FeatureList::ScramblerGroup, f.scramblerGroup)},
        {Text::VoxGainLever, item(FeatureList::VoxGain, f.voxGain)},
        {Text::VoxDelayTime, item(FeatureList::VoxDelay, f.voxDelay)},
        {Text::VoxInhibitOnReceive, offOn(f.voxInhibitOnReceive)},
        {Text::BatterySave, offOn(f.batterySave)},
        {Text::BeepTone, offOn(f.beepTone)},
        {Text::RogerTime, offOn(f.rogerTone)},
        {Text::Lamp, item(FeatureList::Lamp, f.lamp)},
        {Text::ChannelDisplay, item(FeatureList::ChannelDisplay, f.channelDisplay)},
        {Text::ReceiverInhibit, offOn(f.receiverInhibit)},
        {Text::MessageMode, item(FeatureList::PowerOnDisplay, f.powerOnDisplay)},
        {Text::PowerOnMessage, f.powerOnMessage},
        {Text::RadioPassword, offOn(f.passwordEnabled)},
    };
}

} // namespace orvel
