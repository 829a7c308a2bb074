// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/vfo_check.h"
#include "image/vfo_record.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Band edges are given in MHz. Frequency values are in 10 Hz units, so 500 is 5 kHz.
constexpr BandLimits k400to470{400, 470};
const Frequency k400to470MaxOffset = maxOffset(k400to470); // 69.99500 MHz

// stepIndex indexes kVfoStepTexts. shown is the expected text after the check, and outOfRange is
// the flag it must report.
struct CheckCase {
    VfoBox box;
    const char* entered;
    int stepIndex;
    const char* shown;
    bool outOfRange;
};

// Lets gtest label a failing case by its box, its entry and its step's text.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << (c.box == VfoBox::Receive ? "receive " : "offset ") << '"' << c.entered << "\" step "
        << kVfoStepTexts[c.stepIndex];
}

class VfoFrequencyCheck : public testing::TestWithParam<CheckCase> {};

// The typed text is parsed first. The check then clamps the value into range and rounds it onto
// the raster that the step implies.
TEST_P(VfoFrequencyCheck, KeepsTheEntryInRangeAndOnTheStepsRaster) {
    const CheckCase& c = GetParam();
    const VfoCheck result = checkVfoFrequency(c.box, readEnteredNumber(c.entered), k400to470,
                                              k400to470MaxOffset, c.stepIndex);
    EXPECT_EQ(formatFrequency(result.value, FrequencyPattern::Shown), c.shown);
    EXPECT_EQ(result.outOfRange, c.outOfRange);
}

// These are indices into the step table. Index 6 is not used by these cases.
constexpr int k5K = 0, k6_25K = 1, k10K = 2, k12_5K = 3, k25K = 4, k37_5K = 5, k100K = 7;

// Out-of-band entries are clamped to the nearer edge and flagged; an empty entry lands at 400 and
// is flagged. Steps 12.5K and 37.5K round on 6.25 kHz: 435.003 is 3 kHz above 435.000, under half
// of 6.25, so it rounds down. On 10K's 5 kHz raster the same 435.003 rounds to 435.005.
INSTANTIATE_TEST_SUITE_P(
    Receive, VfoFrequencyCheck,
    testing::Values(CheckCase{VfoBox::Receive, "470", k5K, "470.00000", false},
                    CheckCase{VfoBox::Receive, "470.00001", k5K, "470.00000", true},
                    CheckCase{VfoBox::Receive, "471", k5K, "470.00000", true},
                    CheckCase{VfoBox::Receive, "400", k6_25K, "400.00000", false},
                    CheckCase{VfoBox::Receive, "399.99999", k5K, "400.00000", true},
                    CheckCase{VfoBox::Receive, "399", k5K, "400.00000", true},
                    CheckCase{VfoBox::Receive, "", k5K, "400.00000", true},
                    CheckCase{VfoBox::Receive, "435.003", k12_5K, "435.00000", false},
                    CheckCase{VfoBox::Receive, "435.005", k12_5K, "435.00625", false},
                    CheckCase{VfoBox::Receive, "435.003", k10K, "435.00500", false},
                    // Exactly halfway between two raster points rounds up.
                    CheckCase{VfoBox::Receive, "435.0025", k5K, "435.00500", false},
                    CheckCase{VfoBox::Receive, "435.0031249", k37_5K, "435.00000", false},
                    CheckCase{VfoBox::Receive, "435.003125", k37_5K, "435.00625", false},
                    // Rounding near the upper edge stays inside the band.
                    CheckCase{VfoBox::Receive, "469.999", k6_25K, "470.00000", false}));

// Offsets are clamped to [0, max offset]. Here 25K and 100K round on 5 kHz, so 5.003 becomes
// 5.005. An empty entry or "." reads as 0 and is not flagged. A negative entry becomes 0 and is
// flagged.
INSTANTIATE_TEST_SUITE_P(
    Offset, VfoFrequencyCheck,
    testing::Values(CheckCase{VfoBox::Offset, "5.003", k6_25K, "5.00000", false},
                    CheckCase{VfoBox::Offset, "5.003", k25K, "5.00500", false},
                    CheckCase{VfoBox::Offset, "5.003", k100K, "5.00500", false},
                    CheckCase{VfoBox::Offset, "80", k5K, "69.99500", true},
                    CheckCase{VfoBox::Offset, "69.995", k5K, "69.99500", false},
                    CheckCase{VfoBox::Offset, "69.9950001", k5K, "69.99500", true},
                    // At the largest offset the 6.25 kHz raster rounds down, never past it.
                    CheckCase{VfoBox::Offset, "69.995", k6_25K, "69.99375", false},
                    CheckCase{VfoBox::Offset, "", k5K, "0.00000", false},
                    CheckCase{VfoBox::Offset, ".", k12_5K, "0.00000", false},
                    CheckCase{VfoBox::Offset, "0.0024", k5K, "0.00000", false},
                    CheckCase{VfoBox::Offset, "-1", k5K, "0.00000", true}));

// 625 means 6.25 kHz in 10 Hz units. It applies to steps 1, 3 and 5 (6.25K, 12.5K, 37.5K); every
// other step rounds on 500, that is 5 kHz.
TEST(VfoRoundingStep, IsSixPointTwoFiveKilohertzOnlyForTheStepsThatNeedIt) {
    const std::array<Frequency, kVfoStepCount> expected{500, 625, 500, 625, 500, 625, 500, 500};
    for (int step = 0; step < kVfoStepCount; ++step)
        EXPECT_EQ(vfoRoundingStep(step), expected[step]) << kVfoStepTexts[step];
}

} // namespace
} // namespace orvel
