#pragma once
// Every message box and question of the program goes through a Prompter, so that tests can
// answer them and read what was asked.

#include <QString>

namespace orvel {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptIcon { None, Information, Exclamation, Critical, Question };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

struct Prompt {
    QString text;
    QString title = QStringLiteral("Orvel");
    PromptButtons buttons = PromptButtons::Ok;
    PromptIcon icon = PromptIcon::Exclamation;
    PromptAnswer defaultAnswer = PromptAnswer::Ok;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual PromptAnswer ask(const Prompt& prompt) = 0;
};

// The text of base id in the current language, as a QString.
QString localText(int baseId);

} // namespace orvel
