#pragma once
// Test doubles for the things a person answers: message boxes and file dialogs. Each keeps
// what it was asked and answers from a queue; an unexpected question fails the test.

#include <QList>
#include <QString>
#include <QTest>
#include <deque>
#include <optional>

#include "file_dialogs.h"
#include "prompter.h"

namespace orvel::testing {

class ScriptedPrompter : public Prompter {
public:
    void answerNext(PromptAnswer answer) { answers_.push_back(answer); }
    PromptAnswer ask(const Prompt& prompt) override {
        asked.append(prompt);
        if (answers_.empty()) {
            // Messages with a single button need no script.
            if (prompt.buttons == PromptButtons::Ok)
                return PromptAnswer::Ok;
            QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + prompt.text),
                         __FILE__, __LINE__);
            return PromptAnswer::Cancel;
        }
        const PromptAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    bool allAnswersUsed() const { return answers_.empty(); }

    QList<Prompt> asked;

private:
    std::deque<PromptAnswer> answers_;
};

class ScriptedFileDialogs : public FileDialogs {
public:
    // The next dialog returns path; an empty optional cancels it.
    void answerNext(const std::optional<QString>& path) { answers_.push_back(path.value_or(QString())); }
    std::optional<QString> openDataFile(QWidget*) override {
        ++opened;
        return next();
    }
    std::optional<QString> saveDataFile(QWidget*, const QString& preset) override {
        savePresets.append(preset);
        return next();
    }

    int opened = 0;
    QStringList savePresets;

private:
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
