// SPDX-License-Identifier: GPL-3.0-or-later
#include "radiolink/vfo_write_check.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace orvel {
namespace {

// A VFO record the radio accepts: 435.05000 MHz, no offset, no duplex, step 5K. Every byte
// the checks do not look at (tones, flags, the rest of the image) stays erased.
MemoryImage acceptableVfo() {
    MemoryImage image;
    const std::vector<std::pair<Address, Byte>> record{
        {0x000, 0x00}, {0x001, 0x50}, {0x002, 0x35}, {0x003, 0x43}, // receive frequency
        {0x004, 0x00}, {0x005, 0x00}, {0x006, 0x00}, {0x007, 0x00}, // offset
        {0x00C, 0x00},                                              // duplex in bits 7-6
        {0x00D, 0x00},                                              // step in bits 3-0
    };
    for (const auto& [address, value] : record)
        image.write(address, value);
    return image;
}

struct VfoCase {
    const char* what;
    std::vector<std::pair<Address, Byte>> changes;
    std::optional<std::string> problem;
};

// googletest prints a parameter through a PrintTo overload found beside its type, so failure
// messages name the case by its what text.
void PrintTo(const VfoCase& c, std::ostream* os) {
    *os << c.what;
}

class VfoWriteCheck : public testing::TestWithParam<VfoCase> {};

TEST_P(VfoWriteCheck, NamesTheFirstItemTheRadioWouldRefuse) {
    const VfoCase& c = GetParam();
    MemoryImage image = acceptableVfo();
    for (const auto& [address, value] : c.changes)
        image.write(address, value);
    EXPECT_EQ(vfoWriteProblem(image), c.problem);
}

// An empty optional means vfoWriteProblem found nothing to refuse.
const std::optional<std::string> kFine;

// One change per case. The step is read from bits 3-0 only, so 0xF8 is index 8. Receive bytes are
// checked for erasure, not for BCD digits. Duplex values 0-2 in bits 7-6 pass, whatever bits 5-0
// hold, while 3 (0xC0, or an erased 0xFF) is refused.
INSTANTIATE_TEST_SUITE_P(
    Items, VfoWriteCheck,
    testing::Values(VfoCase{"acceptable record", {}, kFine},
                    VfoCase{"step index 8 with bits 7-4 set", {{0x00D, 0xF8}}, kFine},
                    VfoCase{"receive byte 0x99 is not checked as BCD", {{0x000, 0x99}}, kFine},
                    VfoCase{"receive byte 0 erased", {{0x000, 0xFF}}, "VFO RX Frequency"},
                    VfoCase{"receive byte 3 erased", {{0x003, 0xFF}}, "VFO RX Frequency"},
                    VfoCase{"offset byte 0 erased", {{0x004, 0xFF}}, "VFO Offset Frequency"},
                    VfoCase{"offset byte 3 erased", {{0x007, 0xFF}}, "VFO Offset Frequency"},
                    VfoCase{"duplex plus", {{0x00C, 0x40}}, kFine},
                    VfoCase{"duplex minus", {{0x00C, 0x80}}, kFine},
                    VfoCase{"duplex 0 with bits 5-0 set", {{0x00C, 0x3F}}, kFine},
                    VfoCase{"duplex 3", {{0x00C, 0xC0}}, "VFO Duplex"},
                    VfoCase{"duplex byte erased", {{0x00C, 0xFF}}, "VFO Duplex"}));

// Two faults per case, so the name returned shows the order of the checks: step before receive
// frequency, receive frequency before offset, and offset before duplex.
INSTANTIATE_TEST_SUITE_P(
    Order, VfoWriteCheck,
    testing::Values(
        VfoCase{"bad step and an erased receive byte", {{0x00D, 0x09}, {0x002, 0xFF}}, "VFO Step"},
        VfoCase{"bad step and duplex 3", {{0x00D, 0x0F}, {0x00C, 0xC0}}, "VFO Step"},
        VfoCase{
            "erased receive and offset bytes", {{0x001, 0xFF}, {0x005, 0xFF}}, "VFO RX Frequency"},
        VfoCase{"erased offset byte and duplex 3",
                {{0x006, 0xFF}, {0x00C, 0xC0}},
                "VFO Offset Frequency"}));

// 0x30 sets bits 5-4 to show that they are ignored. Indexes 0-8 pass and 9-15 are refused.
TEST(VfoWriteCheck, StepIndexUpTo8PassesAndAbove8IsRefused) {
    for (int step = 0; step <= 15; ++step) {
        MemoryImage image = acceptableVfo();
        image.write(0x00D, static_cast<Byte>(0x30 | step));
        const auto problem = vfoWriteProblem(image);
        if (step <= 8)
            EXPECT_EQ(problem, std::nullopt) << "step " << step;
        else
            EXPECT_EQ(problem, "VFO Step") << "step " << step;
    }
}

// An erased step byte gives an index above 8, and the step is checked before the other items.
TEST(VfoWriteCheck, AnErasedImageFailsOnTheStep) {
    EXPECT_EQ(vfoWriteProblem(MemoryImage{}), "VFO Step");
}

} // namespace
} // namespace orvel
