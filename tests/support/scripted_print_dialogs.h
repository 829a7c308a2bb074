// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test double of the printer dialog and the print preview: the printer dialog answers
// from a queue (an unexpected one fails the test); whatever is printed or previewed goes to a
// PDF file at outputPath, where a test can look at it.

#include "print/print_dialogs.h"

#include <QPrinter>
#include <QString>
#include <QTest>
#include <deque>

namespace orvel::testing {

class ScriptedPrintDialogs : public PrintDialogs {
  public:
    // Whether the next printer dialog is accepted.
    void answerNext(bool accept) { answers_.push_back(accept); }

    bool setUpPrinter(QWidget*, QPrinter& printer) override {
        if (answers_.empty()) {
            QTest::qFail("unexpected printer dialog", __FILE__, __LINE__);
            return false;
        }
        const bool accept = answers_.front();
        answers_.pop_front();
        if (accept)
            printToFile(printer);
        return accept;
    }
    void preview(QWidget*, QPrinter& printer,
                 const std::function<void(QPrinter&)>& paint) override {
        ++previews;
        printToFile(printer);
        paint(printer);
    }
    bool allAnswersUsed() const { return answers_.empty(); }

    QString outputPath;
    int previews = 0;

  private:
    void printToFile(QPrinter& printer) const {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputPath);
    }
    std::deque<bool> answers_;
};

} // namespace orvel::testing
