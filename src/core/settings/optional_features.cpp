// SPDX-License-Identifier: GPL-3.0-or-later
#include "optional_features.h"

#include "single_byte_text.h"

#include <vector>

namespace orvel {

namespace {

using namespace settings;

// Shifts byte right by shift and masks the result with kTwoBitField, giving the two-bit value kept
// at that shift.
int field(Byte byte, int shift) {
    return (byte >> shift) & kTwoBitField;
}

// A byte that holds a list position: above last, it shows fallback.
int position(const MemoryImage& image, Address address, int last, int fallback) {
    const int value = image.read(address);
    // For example, squelch (last 9, fallback 5): a stored 12 reads as 5, and a stored 9 stays 9.
    return value > last ? fallback : value;
}

// The text of the bytes from address up to the first 0xFF, at most count of them.
std::string storedText(const MemoryImage& image, Address address, int count) {
    std::vector<Byte> codes;
    for (int i = 0; i < count; ++i) {
        const Byte b = image.read(address + i);
        // The text stops at the first kErased. A text filling all count bytes has no terminator
        // and is read whole.
        if (b == kErased)
            break;
        codes.push_back(b);
    }
    return singleByteText(codes);
}

// The bytes of a text as stored: 0xFF, which would end it early, skipped; at most count.
std::vector<Byte> codesToStore(std::string_view text, std::size_t count) {
    std::vector<Byte> codes = singleByteCodes(text);
    // A kErased byte would make storedText stop early on reading, so it is removed before the text
    // is cut to count.
    std::erase(codes, kErased);
    if (codes.size() > count)
        codes.resize(count);
    return codes;
}

} // namespace

std::optional<char> powerOnMessageCharacter(char32_t typed) {
    if (typed >= U'a' && typed <= U'z')
        return static_cast<char>(typed - U'a' + U'A');
    if ((typed >= U'A' && typed <= U'Z') || (typed >= U'0' && typed <= U'9') || typed == U' ' ||
        typed == U'*' || typed == U'+' || typed == U'-')
        return static_cast<char>(typed);
    return std::nullopt;
}

bool isPinDigit(char32_t typed) {
    return typed >= U'0' && typed <= U'9';
}

OptionalFeatures loadOptionalFeatures(const MemoryImage& image) {
    OptionalFeatures f;
    f.squelchLevel = position(image, kSquelch, 9, 5);
    f.timeOutTimer = position(image, kTimeOut, 7, 0);
    f.autoPowerOff = position(image, kPowerOff, 15, 0);
    f.voxGain = position(image, kVoxGain, 7, 5);
    f.voxDelay = position(image, kVoxDelay, 3, 1);
    f.keyLockMode = position(image, kKeyLock, 3, 0);
    f.scramblerGroup = position(image, kScrambler, 7, 6);

    const Byte flags1 = image.read(kFlags1);
    f.batterySave = (flags1 >> kBatterySaveBit) & 1;
    f.beepTone = (flags1 >> kBeepBit) & 1;
    f.rogerTone = (flags1 >> kRogerBit) & 1;
    // The stored bit means "inhibit off", so the setting is true when the bit is clear. The
    // receiver-inhibit bit below works the same way.
    f.voxInhibitOnReceive = !((flags1 >> kVoxInhibitOffBit) & 1);
    // The field is read twice; only the value 3, which has no list item, is replaced.
    f.workMode = field(flags1, kWorkModeShift) == 3 ? 0 : field(flags1, kWorkModeShift);
    f.channelDisplay = (flags1 >> kChannelDisplayBit) & 1;

    // The scan mode spans two bytes. The time bit in kFlags1 wins over the seek bit in kFlags3,
    // and with neither set the mode is Carrier.
    if (image.bit(kFlags1, kScanTimeBit))
        f.scanMode = ScanMode::Time;
    else if (image.bit(kFlags3, kScanSeekBit))
        f.scanMode = ScanMode::Seek;
    else
        f.scanMode = ScanMode::Carrier;

    const Byte flags2 = image.read(kFlags2);
    f.receiverInhibit = !((flags2 >> kReceiverInhibitOffBit) & 1);
    f.lamp = field(flags2, kLampShift) == 3 ? 2 : field(flags2, kLampShift);
    f.passwordEnabled = (flags2 >> kPasswordBit) & 1;
    f.powerOnDisplay =
        field(flags2, kPowerOnDisplayShift) == 3 ? 1 : field(flags2, kPowerOnDisplayShift);

    // The PIN is read whether or not the password bit is set.
    f.pin = storedText(image, kPin, kPinLength);
    f.powerOnMessage = storedText(image, kPowerOnMessage, kPowerOnMessageLength);
    return f;
}

void storeOptionalFeatures(MemoryImage& image, const OptionalFeatures& f) {
    // Erase.
    for (Address a = kSquelch; a <= kKeyLock; ++a)
        image.write(a, kErased);
    for (Address a = kPin; a <= kSecondBlockEnd; ++a)
        image.write(a, kErased);
    // kScrambler, kFlags1 and kFlags2 start at zero rather than kErased, because the setBit and
    // writeBits calls below only change chosen bits. A false setting is therefore left clear.
    image.write(kScrambler, 0x00);
    image.write(kFlags1, 0x00);
    image.write(kFlags2, 0x00);
    // In kFlags3 only these two bits are cleared; kManualSwitchBit and its other bits keep their
    // values.
    image.setBit(kFlags3, kUnusedBit, false);
    image.setBit(kFlags3, kScanSeekBit, false);

    // Write, field by field.
    image.write(kSquelch, static_cast<Byte>(f.squelchLevel));
    image.write(kTimeOut, static_cast<Byte>(f.timeOutTimer));
    image.write(kPowerOff, static_cast<Byte>(f.autoPowerOff));
    // workMode is masked to two bits and written only under its field mask. A value of 3 would be
    // stored, but it reads back as 0.
    image.writeBits(kFlags1, kTwoBitField << kWorkModeShift,
                    static_cast<Byte>((f.workMode & kTwoBitField) << kWorkModeShift));
    image.setBit(kFlags1, kScanTimeBit, f.scanMode == ScanMode::Time);
    image.setBit(kFlags3, kScanSeekBit, f.scanMode == ScanMode::Seek);
    image.write(kScrambler, static_cast<Byte>(f.scramblerGroup));
    image.write(kKeyLock, static_cast<Byte>(f.keyLockMode));
    image.write(kVoxGain, static_cast<Byte>(f.voxGain));
    image.write(kVoxDelay, static_cast<Byte>(f.voxDelay));
    image.setBit(kFlags1, kVoxInhibitOffBit, !f.voxInhibitOnReceive);
    image.setBit(kFlags1, kBatterySaveBit, f.batterySave);
    image.setBit(kFlags1, kBeepBit, f.beepTone);
    image.setBit(kFlags1, kRogerBit, f.rogerTone);
    // Any nonzero channelDisplay sets the bit.
    image.setBit(kFlags1, kChannelDisplayBit, f.channelDisplay != 0);
    image.writeBits(kFlags2, kTwoBitField << kLampShift,
                    static_cast<Byte>((f.lamp & kTwoBitField) << kLampShift));
    image.writeBits(kFlags2, kTwoBitField << kPowerOnDisplayShift,
                    static_cast<Byte>((f.powerOnDisplay & kTwoBitField) << kPowerOnDisplayShift));
    image.setBit(kFlags2, kReceiverInhibitOffBit, !f.receiverInhibit);

    const std::vector<Byte> message = codesToStore(f.powerOnMessage, kPowerOnMessageLength);
    // Only the message's own bytes are written. The rest of its field is still erased from above,
    // so reading stops where the message ends.
    for (std::size_t i = 0; i < message.size(); ++i)
        image.write(kPowerOnMessage + static_cast<Address>(i), message[i]);

    // One code more than kPinLength is kept, so a PIN that is too long fails the size check
    // instead of being cut to a valid length.
    const std::vector<Byte> pin = codesToStore(f.pin, kPinLength + 1);
    const bool password = f.passwordEnabled && pin.size() == static_cast<std::size_t>(kPinLength);
    image.setBit(kFlags2, kPasswordBit, password);
    // With the password off, the PIN bytes stay erased, and loadOptionalFeatures then reads an
    // empty PIN.
    if (password)
        for (int i = 0; i < kPinLength; ++i)
            image.write(kPin + i, pin[static_cast<std::size_t>(i)]);
}

bool manualSwitchOn(const MemoryImage& image) {
    // Only kManualSwitchBit is read. storeOptionalFeatures never clears this bit, so it does not
    // matter in which order the two are called.
    return image.bit(kFlags3, kManualSwitchBit);
}

void setManualSwitch(MemoryImage& image, bool on) {
    image.setBit(kFlags3, kManualSwitchBit, on);
}

} // namespace orvel
