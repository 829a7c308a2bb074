// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dialog as the dialog tests open it: made with the arguments the test gives, shown and
// active, its questions answered by a scripted prompter. A test class holds one; reset() in
// init(), finish() in cleanup().

#include "scripted_prompter.h"
#include "text/string_table.h"

#include <QTest>
#include <memory>
#include <utility>

namespace orvel::testing {

template <typename Dialog, typename Prompter = ScriptedPrompter> class DialogFixture {
  public:
    Prompter prompter;
    std::unique_ptr<Dialog> dialog;

    // Before each test: no dialog, no answers, the English texts.
    void reset() {
        dialog.reset();
        prompter = Prompter();
        orvel::setLanguage(Language::English);
    }

    // A new dialog made from args, shown; true once it has the focus. The test checks it,
    // QVERIFY(f.open(...)), as a check in here would stop only this function, not the test.
    template <typename... Args> [[nodiscard]] bool open(Args&&... args) {
        dialog = std::make_unique<Dialog>(std::forward<Args>(args)...);
        dialog->show();
        dialog->activateWindow();
        return QTest::qWaitForWindowActive(dialog.get());
    }

    // After each test: every answer scripted must have been used.
    void finish() {
        dialog.reset();
        orvel::setLanguage(Language::English);
        QVERIFY2(prompter.allAnswersUsed(), "questions were scripted that were never asked");
    }
};

} // namespace orvel::testing
