// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-cli's entry point; the commands run in-process in the tests as well (orvel_cli).

#include "commands.h"
#include "file_io.h"

#include <iostream>

int main(int argc, char** argv) {
    // File names exactly as given.
    return orvel::cli::run(orvel::decodeArguments(argc, argv), std::cout, std::cerr);
}
