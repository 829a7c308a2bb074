// Read from Radio and Write to Radio in the window, against the simulated radio in the same
// process: confirmations, the progress window, completion, the retry question, refusals, and
// that a read that does not complete leaves the data as they were; Cancel and the no-progress
// limit of the progress window.

#include "backups.h"
#include "datafile/container.h"
#include "file_io.h"
#include "image/channel_cells.h"
#include "image/default_image.h"
#include "mainwindow/main_window.h"
#include "qt_test_main.h"
#include "scripted_prompter.h"
#include "serial_transport.h"
#include "settings_store.h"
#include "simulated_radio_transport.h"
#include "text/string_table.h"
#include "virtual_clock.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace orvel;
using orvel::radiosim::FaultPlan;
using orvel::radiosim::RadioEngine;
using orvel::radiosim::SimulatedRadioTransport;
using orvel::testing::ScriptedFileDialogs;
using orvel::testing::ScriptedPrompter;
using orvel::testing_support::VirtualClock;

class RadioCommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    VirtualClock clock_; // the progress window's modal loop moves it
    ScriptedPrompter prompter_;
    ScriptedFileDialogs dialogs_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<MainWindow> window_;
    FaultPlan faults_;
    QString unopenableDevice_;

    QString radioFile() const { return dir_.filePath(QStringLiteral("radio.dat")); }

    MainWindow& start() {
        settings_ = std::make_unique<SettingsStore>(dir_.filePath(QStringLiteral("BackUp.conf")));
        MainWindowServices services{prompter_, dialogs_, *settings_};
        services.clock = &clock_;
        services.transports = [this](const AppState&) -> std::unique_ptr<RadioTransport> {
            if (!unopenableDevice_.isEmpty())
                return std::make_unique<SerialTransport>(unopenableDevice_);
            auto radio = std::make_unique<SimulatedRadioTransport>(radioFile());
            radio->engine().setFaults(faults_);
            radio->setClock(clock_);
            return radio;
        };
        window_ = std::make_unique<MainWindow>(services);
        return *window_;
    }
    // The radio's memory: an image of the 400-470 MHz band with two channels.
    MemoryImage radioMemory() {
        MemoryImage image;
        image.write(0xD06, '1');
        image.write(0xD07, 2);
        buildDefaultImage(image, {400, 470});
        commitChannelRx(image, {400, 470}, 1, "435.0125");
        commitChannelRx(image, {400, 470}, 128, "446.00625");
        image.write(0xFF5, 0x42); // a row a write never sends
        return image;
    }
    void putRadioMemory(const MemoryImage& image) {
        const Bytes bytes = writeDataFile(image);
        QVERIFY(!writeFileAtomically(radioFile(), bytes));
    }
    MemoryImage radioMemoryNow() {
        const auto read = readWholeFile(radioFile());
        const auto file = readDataFile(std::get<FileBytes>(read));
        return std::get<DataFile>(file).image;
    }
    void trigger(const char* name) { window_->findChild<QAction*>(QLatin1String(name))->trigger(); }
    // Looks at the progress window after every turn of its event loop; act returns true once
    // it has done what it came for.
    void whileCloneWindowRuns(std::function<bool(QDialog&)> act) {
        auto* watch = new QTimer(window_.get());
        QObject::connect(watch, &QTimer::timeout, watch, [this, watch, act] {
            auto* clone = window_->findChild<QDialog*>(QStringLiteral("frmClone"));
            if (clone && clone->isVisible() && act(*clone))
                watch->deleteLater();
        });
        watch->start(0);
    }
    // Cancels (with the button, Esc or the close box) once the bar stands at blocks; a window
    // without a way out is ended from outside, and missingWayOut_ tells the test.
    void cancelAtBlock(int blocks, const QString& how) {
        whileCloneWindowRuns([this, blocks, how](QDialog& clone) {
            if (clone.findChild<QProgressBar*>(QStringLiteral("prgPercent"))->value() < blocks)
                return false;
            auto* cancel = clone.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
            if (how == u"button" && !cancel) {
                missingWayOut_ = true;
                clone.done(QDialog::Rejected);
            } else if (how == u"button") {
                cancel->click();
            } else if (how == u"escape") {
                QTest::keyClick(&clone, Qt::Key_Escape);
            } else {
                clone.close(); // the close box
            }
            return true;
        });
    }
    bool missingWayOut_ = false;

  private slots:
    void init() {
        QVERIFY(dir_.isValid());
        QFile::remove(radioFile());
        QFile::remove(dir_.filePath(QStringLiteral("BackUp.conf")));
        prompter_ = ScriptedPrompter();
        faults_ = FaultPlan();
        unopenableDevice_.clear();
        missingWayOut_ = false;
        orvel::setLanguage(Language::English);
    }
    void cleanup() {
        if (window_) {
            window_->state().takeSnapshot();
            window_->close();
        }
        window_.reset();
        QVERIFY(prompter_.allAnswersUsed());
    }

    void aCompletedReadReplacesTheImage() {
        const MemoryImage radio = radioMemory();
        putRadioMemory(radio);
        MainWindow& w = start();
        prompter_.answerNext(PromptAnswer::Ok);
        trigger("mnuProgram_Read");

        QCOMPARE(prompter_.asked.at(0).text,
                 QStringLiteral("Read data from radio\nDo you wish to continue?"));
        QCOMPARE(prompter_.asked.at(0).icon, PromptIcon::Question);
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Reading completed!"));
        QCOMPARE(prompter_.asked.last().icon, PromptIcon::Information);
        QVERIFY(w.state().image == radio);
        QCOMPARE(w.state().bandLimits, (BandLimits{400, 470}));
        QVERIFY(!w.state().isModified());
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Orvel [Orvel: 400-470 MHz] [File Name: Untitled]"));
    }

    // A line that only acknowledges gives a "complete" read of 0x06 bytes; a memory that is
    // not an Orvel's is not taken.
    void aCompletedReadOfAnotherMemoryChangesNothing() {
        MemoryImage radio = radioMemory();
        for (Address a = 0xD00; a < 0xD06; ++a)
            radio.write(a, 0x06);
        putRadioMemory(radio);
        MainWindow& w = start();
        const MemoryImage before = w.state().image;
        prompter_.answerNext(PromptAnswer::Ok);
        trigger("mnuProgram_Read");

        QVERIFY(prompter_.asked.last().text.startsWith(
            QStringLiteral("The radio's memory does not look like an Orvel's")));
        QVERIFY(w.state().image == before);
        QCOMPARE(w.state().bandLimits, (BandLimits{134, 176}));
    }

    // A completed read is one step: Undo gives back the memory and band from before it, and
    // Redo the radio's memory again, which counts as unchanged (it is what the radio holds).
    void aCompletedReadCanBeUndone() {
        const MemoryImage radio = radioMemory();
        putRadioMemory(radio);
        MainWindow& w = start();
        const MemoryImage before = w.state().image;
        const BandLimits bandBefore = w.state().bandLimits;
        prompter_.answerNext(PromptAnswer::Ok);
        trigger("mnuProgram_Read");
        QVERIFY(w.state().image == radio);

        auto* undo = w.findChild<QAction*>(QStringLiteral("mnuEdit_Undo"));
        QCOMPARE(undo->text(), QStringLiteral("&Undo Read from Radio"));
        undo->trigger();
        QVERIFY(w.state().image == before);
        QCOMPARE(w.state().bandLimits, bandBefore);
        QVERIFY(w.state().isModified());
        QVERIFY(w.windowTitle().contains(QStringLiteral("%1-%2 MHz")
                                             .arg(bandBefore.lower)
                                             .arg(bandBefore.upper)));

        trigger("mnuEdit_Redo");
        QVERIFY(w.state().image == radio);
        QCOMPARE(w.state().bandLimits, (BandLimits{400, 470}));
        QVERIFY(!w.state().isModified());
    }

    void aReadThatDoesNotCompleteChangesNothing() {
        putRadioMemory(radioMemory());
        faults_.silentFrom = 20; // the radio stops answering in the middle of the blocks
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 5, "145.5"); // an unsaved edit
        const MemoryImage before = w.state().image;

        prompter_.answerNext(PromptAnswer::Ok);     // read?
        prompter_.answerNext(PromptAnswer::Cancel); // Check Connection. Retry or Cancel?
        trigger("mnuProgram_Read");

        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Check Connection. Retry or Cancel?"));
        QCOMPARE(prompter_.asked.last().title, QStringLiteral("Error"));
        QCOMPARE(prompter_.asked.last().buttons, PromptButtons::RetryCancel);
        QVERIFY(w.state().image == before);
        QCOMPARE(w.state().bandLimits, (BandLimits{134, 176}));
        QVERIFY(w.state().isModified()); // the edit still counts as unsaved
    }

    void retryAfterADroppedReplyCompletesTheRead() {
        const MemoryImage radio = radioMemory();
        putRadioMemory(radio);
        faults_.drop = 40;
        MainWindow& w = start();
        prompter_.answerNext(PromptAnswer::Ok);
        prompter_.answerNext(PromptAnswer::Retry);
        trigger("mnuProgram_Read");
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Reading completed!"));
        QVERIFY(w.state().image == radio);
    }

    void cancelStopsAReadAtOnceAndKeepsTheImage_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "button";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "closeBox";
    }
    void cancelStopsAReadAtOnceAndKeepsTheImage() {
        QFETCH(QString, how);
        putRadioMemory(radioMemory());
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 5, "145.5"); // an unsaved edit
        const MemoryImage before = w.state().image;
        prompter_.answerNext(PromptAnswer::Ok); // read?
        cancelAtBlock(5, how);
        trigger("mnuProgram_Read");

        QVERIFY(!missingWayOut_);
        QCOMPARE(prompter_.asked.size(), 1); // no question, no "Reading completed!"
        QVERIFY(w.state().image == before);
        QCOMPARE(w.state().bandLimits, (BandLimits{134, 176}));
        QVERIFY(w.state().isModified());
    }

    void cancelDuringAWriteAsksFirst_data() {
        QTest::addColumn<bool>("stop");
        QTest::newRow("Yes stops") << true;
        QTest::newRow("No writes on") << false;
    }
    void cancelDuringAWriteAsksFirst() {
        QFETCH(bool, stop);
        const MemoryImage old = radioMemory();
        putRadioMemory(old);
        MainWindow& w = start();
        w.state().image.write(0x010, 0x5A);     // row 1, written early
        w.state().image.write(0xFD0, 0xA5);     // row 253, written last
        prompter_.answerNext(PromptAnswer::Ok); // write?
        prompter_.answerNext(stop ? PromptAnswer::Yes : PromptAnswer::No);
        cancelAtBlock(5, QStringLiteral("button"));
        trigger("mnuProgram_Write");

        QVERIFY(!missingWayOut_);
        QCOMPARE(prompter_.asked.size(), stop ? 2 : 3);
        const Prompt& question = prompter_.asked.at(1);
        QVERIFY(question.text.contains(QStringLiteral("part of the new data")));
        QCOMPARE(question.buttons, PromptButtons::YesNo);
        QCOMPARE(question.defaultAnswer, PromptAnswer::No);
        if (!stop)
            QCOMPARE(prompter_.asked.last().text, QStringLiteral("Writing completed!"));
        const MemoryImage radio = radioMemoryNow();
        QCOMPARE(radio.read(0x010), Byte{0x5A});
        QCOMPARE(radio.read(0xFD0), stop ? old.read(0xFD0) : Byte{0xA5});
    }

    void aReadThatMakesNoProgressEndsAtTheRetryQuestion() {
        putRadioMemory(radioMemory());
        faults_.silentFrom = 1;
        MainWindow& w = start();
        const MemoryImage before = w.state().image;
        prompter_.answerNext(PromptAnswer::Ok);     // read?
        prompter_.answerNext(PromptAnswer::Cancel); // Check Connection. Retry or Cancel?
        bool limitFound = false;
        whileCloneWindowRuns([this, &limitFound](QDialog& clone) {
            if (!clock_.isActive(QStringLiteral("tmrOvertime")))
                return false; // "PROGRAM" is still to go out
            // Line noise would keep restarting this wait; here the no-progress limit comes
            // first.
            limitFound = clock_.runOut(QStringLiteral("tmrNoProgress"));
            if (!limitFound)
                clone.done(QDialog::Rejected);
            return true;
        });
        trigger("mnuProgram_Read");

        QVERIFY(limitFound);
        QCOMPARE(prompter_.asked.size(), 2);
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Check Connection. Retry or Cancel?"));
        QVERIFY(w.state().image == before);
    }

    void aWriteSendsEverythingButTheTuningAndLastRows() {
        const MemoryImage before = radioMemory();
        putRadioMemory(before);
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 7, "145.5");
        w.state().image.write(0x815, 0x77); // tuning row: stays in the program
        prompter_.answerNext(PromptAnswer::Ok);
        trigger("mnuProgram_Write");

        QCOMPARE(prompter_.asked.at(0).text,
                 QStringLiteral("Write data to radio.\nDo you wish to continue?"));
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Writing completed!"));
        const MemoryImage after = radioMemoryNow();
        for (int row = 0; row < 256; ++row) {
            const bool sent = row <= 128 || (row >= 145 && row <= 253);
            QCOMPARE(after.readBlock(row),
                     sent ? w.state().image.readBlock(row) : before.readBlock(row));
        }
    }

    // Every completed write keeps the image sent, named by the moment, the port and the model;
    // a refused one keeps nothing.
    void aCompletedWriteKeepsACopyOfTheImageSent() {
        QDir(backupFolder()).removeRecursively(); // Qt's test folders, not the user's
        MemoryImage uhf = radioMemory();
        uhf.write(0xD06, '2');
        putRadioMemory(uhf);
        MainWindow& w = start();
        prompter_.answerNext(PromptAnswer::Ok);
        trigger("mnuProgram_Write");
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Model type is wrong!"));
        const QStringList pattern{QStringLiteral("write-*")};
        QCOMPARE(QDir(backupFolder()).entryList(pattern, QDir::Files), QStringList{});

        putRadioMemory(radioMemory());
        w.state().image = radioMemory();
        commitChannelRx(w.state().image, {400, 470}, 7, "445.5");
        prompter_.answerNext(PromptAnswer::Ok);
        trigger("mnuProgram_Write");
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Writing completed!"));
        const QStringList saved = QDir(backupFolder()).entryList(pattern, QDir::Files);
        QCOMPARE(saved.size(), 1);
        QVERIFY2(saved[0].endsWith(QStringLiteral("-Virtualradio-ORVEL1.dat")),
                 qPrintable(saved[0]));
        const auto read = readWholeFile(QDir(backupFolder()).filePath(saved[0]));
        const auto file = readDataFile(std::get<FileBytes>(read));
        QVERIFY(std::get<DataFile>(file).image == w.state().image);
        QDir(backupFolder()).removeRecursively();
    }

    void aWriteRefusesABadVfoRecord() {
        MainWindow& w = start();
        w.state().image.write(0x00D, 0x09); // step index 9
        w.state().image.write(0x000, 0xFF); // and a frequency byte: only the step is reported
        trigger("mnuProgram_Write");
        QCOMPARE(prompter_.asked.size(), 1);
        QCOMPARE(prompter_.asked.last().text,
                 QStringLiteral("The following setting is incorrect.\n\n\"VFO Step\""));
        QCOMPARE(prompter_.asked.last().icon, PromptIcon::Critical);
        QVERIFY(!QFile::exists(radioFile())); // nothing reached the radio
    }

    void aWriteToAnotherModelIsRefused() {
        MemoryImage uhf = radioMemory();
        uhf.write(0xD06, '2');
        putRadioMemory(uhf);
        start();
        prompter_.answerNext(PromptAnswer::Ok);
        trigger("mnuProgram_Write");
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Model type is wrong!"));
        QCOMPARE(prompter_.asked.last().title, QStringLiteral("Warning"));
        QVERIFY(radioMemoryNow() == uhf);
    }

    void aPortThatCannotBeOpenedIsReported() {
        unopenableDevice_ = dir_.filePath(QStringLiteral("no-such-tty"));
        MainWindow& w = start();
        const MemoryImage before = w.state().image;
        trigger("mnuProgram_Read");
        QCOMPARE(prompter_.asked.size(), 1);
        QVERIFY(prompter_.asked.last().text.startsWith(
            QStringLiteral("Cannot Open Communication Port.\n\n")));
        QVERIFY(prompter_.asked.last().text.size() > 40); // with the system's reason
        QVERIFY(w.state().image == before);
    }

    void theVirtualRadioIsAPortChoiceThatLasts() {
        start();
        trigger("mnuCOM_Virtual");
        auto* virtualRadio = window_->findChild<QAction*>(QStringLiteral("mnuCOM_Virtual"));
        QVERIFY(virtualRadio->isChecked());
        QVERIFY(!window_->findChild<QAction*>(QStringLiteral("mnuCOM_COM1"))->isChecked());
        QVERIFY(window_->close());
        window_.reset();
        start();
        QCOMPARE(window_->state().portDevice, kVirtualRadio);
        trigger("mnuCOM_COM2");
        QCOMPARE(window_->state().comPort, 2);
        QVERIFY(window_->state().portDevice.isEmpty());
    }
};

ORVEL_QTEST_MAIN(RadioCommandsTest)
#include "radio_commands_test.moc"
