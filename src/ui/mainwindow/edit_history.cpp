// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_history.h"

#include "image/image_diff.h"

#include <utility>

namespace orvel {

// One step: the changed bytes on both sides, the band limits when the step changed them (a
// completed read, the model information), and the file name when the step changed it (the
// model information makes it "Untitled"; a Save As since then is not undone).
class ImageStep : public QUndoCommand {
  public:
    struct Side {
        EditHistory::Band band;
        QString fileName;
    };
    ImageStep(EditHistory& history, EditHistory::StepName name, std::vector<ByteRun> runs,
              Side before, Side after)
        : QUndoCommand(name()), history_(history), name_(std::move(name)), runs_(std::move(runs)),
          before_(std::move(before)), after_(std::move(after)) {}

    void applyLanguage() { setText(name_()); }

    void undo() override { apply(RunSide::Before, before_); }
    void redo() override {
        // Pushing the step redoes it: the change is already in the image then.
        if (std::exchange(pushed_, true))
            apply(RunSide::After, after_);
    }

  private:
    void apply(RunSide runSide, const Side& side) {
        history_.restore([&] {
            AppState& state = history_.state_;
            applyRuns(state.image, runs_, runSide);
            state.bandLimits = side.band.limits;
            state.maxOffset = side.band.maxOffset;
            if (before_.fileName != after_.fileName)
                state.fileName = side.fileName;
        });
    }

    EditHistory& history_;
    EditHistory::StepName name_;
    std::vector<ByteRun> runs_;
    Side before_, after_;
    bool pushed_ = false;
};

EditHistory::EditHistory(AppState& state, QObject* parent) : QObject(parent), state_(state) {}

void EditHistory::record(StepName name, const std::function<void()>& change) {
    if (busy_) {
        change();
        return;
    }
    const MemoryImage image = state_.image;
    const Band bandBefore = band();
    const QString fileNameBefore = state_.fileName;
    busy_ = true;
    try {
        change();
    } catch (...) {
        busy_ = false;
        throw;
    }
    busy_ = false;
    std::vector<ByteRun> runs = diffImages(image, state_.image);
    if (runs.empty() && bandBefore == band())
        return;
    stack_.push(new ImageStep(*this, std::move(name), std::move(runs), {bandBefore, fileNameBefore},
                              {band(), state_.fileName}));
}

void EditHistory::applyLanguage() {
    // Every command on the stack is an ImageStep; the stack hands them out read-only only
    // because it owns them.
    for (int index = 0; index < stack_.count(); ++index)
        static_cast<ImageStep*>(const_cast<QUndoCommand*>(stack_.command(index)))->applyLanguage();
}

void EditHistory::restore(const std::function<void()>& write) {
    busy_ = true;
    write();
    const MemoryImage restored = state_.image;
    const Band restoredBand = band();
    emit imageRestored();
    // Refreshing a view may tidy what it shows (the VFO panel checks its frequencies); the
    // step must still leave exactly the bytes it recorded.
    state_.image = restored;
    state_.bandLimits = restoredBand.limits;
    state_.maxOffset = restoredBand.maxOffset;
    busy_ = false;
}

void EditHistory::startFresh() {
    stack_.clear();
    stack_.setClean();
}

void EditHistory::markClean() {
    stack_.setClean();
}

} // namespace orvel
