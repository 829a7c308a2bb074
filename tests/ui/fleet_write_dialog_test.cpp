// SPDX-License-Identifier: GPL-3.0-or-later
// Write to Several Radios: radios on several simulated ports written at once on the virtual
// clock, each port's row and counts, a failure that holds up no other port, Stop, the keyboard
// focus after Next, and a list that gives each radio its own texts.

#include "image/channel_cells.h"
#include "image/default_image.h"
#include "qt_test_main.h"
#include "radiolink/fleet_write_dialog.h"
#include "scripted_prompter.h"
#include "settings/embedded_message.h"
#include "settings/optional_features.h"
#include "simulated_radio_transport.h"
#include "text/string_table.h"
#include "virtual_clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace orvel;
using orvel::radiosim::FaultPlan;
using orvel::radiosim::RadioEngine;
using orvel::radiosim::SimulatedRadioTransport;
using orvel::testing::ScriptedFileDialogs;
using orvel::testing::ScriptedPrompter;

namespace {

// A VHF radio's memory, of the model the window's image is.
MemoryImage vhfMemory() {
    MemoryImage image;
    image.write(0xD06, '1');
    image.write(0xD07, 0);
    buildDefaultImage(image, {134, 176});
    return image;
}

MemoryImage windowImage() {
    MemoryImage image = vhfMemory();
    commitChannelRx(image, {134, 176}, 7, "145.5");
    return image;
}

} // namespace

class FleetWriteDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<testing_support::VirtualClock> clock_;
    ScriptedPrompter prompter_;
    ScriptedFileDialogs fileDialogs_;
    std::vector<std::shared_ptr<SimulatedRadioTransport>> radios_;
    std::unique_ptr<FleetWriteDialog> dialog_;

    std::shared_ptr<SimulatedRadioTransport> radio(const MemoryImage& memory) {
        auto radio =
            std::make_shared<SimulatedRadioTransport>(std::make_unique<RadioEngine>(memory));
        radio->setClock(*clock_);
        return radio;
    }
    // A simulated radio holding memory on the port named device; radios_ holds the radio now
    // on each port, in order. Each exchange opens the port afresh.
    FleetPort port(const QString& device, const MemoryImage& memory, bool ticked = true) {
        const std::size_t index = radios_.size();
        radios_.push_back(radio(memory));
        return {device, device, [this, index] { return radios_[index]; }, ticked};
    }
    FleetWriteDialog& open(std::vector<FleetPort> ports, bool verify) {
        dialog_ = std::make_unique<FleetWriteDialog>(windowImage(), std::move(ports), *clock_,
                                                     prompter_, fileDialogs_, verify);
        dialog_->show();
        dialog_->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(dialog_.get())); }();
        return *dialog_;
    }
    template <typename T> T* child(const QString& name) {
        T* widget = dialog_->findChild<T*>(name);
        [&] { QVERIFY2(widget, qPrintable(name)); }();
        return widget;
    }
    static void writeList(const QString& path, const QByteArray& contents) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(contents), contents.size());
    }
    QString text(const QString& label) { return child<QLabel>(label)->text(); }
    QString state(int row) { return text(QStringLiteral("lblPortState%1").arg(row)); }
    // written/failed/verified of a row
    QString counts(int row) {
        return text(QStringLiteral("lblPortWritten%1").arg(row)) + u'/' +
               text(QStringLiteral("lblPortFailed%1").arg(row)) + u'/' +
               text(QStringLiteral("lblPortVerified%1").arg(row));
    }
    QString totals() {
        return text(QStringLiteral("lblWritten")) + u' ' + text(QStringLiteral("lblFailed")) +
               u' ' + text(QStringLiteral("lblVerified"));
    }
    bool allIdle() {
        for (int row = 0; row < int(radios_.size()); ++row)
            if (state(row).contains(u'%') || state(row) == u"Waiting")
                return false;
        return true;
    }
    void runUntilIdle() {
        QVERIFY(clock_->runUntil([this] { return allIdle(); }));
    }
    const MemoryImage& memoryOf(int radio) {
        return radios_[std::size_t(radio)]->engine().memory();
    }

  private slots:
    void init() {
        QVERIFY(dir_.isValid());
        clock_ = std::make_unique<testing_support::VirtualClock>();
        prompter_ = ScriptedPrompter();
        fileDialogs_ = ScriptedFileDialogs();
        radios_.clear();
        orvel::setLanguage(Language::English);
    }
    void cleanup() {
        dialog_.reset();
        radios_.clear();
        QVERIFY2(prompter_.allAnswersUsed(), "questions were scripted that were never asked");
        QVERIFY2(fileDialogs_.allAnswersUsed(), "a file dialog was scripted but never shown");
    }

    // Two faithful radios and one of another model: the two are written at the same time and
    // verified, the third fails with the reason in its row, and nobody is asked anything.
    void threePortsWriteAtOnceAndAnotherModelFailsInItsRow() {
        MemoryImage uhf = vhfMemory();
        uhf.write(0xD06, '2');
        FleetWriteDialog& dialog = open({port("/dev/ttyV0", vhfMemory()), port("/dev/ttyV1", uhf),
                                         port("/dev/ttyV2", vhfMemory())},
                                        true);
        QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdNext")), Qt::LeftButton);
        QVERIFY(clock_->runUntil([this] {
            return state(0).startsWith(u"Writing ") && state(2).startsWith(u"Writing ") &&
                   state(0) != u"Writing 0%";
        }));
        runUntilIdle();

        QCOMPARE(state(0), QStringLiteral("Done: written and verified"));
        QCOMPARE(state(1), QStringLiteral("Failed: Model type is wrong!"));
        QCOMPARE(state(2), QStringLiteral("Done: written and verified"));
        QCOMPARE(counts(0), QStringLiteral("1/0/1"));
        QCOMPARE(counts(1), QStringLiteral("0/1/0"));
        QCOMPARE(counts(2), QStringLiteral("1/0/1"));
        QCOMPARE(totals(), QStringLiteral("Written: 2 Failed: 1 Verified: 2"));
        QCOMPARE(text(QStringLiteral("lblPortRadio0")), QStringLiteral("OR VEL1"));
        QCOMPARE(text(QStringLiteral("lblPortRadio1")), QStringLiteral("OR VEL2"));
        QVERIFY(memoryOf(0).readBlock(7) == windowImage().readBlock(7));
        QVERIFY(memoryOf(2).readBlock(7) == windowImage().readBlock(7));
        QVERIFY(memoryOf(1).readBlock(7) == uhf.readBlock(7)); // nothing sent
        QVERIFY(prompter_.asked.isEmpty());
        QVERIFY(dialog.isVisible());
    }

    // A radio that does not answer is reported failed without the retry question; the other
    // port is written meanwhile, and the row's own Next writes the silent port again.
    void aSilentRadioFailsInItsRowAndItsNextTriesAgain() {
        open({port("/dev/ttyV0", vhfMemory()), port("/dev/ttyV1", vhfMemory())}, false);
        FaultPlan silent;
        silent.silentFrom = 0;
        radios_[1]->engine().setFaults(silent);
        QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdNext")), Qt::LeftButton);
        runUntilIdle();
        QCOMPARE(state(0), QStringLiteral("Done: written"));
        QCOMPARE(state(1), QStringLiteral("Failed: no reply from the radio"));
        QVERIFY(prompter_.asked.isEmpty());

        radios_[1] = radio(vhfMemory()); // another radio, one that answers
        QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdPortNext1")), Qt::LeftButton);
        runUntilIdle();
        QCOMPARE(state(1), QStringLiteral("Done: written"));
        QCOMPARE(counts(0), QStringLiteral("1/0/0")); // port 0 was not written again
        QCOMPARE(counts(1), QStringLiteral("1/1/0"));
        QVERIFY(memoryOf(1).readBlock(7) == windowImage().readBlock(7));
    }

    // Enter presses Next; the focus stays there, so the next Enter writes the next round
    // instead of ending the run.
    void enterOnNextKeepsTheFocusOnNext() {
        open({port("/dev/ttyV0", vhfMemory()), port("/dev/ttyV1", vhfMemory())}, false);
        auto* next = child<QPushButton>(QStringLiteral("cmdNext"));
        next->setFocus();
        for (int round = 1; round <= 2; ++round) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(clock_->runUntil([&] { return counts(1).startsWith(QString::number(round)); }));
            QCOMPARE(QApplication::focusWidget(), next);
            QVERIFY(dialog_->isVisible());
        }
        QCOMPARE(totals(), QStringLiteral("Written: 4 Failed: 0 Verified: 0"));
    }

    // Every control a person reaches with Tab has a name a screen reader can say.
    void everyControlIsNamed() {
        open({port("/dev/ttyV0", vhfMemory()), port("/dev/ttyV1", vhfMemory())}, true);
        for (QWidget* widget : dialog_->findChildren<QWidget*>()) {
            if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            QVERIFY2(button, qPrintable(widget->objectName()));
            QString name =
                button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
            QVERIFY2(!name.remove(u'&').trimmed().isEmpty(), qPrintable(widget->objectName()));
        }
        QCOMPARE(child<QPushButton>(QStringLiteral("cmdPortNext1"))->accessibleName(),
                 QStringLiteral("/dev/ttyV1: Next"));
    }

    // Stop while radios are being written asks as a single write's Cancel does: No goes on,
    // Yes stops every port and closes the window.
    void stopAsksThenStopsEveryPort() {
        open({port("/dev/ttyV0", vhfMemory()), port("/dev/ttyV1", vhfMemory())}, false);
        QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdNext")), Qt::LeftButton);
        QVERIFY(clock_->runUntil([this] { return state(1) == u"Writing 20%"; }));
        prompter_.answerNext(PromptAnswer::No);
        QTest::keyClick(dialog_.get(), Qt::Key_Escape);
        QVERIFY(dialog_->isVisible());
        QCOMPARE(prompter_.asked.last().text, localText(Text::StopWritingQuestion));

        QVERIFY(clock_->runUntil([this] { return state(1) == u"Writing 40%"; }));
        prompter_.answerNext(PromptAnswer::Yes);
        QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdStop")), Qt::LeftButton);
        QVERIFY(clock_->runUntil([this] { return !dialog_->isVisible(); }));
        QCOMPARE(dialog_->result(), int(QDialog::Rejected));
        QCOMPARE(totals(), QStringLiteral("Written: 0 Failed: 2 Verified: 0"));
        QCOMPARE(prompter_.asked.size(), 2);
    }

    // With nothing being written, Stop closes at once.
    void stopWhileIdleClosesWithoutAsking() {
        open({port("/dev/ttyV0", vhfMemory())}, false);
        QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdStop")), Qt::LeftButton);
        QVERIFY(!dialog_->isVisible());
        QVERIFY(prompter_.asked.isEmpty());
    }

    // Each radio gets its port's row of the list and is verified against its own image; a
    // port without rows left is done. The list ticks the ports it names.
    void aListOfTextsGivesEachRadioItsOwn() {
        const QString list = dir_.filePath(QStringLiteral("radios.csv"));
        writeList(list, "Port,PowerOnMessage,EmbeddedMessage\n"
                        "/dev/ttyV0,car1,Fleet car one\n"
                        "/dev/ttyV1,CAR2,Fleet car two\n");
        open({port("/dev/ttyV0", vhfMemory(), false), port("/dev/ttyV1", vhfMemory(), false),
              port("/dev/ttyV2", vhfMemory(), false)},
             true);
        fileDialogs_.answerNext(list);
        QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdEachTexts")), Qt::LeftButton);
        QCOMPARE(text(QStringLiteral("lblEachTexts")),
                 QStringLiteral("Texts for each radio: radios.csv, 2 rows"));
        QVERIFY(child<QCheckBox>(QStringLiteral("chkPort0"))->isChecked());
        QVERIFY(!child<QCheckBox>(QStringLiteral("chkPort2"))->isChecked());

        QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdNext")), Qt::LeftButton);
        QVERIFY(clock_->runUntil(
            [this] { return state(0).startsWith(u"Done") && state(1).startsWith(u"Done"); }));
        QCOMPARE(state(0), QStringLiteral("Done: written and verified (list line 2)"));
        QCOMPARE(state(1), QStringLiteral("Done: written and verified (list line 3)"));
        QCOMPARE(state(2), QStringLiteral("Waiting"));
        QCOMPARE(loadOptionalFeatures(memoryOf(0)).powerOnMessage, std::string("CAR1"));
        QCOMPARE(readEmbeddedMessage(memoryOf(0)), std::string("Fleet car one"));
        QCOMPARE(loadOptionalFeatures(memoryOf(1)).powerOnMessage, std::string("CAR2"));
        QCOMPARE(readEmbeddedMessage(memoryOf(1)), std::string("Fleet car two"));
        QVERIFY(memoryOf(1).readBlock(7) == windowImage().readBlock(7));

        QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdPortNext0")), Qt::LeftButton);
        QCOMPARE(state(0), QStringLiteral("Done: the list has no more rows for this port"));
        QCOMPARE(counts(0), QStringLiteral("1/0/1"));
    }

    void aListNamingAnUnknownPortIsRefusedWithItsLine() {
        const QString list = dir_.filePath(QStringLiteral("radios.csv"));
        writeList(list, "Port,PowerOnMessage\n/dev/ttyV0,A\n/dev/ttyUSB9,B\n");
        open({port("/dev/ttyV0", vhfMemory())}, false);
        fileDialogs_.answerNext(list);
        prompter_.answerNext(PromptAnswer::Ok);
        QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdEachTexts")), Qt::LeftButton);
        QCOMPARE(prompter_.asked.size(), 1);
        QVERIFY2(prompter_.asked[0].text.contains(u"Line 3"), qPrintable(prompter_.asked[0].text));
        QCOMPARE(text(QStringLiteral("lblEachTexts")), localText(Text::NoRadioTextsList));
    }

    // A verify cannot see what a write never sends; the window says so beside the counts.
    void theWindowSaysWhatAVerifyDoesNotCover() {
        open({port("/dev/ttyV0", vhfMemory())}, true);
        const QString covers = text(QStringLiteral("lblVerifyCovers"));
        for (const char* named : {"QT/DQT deviation", "0x810-0x90F", "Scrambler No.", "0xFF2"})
            QVERIFY2(covers.contains(QLatin1String(named)), named);
    }
};

ORVEL_QTEST_MAIN(FleetWriteDialogTest)
#include "fleet_write_dialog_test.moc"
