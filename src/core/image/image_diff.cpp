// SPDX-License-Identifier: GPL-3.0-or-later
#include "image_diff.h"

namespace orvel {

std::vector<ByteRun> diffImages(const MemoryImage& before, const MemoryImage& after) {
    const ImageBytes& old = before.exportBytes();
    const ImageBytes& now = after.exportBytes();
    std::vector<ByteRun> runs;
    for (std::size_t a = 0; a < kImageSize;) {
        // Equal bytes are skipped and never form part of a run.
        if (old[a] == now[a]) {
            ++a;
            continue;
        }
        ByteRun run;
        run.start = static_cast<Address>(a);
        // A run goes on while bytes differ, so one equal byte between changes splits them into two
        // runs.
        for (; a < kImageSize && old[a] != now[a]; ++a) {
            run.before.push_back(old[a]);
            run.after.push_back(now[a]);
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

void applyRuns(MemoryImage& image, const std::vector<ByteRun>& runs, RunSide side) {
    for (const ByteRun& run : runs) {
        // Before takes an edit back, After makes it again; write checks each address.
        const std::vector<Byte>& bytes = side == RunSide::Before ? run.before : run.after;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            image.write(run.start + static_cast<Address>(i), bytes[i]);
    }
}

} // namespace orvel
