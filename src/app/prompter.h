// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every message box and question of the program goes through a Prompter, so that tests can
// answer them and read what was asked.

#include "text/text_id.h"

#include <QString>
#include <QStringList>
#include <optional>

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

// A line of text to type, or with choices one of them to pick (and edit).
struct TextQuestion {
    QString title;
    QString label;
    QString text; // what the box holds at first
    std::optional<QStringList> choices;
};

// A whole number from minimum to maximum.
struct NumberQuestion {
    QString title;
    QString label;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
};

class Prompter {
  public:
    virtual ~Prompter() = default;
    virtual PromptAnswer ask(const Prompt& prompt) = 0;
    // The text given; nothing when cancelled.
    virtual std::optional<QString> askText(const TextQuestion& question) = 0;
    // The number given; nothing when cancelled.
    virtual std::optional<int> askNumber(const NumberQuestion& question) = 0;
};

// The text of id in the current language, as a QString.
QString localText(Text id);
// A menu or window caption of id in the current language without its access key ("(&R)" or
// "&"), as a heading shows it and a screen reader says it.
QString localCaption(Text id);

} // namespace orvel
