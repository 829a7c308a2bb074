// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edit history of the open file. Every change of the image is one step on a QUndoStack
// that keeps only the bytes the change altered (runs of addresses with their old and new
// bytes), and the band limits and the file name when they changed, so a long day of editing
// stays small.

#include "app_state.h"

#include <QObject>
#include <QUndoStack>
#include <functional>

namespace orvel {

class EditHistory : public QObject {
    Q_OBJECT
  public:
    explicit EditHistory(AppState& state, QObject* parent = nullptr);

    QUndoStack& stack() { return stack_; }

    // A step's name in the current language, rendered again after a language switch.
    using StepName = std::function<QString()>;

    // Runs change and keeps what it did to the image as one step called name; a change that
    // alters nothing adds no step. Inside another recorded change, or while a step is undone
    // or redone, it only runs change: the outer step holds it.
    void record(StepName name, const std::function<void()>& change);

    // Names every step again in the current language.
    void applyLanguage();

    void startFresh(); // New and Open: nothing to undo or redo
    void markClean();  // Save and Read: the image is what the file or the radio holds

  signals:
    // Undo or Redo rewrote the image: the views show it again. Whatever they write into the
    // image while they do is taken back, so the image is exactly the step's side.
    void imageRestored();

  private:
    friend class ImageStep;
    struct Band {
        BandLimits limits;
        Frequency maxOffset = 0;
        bool operator==(const Band&) const = default;
    };
    Band band() const { return {state_.bandLimits, state_.maxOffset}; }
    void restore(const std::function<void()>& write);

    AppState& state_;
    QUndoStack stack_;
    bool busy_ = false; // a change is being recorded, or a step undone or redone
};

} // namespace orvel
