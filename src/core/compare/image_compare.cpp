// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/image_compare.h"

#include "image/band.h"
#include "image/channel_edit.h"
#include "image/channel_record.h"
#include "image/frequency.h"
#include "image/tone_list.h"
#include "image/vfo_edit.h"
#include "image/vfo_record.h"
#include "settings/broadcast_channels.h"
#include "settings/embedded_message.h"
#include "settings/optional_features.h"

#include <array>
#include <cstdio>
#include <functional>

namespace orvel {

namespace {

const std::string kArrow = " \xE2\x86\x92 "; // " → "

// One field of a value the image is read into (a channel, the VFO, the settings): its name,
// its text, and how to take it over from another value.
template <class Value> struct Field {
    const char* name;
    std::function<std::string(const Value&)> text;
    // take copies whatever stores the field from another value, which can be more than the shown
    // member, as with RX and its raster.
    std::function<void(Value&, const Value&)> take;
};

// A field given by a member, shown through a function of the member's value.
template <class Value, class Member, class Show>
Field<Value> member(const char* name, Member Value::*field, Show show) {
    // show may return a C string or a std::string; the result is always turned into a std::string.
    return {name, [field, show](const Value& v) { return std::string(show(v.*field)); },
            [field](Value& v, const Value& from) { v.*field = from.*field; }};
}

std::string onOff(bool on) {
    return on ? "On" : "Off";
}
std::string number(int value) {
    return std::to_string(value);
}
// Stored positions count from 0 and are shown from 1: a stored 0 reads "1".
std::string shownPlusOne(int position) {
    return std::to_string(position + 1);
}
std::string frequencyText(Frequency value) {
    return formatFrequency(value, FrequencyPattern::Shown);
}
// A tone code at position 0 means no tone and reads "None".
std::string toneText(ToneCode code) {
    // Fixed English, like every other text of the comparison.
    return positionFromToneCode(code) == 0 ? "None" : toneCodeText(code);
}
// A value outside the texts is shown as its number: a power of 5 against three texts reads "5"
// instead of reading past the array.
template <std::size_t N> auto choice(const std::array<const char*, N>& texts) {
    return [texts](int value) {
        return value >= 0 && value < int(N) ? std::string(texts[value]) : std::to_string(value);
    };
}

// A text between quotes; bytes outside printable ASCII as \xNN.
std::string quotedAscii(const std::string& bytes) {
    std::string text = "\"";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Printable ASCII is kept; any other byte is written as four characters, so 0x07 reads
        // \x07 and 0xFF reads \xFF, which escaped[5] holds with its terminator.
        if (c >= 0x20 && c < 0x7F) {
            text.push_back(ch);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned{c});
            text += escaped;
        }
    }
    return text + '"';
}
// No escaping: the UTF-8 text is put between quotes exactly as it is.
std::string quoted(const std::string& utf8) {
    return '"' + utf8 + '"';
}

// The fields the channels and the VFO share.
template <class Edit> std::vector<Field<Edit>> signallingFields() {
    // Works for both types because ChannelEdit and VfoEdit name these members alike; the order
    // here is the order of their lines.
    return {
        member("decode", &Edit::decode, toneText),
        member("encode", &Edit::encode, toneText),
        member("power", &Edit::power, choice(std::array{"Low", "Mid", "High"})),
        member("option signalling", &Edit::option,
               choice(std::array{"Off", "Compand", "Scramble"})),
        member("beat shift", &Edit::beatShift, onOff),
        member("bandwidth", &Edit::narrow, [](bool narrow) { return narrow ? "Narrow" : "Wide"; }),
        member("VOX", &Edit::vox, onOff),
        member("BCL", &Edit::bcl, onOff),
    };
}

std::vector<Field<ChannelEdit>> channelFields() {
    std::vector<Field<ChannelEdit>> fields{
        // The raster follows the receive frequency.
        {"RX", [](const ChannelEdit& e) { return frequencyText(e.receive); },
         [](ChannelEdit& e, const ChannelEdit& from) {
             e.receive = from.receive;
             // The raster follows the receive frequency, so taking RX also takes the raster, and
             // the raster's bits are explained with the RX line instead of showing as a byte line.
             e.raster = from.raster;
         }},
        member("TX", &ChannelEdit::transmit, frequencyText),
    };
    for (auto& field : signallingFields<ChannelEdit>())
        fields.push_back(std::move(field));
    fields.push_back(member("TX stop", &ChannelEdit::txStop, onOff));
    fields.push_back(
        member("scan", &ChannelEdit::scanned, [](bool scanned) { return scanned ? "yes" : "no"; }));
    return fields;
}

std::vector<Field<VfoEdit>> vfoFields() {
    std::vector<Field<VfoEdit>> fields{
        member("frequency", &VfoEdit::receive, frequencyText),
        member("offset", &VfoEdit::offset, frequencyText),
        member("step", &VfoEdit::step, choice(kVfoStepTexts)),
        member("duplex", &VfoEdit::duplex, choice(std::array{"Off", "+", "-"})),
    };
    for (auto& field : signallingFields<VfoEdit>())
        fields.push_back(std::move(field));
    return fields;
}

std::vector<Field<OptionalFeatures>> featureFields() {
    using F = OptionalFeatures;
    // A zero reads "Off", and any other value is followed by its unit: 10 with " min" reads "10
    // min".
    const auto offOr = [](const char* unit) {
        return [unit](int value) { return value == 0 ? std::string("Off") : number(value) + unit; };
    };
    return {
        member("squelch level", &F::squelchLevel, number),
        member("time-out timer", &F::timeOutTimer, offOr(" min")),
        member("automatic power-off", &F::autoPowerOff, offOr(" h")),
        member("work mode", &F::workMode, choice(std::array{"VFO", "memory", "channel"})),
        member("scan mode", &F::scanMode,
               [](ScanMode mode) {
                   return choice(std::array{"Time", "Carrier", "Seek"})(static_cast<int>(mode));
               }),
        member("key lock", &F::keyLockMode,
               choice(std::array{"Key&UPDN", "PTT Lock", "Key", "All"})),
        member("VOX gain", &F::voxGain, shownPlusOne),
        member("VOX delay", &F::voxDelay, [](int delay) { return shownPlusOne(delay) + " s"; }),
        member("VOX inhibit on receive", &F::voxInhibitOnReceive, onOff),
        member("battery save", &F::batterySave, onOff),
        member("beep tone", &F::beepTone, onOff),
        member("roger tone", &F::rogerTone, onOff),
        member("lamp", &F::lamp, choice(std::array{"Off", "On", "Auto"})),
        member("channel display", &F::channelDisplay, choice(std::array{"Frequency", "Name"})),
        member("receiver inhibit while the broadcast radio works", &F::receiverInhibit, onOff),
        member("power-on display", &F::powerOnDisplay, choice(std::array{"Off", "DC", "MSG"})),
        member("power-on message", &F::powerOnMessage, quoted),
        member("radio password", &F::passwordEnabled, onOff),
        member("password PIN", &F::pin, quoted),
        member("scrambler group", &F::scramblerGroup, shownPlusOne),
    };
}

// A one-line account of a whole channel, used when a channel becomes used or empty; the name is
// added only when it is not empty.
std::string channelSummary(const MemoryImage& image, int channel, const ChannelEdit& edit) {
    std::string text = "RX " + frequencyText(edit.receive) + ", TX " +
                       frequencyText(edit.transmit) + ", decode " + toneText(edit.decode) +
                       ", encode " + toneText(edit.encode) + ", power " +
                       choice(std::array{"Low", "Mid", "High"})(edit.power) + ", scan " +
                       (edit.scanned ? "yes" : "no");
    const std::string name = readChannelName(image, channel);
    if (!name.empty())
        text += ", name " + quotedAscii(name);
    return text;
}

class Comparison {
  public:
    // Keeps references to both images, which have to outlive the comparison.
    Comparison(const MemoryImage& before, const MemoryImage& after) : a_(before), b_(after) {}

    void add(DifferenceArea area, int channel, const std::string& item, const std::string& what) {
        lines_.push_back({area, channel, item + ": " + what});
    }
    void change(DifferenceArea area, int channel, const std::string& item, const std::string& field,
                const std::string& before, const std::string& after) {
        // An empty field name gives no leading space: "message: "a" → "b"".
        add(area, channel, item, (field.empty() ? "" : field + ' ') + before + kArrow + after);
    }

    // Every bit in which the two images differ there is accounted for.
    void explain(Address first, int count, Byte mask = 0xFF) {
        // Marks are ORed in, so several explanations of one byte add up; the default mask covers
        // all eight bits.
        for (Address address = first; address < first + count; ++address)
            explained_[address] |= mask;
    }
    // The bits that storing `with` instead of `value` changes are accounted for.
    template <class Value, class Store>
    void explainStored(const Value& value, const Value& with, Store store) {
        // Both values are stored into copies of the first image, so every other byte comes out
        // equal and the XOR marks exactly the bits where the two values' encodings differ.
        MemoryImage stored = a_, changed = a_;
        store(stored, value);
        store(changed, with);
        for (std::size_t address = 0; address < kImageSize; ++address)
            explained_[address] |= stored.exportBytes()[address] ^ changed.exportBytes()[address];
    }

    // A line for each field that reads differently, its bits accounted for as stored.
    template <class Value, class Store>
    void fields(DifferenceArea area, int channel, const std::string& item,
                const std::vector<Field<Value>>& fields, const Value& before, const Value& after,
                Store store) {
        // Fields are compared by their text, so a change that reads the same gets no line and
        // explains no bits. Only the one field is taken from after into a copy of before, so only
        // that field's bits are marked.
        for (const Field<Value>& field : fields) {
            const std::string from = field.text(before), to = field.text(after);
            if (from == to)
                continue;
            change(area, channel, item, field.name, from, to);
            Value taken = before;
            field.take(taken, after);
            explainStored(before, taken, store);
        }
    }

    void bytes() {
        for (Address address = 0; address < Address(kImageSize); ++address) {
            const Byte before = a_.read(address), after = b_.read(address);
            // A byte gets a line only when at least one of its differing bits was not explained by
            // a line above: 0x12 to 0x13 with bit 0 unexplained gives "byte 0x01A: 0x12 → 0x13"
            // for the byte at 0x01A.
            if (((before ^ after) & ~explained_[address]) == 0)
                continue;
            char text[64];
            std::snprintf(text, sizeof text, "byte 0x%03X: 0x%02X%s0x%02X", unsigned(address),
                          unsigned{before}, kArrow.c_str(), unsigned{after});
            lines_.push_back({DifferenceArea::Bytes, 0, text});
        }
    }

    const MemoryImage& a() const { return a_; }
    const MemoryImage& b() const { return b_; }
    // Moves the lines out, so it is called once, at the end.
    std::vector<ImageDifference> take() { return std::move(lines_); }

  private:
    const MemoryImage& a_;
    const MemoryImage& b_;
    std::array<Byte, kImageSize> explained_{};
    std::vector<ImageDifference> lines_;
};

void compareBand(Comparison& c) {
    // A band reads as its lower and upper limits in MHz, or "not decimal" when no limits can be
    // derived.
    const auto text = [](const std::optional<BandLimits>& band) {
        return band ? number(band->lower) + '-' + number(band->upper) + " MHz"
                    : std::string("not decimal");
    };
    const std::string before = text(deriveBandLimits(c.a())), after = text(deriveBandLimits(c.b()));
    if (before == after)
        return;
    c.add(DifferenceArea::Band, 0, "band", before + kArrow + after);
    // The band is stored in three places, four bytes each, and all of them are explained by the
    // one band line.
    for (const Address copy : {ident::kBandEdges, ident::kBandEdgesCopy2, ident::kBandEdgesCopy3})
        c.explain(copy, 4);
}

void compareChannel(Comparison& c, int channel) {
    const ChannelEdit before = loadChannelEdit(c.a(), channel);
    const ChannelEdit after = loadChannelEdit(c.b(), channel);
    const auto store = [channel](MemoryImage& image, const ChannelEdit& edit) {
        storeChannelEdit(image, channel, edit);
    };
    const std::string item = "channel " + number(channel);
    // When the channel is empty on both sides nothing in it is compared, so any bytes that differ
    // in its slot are left to the byte lines of the Service depth.
    if (!before.inUse && !after.inUse)
        return; // the rest of an empty channel is not read
    // Becoming used or empty gives one line summarising the whole channel; everything stored for
    // it and its whole name slot are explained.
    if (before.inUse != after.inUse) {
        c.add(DifferenceArea::Channel, channel, item,
              (before.inUse ? channelSummary(c.a(), channel, before) : "empty") + kArrow +
                  (after.inUse ? channelSummary(c.b(), channel, after) : "empty"));
        c.explainStored(before, after, store);
        // Channels count from 1, so channel 1's name starts at the table's first byte and channel
        // n's at (n - 1) name lengths past it.
        c.explain(kChannelNameTable + kChannelNameLength * (channel - 1), kChannelNameLength);
        return;
    }
    // Built once, on the first call, and shared by every channel after that.
    static const std::vector<Field<ChannelEdit>> kFields = channelFields();
    c.fields(DifferenceArea::Channel, channel, item, kFields, before, after, store);
    const std::string nameBefore = readChannelName(c.a(), channel);
    const std::string nameAfter = readChannelName(c.b(), channel);
    if (nameBefore != nameAfter) {
        c.change(DifferenceArea::Channel, channel, item, "name", quotedAscii(nameBefore),
                 quotedAscii(nameAfter));
        c.explain(kChannelNameTable + kChannelNameLength * (channel - 1), kChannelNameLength);
    }
}

void compareFeatures(Comparison& c) {
    static const std::vector<Field<OptionalFeatures>> kFields = featureFields();
    c.fields(DifferenceArea::Features, 0, "optional features", kFields, loadOptionalFeatures(c.a()),
             loadOptionalFeatures(c.b()), storeOptionalFeatures);
    // The manual switch is a single bit, so only that bit of the byte is explained, and any other
    // change in the byte still shows at Service depth.
    const bool before = c.a().bit(settings::kFlags3, settings::kManualSwitchBit);
    const bool after = c.b().bit(settings::kFlags3, settings::kManualSwitchBit);
    if (before != after) {
        c.change(DifferenceArea::Features, 0, "manual switch", "", onOff(before), onOff(after));
        c.explain(settings::kFlags3, 1, Byte(1u << settings::kManualSwitchBit));
    }
}

void compareBroadcast(Comparison& c) {
    const BroadcastChannels before = loadBroadcastChannels(c.a());
    const BroadcastChannels after = loadBroadcastChannels(c.b());
    // Each broadcast channel is compared as a field of its own, with an empty field name, so its
    // line reads "broadcast channel 3: empty → " and the new frequency; a frequency of 0 reads
    // "empty".
    for (int channel = 1; channel <= kBroadcastChannelCount; ++channel) {
        const Field<BroadcastChannels> frequency{
            "",
            [channel](const BroadcastChannels& v) {
                const Frequency f = v.frequencies[channel - 1];
                return f == 0 ? std::string("empty") : frequencyText(f);
            },
            [channel](BroadcastChannels& v, const BroadcastChannels& from) {
                v.frequencies[channel - 1] = from.frequencies[channel - 1];
            }};
        c.fields(DifferenceArea::Broadcast, 0, "broadcast channel " + number(channel), {frequency},
                 before, after, storeBroadcastChannels);
    }
    c.fields(DifferenceArea::Broadcast, 0, "broadcast radio",
             {member("selected channel", &BroadcastChannels::selected, shownPlusOne)}, before,
             after, storeBroadcastChannels);
}

void compareMessage(Comparison& c) {
    // Any change of the message explains its whole area, including bytes past the end of the text.
    const std::string before = readEmbeddedMessage(c.a()), after = readEmbeddedMessage(c.b());
    if (before == after)
        return;
    c.change(DifferenceArea::Message, 0, "message", "", quoted(before), quoted(after));
    c.explain(kEmbeddedMessage, kEmbeddedMessageLength);
}

} // namespace

// Lines come in this order: band, VFO, channels from 1 to kChannelCount, features, broadcast,
// message. The byte lines come last, and only at the Service depth, because they rely on every
// explanation already being marked.
std::vector<ImageDifference> compareImages(const MemoryImage& before, const MemoryImage& after,
                                           CompareDepth depth) {
    Comparison c(before, after);
    compareBand(c);
    static const std::vector<Field<VfoEdit>> kVfoFields = vfoFields();
    c.fields(DifferenceArea::Vfo, 0, "VFO", kVfoFields, loadVfoEdit(before), loadVfoEdit(after),
             storeVfoEdit);
    for (int channel = 1; channel <= kChannelCount; ++channel)
        compareChannel(c, channel);
    compareFeatures(c);
    compareBroadcast(c);
    compareMessage(c);
    if (depth == CompareDepth::Service)
        c.bytes();
    return c.take();
}

} // namespace orvel
