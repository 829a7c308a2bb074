// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Prompts shown as modal message boxes and input boxes over the given window.

#include "prompter.h"

class QWidget;

namespace orvel {

class MessageBoxPrompter : public Prompter {
  public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    PromptAnswer ask(const Prompt& prompt) override;
    std::optional<QString> askText(const TextQuestion& question) override;
    std::optional<int> askNumber(const NumberQuestion& question) override;

  private:
    QWidget* parent_;
};

} // namespace orvel
