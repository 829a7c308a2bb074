// SPDX-License-Identifier: GPL-3.0-or-later
// A libFuzzer target that fails on its first non-empty input: what run-fuzzer does when a
// fuzzer finds a fault is tested with it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t size) {
    if (size > 0)
        std::abort();
    return 0;
}
