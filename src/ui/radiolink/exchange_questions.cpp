// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange_questions.h"

#include "clone_driver.h"
#include "prompter.h"

namespace orvel {

// Retry or Cancel is asked each time the driver wants a decision; any answer other than Retry,
// including a closed box, counts as Cancel. The lambdas hold prompter by reference, so it must
// outlive the driver.
void askTheUserDuring(CloneDriver& driver, Prompter& prompter, QObject* context) {
    driver.setRetryPolicy([&prompter] {
        const Prompt question{localText(Text::CheckConnection), QStringLiteral("Error"),
                              PromptButtons::RetryCancel, PromptIcon::Critical,
                              PromptAnswer::Retry};
        return prompter.ask(question) == PromptAnswer::Retry ? RetryAnswer::Retry
                                                             : RetryAnswer::Cancel;
    });
    // The warning appears once per modelMismatched signal, and the connection ends when context is
    // destroyed.
    QObject::connect(&driver, &CloneDriver::modelMismatched, context, [&prompter] {
        prompter.ask({localText(Text::ModelTypeIsWrong), QStringLiteral("Warning"),
                      PromptButtons::Ok, PromptIcon::Critical, PromptAnswer::Ok});
    });
}

} // namespace orvel
