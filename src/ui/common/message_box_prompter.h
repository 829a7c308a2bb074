#pragma once
// Prompts shown as modal message boxes over the given window.

#include "prompter.h"

class QWidget;

namespace orvel {

class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    PromptAnswer ask(const Prompt& prompt) override;

private:
    QWidget* parent_;
};

} // namespace orvel
