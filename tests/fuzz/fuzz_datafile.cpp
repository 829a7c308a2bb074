// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the data-file reader. Whatever the input, reading must not crash or
// touch memory it does not own (the sanitizers watch for that); whatever it accepts must
// survive a save and a second read unchanged. The compressor is checked on the raw input too:
// expanding what it writes must give the input back.

#include "datafile/container.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_datafile: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvel;
    const std::span<const Byte> input(data, size);

    const DataFileReadResult result = readDataFile(input);
    if (const auto* file = std::get_if<DataFile>(&result)) {
        const DataFileReadResult again = readDataFile(writeDataFile(file->image));
        const auto* reread = std::get_if<DataFile>(&again);
        if (reread == nullptr)
            fail("a saved image was not read back");
        if (reread->image != file->image || reread->bandLimits != file->bandLimits)
            fail("a saved image came back different");
    } else if ((size == 0) != (std::get<DataFileError>(result) == DataFileError::Empty)) {
        fail("Empty reported for a file that is not empty, or the other way round");
    }

    if (size > 0 && size <= kMaxExpandedPass) {
        const auto expanded = eliminatorExpand(eliminatorCompress(input));
        if (!expanded ||
            !std::equal(expanded->begin(), expanded->end(), input.begin(), input.end()))
            fail("compressed data did not expand to itself");
    }
    return 0;
}
