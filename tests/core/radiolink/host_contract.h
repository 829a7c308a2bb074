// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check every exchange test ends with: the exchange asked nothing of its line that a
// driver could not honour.

#include "simulated_line.h"

#include <gtest/gtest.h>
#include <string>

namespace orvel::sim {

// Fails the test for every call the exchange made that a driver could not honour.
inline void expectHostContractKept(const SimulatedLine& line) {
    for (const std::string& v : line.violations)
        ADD_FAILURE() << v;
}

} // namespace orvel::sim
