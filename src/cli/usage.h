// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help and usage texts of orvel-cli.

#include "commands.h"

#include <string>

namespace orvel::cli {

inline constexpr const char* kToolName = "orvel-cli";

// The tool's --help: every command with its summary, and the exit statuses.
std::string toolHelp();
// A command's --help.
std::string commandHelp(const Command& command);
// Printed after a usage error: the usage line and where to find more.
std::string usageHint(const Command* command);

} // namespace orvel::cli
