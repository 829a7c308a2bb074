// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test doubles for the things a person answers: message boxes and file dialogs. Each keeps
// what it was asked and answers from a queue; an unexpected question fails the test.

#include "file_dialogs.h"
#include "prompter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <deque>
#include <functional>
#include <optional>
#include <variant>

namespace orvel::testing {

class ScriptedPrompter : public Prompter {
  public:
    // The answers to the next questions, in the order they are asked: a message box's button,
    // an input box's text or number (an empty optional cancels the box). A question that
    // finds no answer of its kind at the front of the queue fails the test.
    void answerNext(PromptAnswer answer) { answers_.push_back(answer); }
    void answerTextNext(const std::optional<QString>& text) {
        answers_.push_back(TextAnswer{text});
    }
    void answerNumberNext(std::optional<int> number) { answers_.push_back(NumberAnswer{number}); }

    PromptAnswer ask(const Prompt& prompt) override {
        asked.append(prompt);
        const auto* answer = next<PromptAnswer>(prompt.text);
        return answer ? *answer : PromptAnswer::Cancel;
    }
    std::optional<QString> askText(const TextQuestion& question) override {
        askedText.append(question);
        const auto* answer = next<TextAnswer>(question.label);
        return answer ? answer->text : std::nullopt;
    }
    std::optional<int> askNumber(const NumberQuestion& question) override {
        askedNumbers.append(question);
        const auto* answer = next<NumberAnswer>(question.label);
        return answer ? answer->number : std::nullopt;
    }
    bool allAnswersUsed() const { return answers_.empty(); }

    QList<Prompt> asked;
    QList<TextQuestion> askedText;
    QList<NumberQuestion> askedNumbers;

  private:
    struct TextAnswer {
        std::optional<QString> text;
    };
    struct NumberAnswer {
        std::optional<int> number;
    };
    using Answer = std::variant<PromptAnswer, TextAnswer, NumberAnswer>;

    // The answer at the front when it is of kind Kind (taken from the queue); else the test
    // fails with the question, and the question is cancelled.
    template <typename Kind> const Kind* next(const QString& question) {
        if (answers_.empty() || !std::holds_alternative<Kind>(answers_.front())) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + question), __FILE__,
                         __LINE__);
            return nullptr;
        }
        taken_ = answers_.front();
        answers_.pop_front();
        return &std::get<Kind>(taken_);
    }

    std::deque<Answer> answers_;
    Answer taken_;
};

// A scripted prompter that keeps, for every message, what watch returned while the message
// was up (what a window's boxes showed, say).
class WatchingPrompter : public ScriptedPrompter {
  public:
    PromptAnswer ask(const Prompt& prompt) override {
        if (watch)
            shownAtMessage.append(watch());
        return ScriptedPrompter::ask(prompt);
    }
    std::function<QStringList()> watch;
    QList<QStringList> shownAtMessage;
};

class ScriptedFileDialogs : public FileDialogs {
  public:
    // The next dialog returns path; an empty optional cancels it.
    void answerNext(const std::optional<QString>& path) {
        answers_.push_back(path.value_or(QString()));
    }
    std::optional<QString> openDataFile(QWidget*) override { return opening("open data file"); }
    std::optional<QString> saveDataFile(QWidget*, const QString& preset) override {
        return saving("save data file", preset);
    }
    std::optional<QString> openChannelList(QWidget*) override {
        return opening("open channel list");
    }
    std::optional<QString> openRadioTextsList(QWidget*) override {
        return opening("open list of texts");
    }
    std::optional<QString> saveChannelList(QWidget*, const QString& preset) override {
        return saving("save channel list", preset);
    }
    std::optional<QString> savePdf(QWidget*, const QString& preset) override {
        return saving("save PDF", preset);
    }
    std::optional<QString> saveLinkLog(QWidget*, const QString& preset) override {
        return saving("save link log", preset);
    }

    bool allAnswersUsed() const { return answers_.empty(); }

    int opened = 0;
    QStringList savePresets;
    QStringList shown; // which dialogs showed, in order ("open data file", "save PDF", ...)

  private:
    std::optional<QString> opening(const char* dialog) {
        ++opened;
        shown.append(QLatin1String(dialog));
        return next();
    }
    std::optional<QString> saving(const char* dialog, const QString& preset) {
        savePresets.append(preset);
        shown.append(QLatin1String(dialog));
        return next();
    }
    std::optional<QString> next() {
        if (answers_.empty()) {
            QTest::qFail("unexpected file dialog", __FILE__, __LINE__);
            return std::nullopt;
        }
        const QString answer = answers_.front();
        answers_.pop_front();
        if (answer.isNull())
            return std::nullopt;
        return answer;
    }
    std::deque<QString> answers_; // a null path cancels the dialog
};

} // namespace orvel::testing
