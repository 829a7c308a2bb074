// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "radiolink/link_log.h"
#include "serial_transport.h"
#include "simulated_radio_transport.h"
#include "test_files.h"
#include "text/string_table.h"
#include "virtual_clock.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <variant>

using namespace orvel;
using orvel::radiosim::FaultPlan;
using orvel::radiosim::RadioEngine;
using orvel::radiosim::SimulatedRadioTransport;
using orvel::testing::WindowFixture;

class RadioCommandsTest : public QObject {
    Q_OBJECT

    WindowFixture f_;
    FaultPlan faults_;
    QString unopenableDevice_;

    QString radioFile() const { return f_.path(QStringLiteral("radio.dat")); }

    MainWindow& start() {
        f_.transports = [this](const AppState&) -> std::unique_ptr<RadioTransport> {
            if (!unopenableDevice_.isEmpty())
                return std::make_unique<SerialTransport>(unopenableDevice_);
            auto radio = std::make_unique<SimulatedRadioTransport>(radioFile());
            radio->engine().setFaults(faults_);
            radio->setClock(f_.clock);
            return radio;
        };
        return f_.start();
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
        image.write(0xFF2, 6);    // with the scrambler group: 7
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
    void trigger(const char* name) {
        f_.window->findChild<QAction*>(QLatin1String(name))->trigger();
    }
    // Looks at the progress window after every turn of its event loop; act returns true once
    // it has done what it came for.
    void whileCloneWindowRuns(std::function<bool(QDialog&)> act) {
        auto* watch = new QTimer(f_.window.get());
        QObject::connect(watch, &QTimer::timeout, watch, [this, watch, act] {
            auto* clone = f_.window->findChild<QDialog*>(QStringLiteral("frmClone"));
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

    // Acts on the modal dialog named name once it shows (once), then closes it.
    void whenDialogShows(const QString& name, std::function<void(QDialog&)> act) {
        auto* watch = new QTimer(f_.window.get());
        QObject::connect(watch, &QTimer::timeout, watch, [watch, name, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != name)
                return;
            watch->deleteLater();
            act(*dialog);
            dialog->reject();
        });
        watch->start(0);
    }
    // Writes the window's channel 7 on 145.50000 MHz with Verify After Writing on; the titles
    // of the progress windows that showed, in order.
    QStringList writeAndVerify() {
        commitChannelRx(f_.window->state().image, f_.window->state().bandLimits, 7, "145.5");
        trigger("mnuProgram_Verify");
        QStringList titles;
        QTimer watch; // the write's window is still there, hidden, while the read-back runs
        QObject::connect(&watch, &QTimer::timeout, &watch, [this, &titles] {
            for (QDialog* clone : f_.window->findChildren<QDialog*>(QStringLiteral("frmClone")))
                if (clone->isVisible() &&
                    (titles.isEmpty() || titles.last() != clone->windowTitle()))
                    titles << clone->windowTitle();
        });
        watch.start(0);
        f_.prompter.answerNext(PromptAnswer::Ok);
        trigger("mnuProgram_Write");
        return titles;
    }

    // Acts on Program > Keep a Link Log… while it shows; act presses its OK or Cancel.
    void inLinkLogDialog(std::function<void(QDialog&)> act) {
        auto* watch = new QTimer(f_.window.get());
        QObject::connect(watch, &QTimer::timeout, watch, [watch, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != u"frmLinkLog")
                return;
            watch->deleteLater();
            act(*dialog);
        });
        watch->start(0);
        trigger("mnuProgram_LinkLog");
    }
    static void click(QDialog& dialog, const char* name) {
        auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    void readTheRadio() {
        f_.prompter.answerNext(PromptAnswer::Ok);
        f_.prompter.answerNext(PromptAnswer::Ok); // Reading completed!
        trigger("mnuProgram_Read");
    }
    std::vector<linklog::Exchange> linkLogAt(const QString& path) {
        const auto log = linklog::readLinkLog(test_files::fileContents(path).toStdString());
        if (!std::holds_alternative<std::vector<linklog::Exchange>>(log))
            return {};
        return std::get<std::vector<linklog::Exchange>>(log);
    }

  private slots:
    void init() {
        f_.reset();
        QFile::remove(radioFile());
        faults_ = FaultPlan();
        unopenableDevice_.clear();
        missingWayOut_ = false;
    }
    void cleanup() { f_.finish(); }

    void aCompletedReadReplacesTheImage() {
        const MemoryImage radio = radioMemory();
        putRadioMemory(radio);
        MainWindow& w = start();
        f_.prompter.answerNext(PromptAnswer::Ok);
        f_.prompter.answerNext(PromptAnswer::Ok); // Reading completed!
        trigger("mnuProgram_Read");

        QCOMPARE(f_.prompter.asked.at(0).text,
                 QStringLiteral("Read data from radio\nDo you wish to continue?"));
        QCOMPARE(f_.prompter.asked.at(0).icon, PromptIcon::Question);
        QCOMPARE(f_.prompter.asked.last().text, QStringLiteral("Reading completed!"));
        QCOMPARE(f_.prompter.asked.last().icon, PromptIcon::Information);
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
        f_.prompter.answerNext(PromptAnswer::Ok);
        f_.prompter.answerNext(PromptAnswer::Ok); // not an Orvel's memory
        trigger("mnuProgram_Read");

        QVERIFY(f_.prompter.asked.last().text.startsWith(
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
        f_.prompter.answerNext(PromptAnswer::Ok);
        f_.prompter.answerNext(PromptAnswer::Ok); // Reading completed!
        trigger("mnuProgram_Read");
        QVERIFY(w.state().image == radio);

        auto* undo = w.findChild<QAction*>(QStringLiteral("mnuEdit_Undo"));
        QCOMPARE(undo->text(), QStringLiteral("&Undo Read from Radio"));
        undo->trigger();
        QVERIFY(w.state().image == before);
        QCOMPARE(w.state().bandLimits, bandBefore);
        QVERIFY(w.state().isModified());
        QVERIFY(w.windowTitle().contains(
            QStringLiteral("%1-%2 MHz").arg(bandBefore.lower).arg(bandBefore.upper)));

        trigger("mnuEdit_Redo");
        QVERIFY(w.state().image == radio);
        QCOMPARE(w.state().bandLimits, (BandLimits{400, 470}));
        QVERIFY(!w.state().isModified());
    }

    // Saved, then read, then the read undone: the window holds what the file holds again, so
    // it is not modified and closing asks nothing.
    void undoingAReadRightAfterASaveLeavesTheFileUnmodified() {
        putRadioMemory(radioMemory());
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 5, "145.5");
        const MemoryImage saved = w.state().image;
        f_.fileDialogs.answerNext(f_.path(QStringLiteral("saved.dat")));
        trigger("mnuFile_Save");
        f_.prompter.answerNext(PromptAnswer::Ok);
        f_.prompter.answerNext(PromptAnswer::Ok); // Reading completed!
        trigger("mnuProgram_Read");
        QVERIFY(!w.state().isModified());

        trigger("mnuEdit_Undo");
        QVERIFY(w.state().image == saved);
        QVERIFY(!w.state().isModified());
        QVERIFY(w.close()); // no question: the scripted prompter fails on one
        QCOMPARE(f_.prompter.asked.size(), 2);
    }

    void aReadThatDoesNotCompleteChangesNothing() {
        putRadioMemory(radioMemory());
        faults_.silentFrom = 20; // the radio stops answering in the middle of the blocks
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 5, "145.5"); // an unsaved edit
        const MemoryImage before = w.state().image;

        f_.prompter.answerNext(PromptAnswer::Ok);     // read?
        f_.prompter.answerNext(PromptAnswer::Cancel); // Check Connection. Retry or Cancel?
        trigger("mnuProgram_Read");

        QCOMPARE(f_.prompter.asked.last().text,
                 QStringLiteral("Check Connection. Retry or Cancel?"));
        QCOMPARE(f_.prompter.asked.last().title, QStringLiteral("Error"));
        QCOMPARE(f_.prompter.asked.last().buttons, PromptButtons::RetryCancel);
        QVERIFY(w.state().image == before);
        QCOMPARE(w.state().bandLimits, (BandLimits{134, 176}));
        QVERIFY(w.state().isModified()); // the edit still counts as unsaved
    }

    void retryAfterADroppedReplyCompletesTheRead() {
        const MemoryImage radio = radioMemory();
        putRadioMemory(radio);
        faults_.drop = 40;
        MainWindow& w = start();
        f_.prompter.answerNext(PromptAnswer::Ok);
        f_.prompter.answerNext(PromptAnswer::Retry);
        f_.prompter.answerNext(PromptAnswer::Ok); // Reading completed!
        trigger("mnuProgram_Read");
        QCOMPARE(f_.prompter.asked.last().text, QStringLiteral("Reading completed!"));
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
        f_.prompter.answerNext(PromptAnswer::Ok); // read?
        cancelAtBlock(5, how);
        trigger("mnuProgram_Read");

        QVERIFY(!missingWayOut_);
        QCOMPARE(f_.prompter.asked.size(), 1); // no question, no "Reading completed!"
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
        w.state().image.write(0x010, 0x5A);       // row 1, written early
        w.state().image.write(0xFD0, 0xA5);       // row 253, written last
        f_.prompter.answerNext(PromptAnswer::Ok); // write?
        f_.prompter.answerNext(stop ? PromptAnswer::Yes : PromptAnswer::No);
        cancelAtBlock(5, QStringLiteral("button"));
        if (!stop)
            f_.prompter.answerNext(PromptAnswer::Ok); // Writing completed!
        trigger("mnuProgram_Write");

        QVERIFY(!missingWayOut_);
        QCOMPARE(f_.prompter.asked.size(), stop ? 2 : 3);
        const Prompt& question = f_.prompter.asked.at(1);
        QVERIFY(question.text.contains(QStringLiteral("part of the new data")));
        QCOMPARE(question.buttons, PromptButtons::YesNo);
        QCOMPARE(question.defaultAnswer, PromptAnswer::No);
        if (!stop)
            QCOMPARE(f_.prompter.asked.last().text, QStringLiteral("Writing completed!"));
        const MemoryImage radio = radioMemoryNow();
        QCOMPARE(radio.read(0x010), Byte{0x5A});
        QCOMPARE(radio.read(0xFD0), stop ? old.read(0xFD0) : Byte{0xA5});
    }

    void aReadThatMakesNoProgressEndsAtTheRetryQuestion() {
        putRadioMemory(radioMemory());
        faults_.silentFrom = 1;
        MainWindow& w = start();
        const MemoryImage before = w.state().image;
        f_.prompter.answerNext(PromptAnswer::Ok);     // read?
        f_.prompter.answerNext(PromptAnswer::Cancel); // Check Connection. Retry or Cancel?
        bool limitFound = false;
        whileCloneWindowRuns([this, &limitFound](QDialog& clone) {
            if (!f_.clock.isActive(QStringLiteral("tmrOvertime")))
                return false; // "PROGRAM" is still to go out
            // Line noise would keep restarting this wait; here the no-progress limit comes
            // first.
            limitFound = f_.clock.runOut(QStringLiteral("tmrNoProgress"));
            if (!limitFound)
                clone.done(QDialog::Rejected);
            return true;
        });
        trigger("mnuProgram_Read");

        QVERIFY(limitFound);
        QCOMPARE(f_.prompter.asked.size(), 2);
        QCOMPARE(f_.prompter.asked.last().text,
                 QStringLiteral("Check Connection. Retry or Cancel?"));
        QVERIFY(w.state().image == before);
    }

    void aWriteSendsEverythingButTheTuningAndLastRows() {
        const MemoryImage before = radioMemory();
        putRadioMemory(before);
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 7, "145.5");
        w.state().image.write(0x815, 0x77); // tuning row: stays in the program
        f_.prompter.answerNext(PromptAnswer::Ok);
        f_.prompter.answerNext(PromptAnswer::Ok); // Writing completed!
        trigger("mnuProgram_Write");

        QCOMPARE(f_.prompter.asked.at(0).text,
                 QStringLiteral("Write data to radio.\nDo you wish to continue?"));
        QCOMPARE(f_.prompter.asked.last().text, QStringLiteral("Writing completed!"));
        const MemoryImage after = radioMemoryNow();
        for (int row = 0; row < 256; ++row) {
            const bool sent = row <= 128 || (row >= 145 && row <= 253);
            QCOMPARE(after.readBlock(row),
                     sent ? w.state().image.readBlock(row) : before.readBlock(row));
        }
    }

    // Every completed read keeps the image read.
    void aCompletedReadKeepsACopyOfTheImageRead() {
        QDir(backupFolder()).removeRecursively(); // Qt's test folders, not the user's
        MemoryImage radio = radioMemory();
        radio.write(0x010, 0x42);
        putRadioMemory(radio);
        start();
        f_.prompter.answerNext(PromptAnswer::Ok); // read?
        f_.prompter.answerNext(PromptAnswer::Ok); // completed
        trigger("mnuProgram_Read");
        const QStringList saved =
            QDir(backupFolder()).entryList({QStringLiteral("read-*.dat")}, QDir::Files);
        QCOMPARE(saved.size(), 1);
        const auto read = readWholeFile(QDir(backupFolder()).filePath(saved[0]));
        const auto file = readDataFile(std::get<FileBytes>(read));
        QVERIFY(std::get<DataFile>(file).image == radio);
        QDir(backupFolder()).removeRecursively();
    }

    // Every completed write keeps the image sent, named by the moment, the port and the model;
    // a refused one keeps nothing.
    void aCompletedWriteKeepsACopyOfTheImageSent() {
        QDir(backupFolder()).removeRecursively(); // Qt's test folders, not the user's
        MemoryImage uhf = radioMemory();
        uhf.write(0xD06, '2');
        putRadioMemory(uhf);
        MainWindow& w = start();
        f_.prompter.answerNext(PromptAnswer::Ok);
        f_.prompter.answerNext(PromptAnswer::Ok); // Model type is wrong!
        trigger("mnuProgram_Write");
        QCOMPARE(f_.prompter.asked.last().text, QStringLiteral("Model type is wrong!"));
        const QStringList pattern{QStringLiteral("write-*")};
        QCOMPARE(QDir(backupFolder()).entryList(pattern, QDir::Files), QStringList{});

        putRadioMemory(radioMemory());
        w.state().image = radioMemory();
        commitChannelRx(w.state().image, {400, 470}, 7, "445.5");
        f_.prompter.answerNext(PromptAnswer::Ok);
        f_.prompter.answerNext(PromptAnswer::Ok); // Writing completed!
        trigger("mnuProgram_Write");
        QCOMPARE(f_.prompter.asked.last().text, QStringLiteral("Writing completed!"));
        const QStringList saved = QDir(backupFolder()).entryList(pattern, QDir::Files);
        QCOMPARE(saved.size(), 1);
        QVERIFY2(saved[0].endsWith(QStringLiteral("-Virtualradio-ORVEL1.dat")),
                 qPrintable(saved[0]));
        const auto read = readWholeFile(QDir(backupFolder()).filePath(saved[0]));
        const auto file = readDataFile(std::get<FileBytes>(read));
        QVERIFY(std::get<DataFile>(file).image == w.state().image);
        QDir(backupFolder()).removeRecursively();
    }

    void verifyAfterWritingIsOffUntilChosenAndRemembered() {
        start();
        auto* verify = f_.window->findChild<QAction*>(QStringLiteral("mnuProgram_Verify"));
        QVERIFY(verify->isCheckable());
        QVERIFY(!verify->isChecked());
        QCOMPARE(verify->text(), QStringLiteral("&Verify After Writing"));
        trigger("mnuProgram_Verify");
        QVERIFY(f_.window->close());
        start();
        QVERIFY(f_.window->findChild<QAction*>(QStringLiteral("mnuProgram_Verify"))->isChecked());
    }

    // The radio keeps other tuning values and last rows than the window's: not compared.
    void aVerifiedWriteReadsTheRadioBackInAStageOfItsOwn() {
        putRadioMemory(radioMemory());
        start();
        f_.prompter.answerNext(PromptAnswer::Ok); // Writing completed and verified
        const QStringList titles = writeAndVerify();

        QCOMPARE(titles, (QStringList{QStringLiteral("Write data to radio"),
                                      QStringLiteral("Reading Back")}));
        QCOMPARE(f_.prompter.asked.size(), 2);
        const QString said = f_.prompter.asked.last().text;
        QVERIFY2(said.startsWith(u"Writing completed and verified: the radio holds what was "
                                 u"written.\n\n"),
                 qPrintable(said));
        // The radio keeps its scrambler group: the message says a verify does not cover it.
        QCOMPARE(radioMemoryNow().read(0xFF2), radioMemory().read(0xFF2));
        QVERIFY(radioMemoryNow().read(0xFF2) != f_.window->state().image.read(0xFF2));
        for (const char* named : {"QT/DQT deviation", "Scrambler No.", "0xFF2"})
            QVERIFY2(said.contains(QLatin1String(named)), named);
    }

    void aRadioThatStoresARowWronglyShowsWhatItHoldsInTheCompareList() {
        putRadioMemory(radioMemory());
        faults_.misstoredRow = 7;
        MainWindow& w = start();
        QStringList lines;
        QString title;
        whenDialogShows(QStringLiteral("frmCompare"), [&](QDialog& dialog) {
            title = dialog.windowTitle();
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstDifferences"));
            for (int row = 0; row < list->count(); ++row)
                lines << list->item(row)->text();
            emit list->itemDoubleClicked(list->item(0));
        });
        const QStringList titles = writeAndVerify();

        QCOMPARE(titles, (QStringList{QStringLiteral("Write data to radio"),
                                      QStringLiteral("Reading Back")}));
        QCOMPARE(title, QStringLiteral("The radio does not hold what was written"));
        QVERIFY2(!lines.isEmpty(), "no differences listed");
        for (const QString& line : lines)
            QVERIFY2(line.startsWith(u"channel 7: ") || line.startsWith(u"byte 0x07"),
                     qPrintable(line));
        QCOMPARE(f_.prompter.asked.size(), 1); // the confirmation only
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("msgMemChannel"));
        QCOMPARE(grid->currentRow() + 1, 7);
    }

    // The dialog offers the port menu's ports (the serial ports and the virtual radio), the
    // chosen one ticked, and Next writes on the ticked port through its own link.
    void severalRadiosAreWrittenOnThePortsThePortMenuOffers() {
        putRadioMemory(radioMemory());
        f_.serialPorts = [] {
            SerialPortEntry cable;
            cable.device = QStringLiteral("/dev/ttyV1");
            cable.description = QStringLiteral("Cable");
            SerialPortEntry plain;
            plain.device = QStringLiteral("/dev/ttyV0");
            return QList<SerialPortEntry>{plain, cable};
        };
        MainWindow& w = start();
        QStringList opened;
        f_.transports = [this, &opened](const AppState& state) -> std::unique_ptr<RadioTransport> {
            opened << state.portDevice;
            auto radio = std::make_unique<SimulatedRadioTransport>(radioFile());
            radio->setClock(f_.clock);
            return radio;
        };
        commitChannelRx(w.state().image, w.state().bandLimits, 7, "145.5");
        f_.fileDialogs.answerNext(std::nullopt); // "Texts for Each Radio…" cancelled
        QStringList ports;
        QString ticked;
        QString state;
        whenDialogShows(QStringLiteral("frmFleet"), [&](QDialog& fleet) {
            for (int row = 0;
                 auto* use = fleet.findChild<QCheckBox*>(QStringLiteral("chkPort%1").arg(row));
                 ++row) {
                ports << use->text();
                if (use->isChecked())
                    ticked += use->text();
            }
            fleet.findChild<QPushButton*>(QStringLiteral("cmdEachTexts"))->click();
            fleet.findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
            auto* row0 = fleet.findChild<QLabel*>(QStringLiteral("lblPortState0"));
            QVERIFY(f_.clock.runUntil([&] { return row0->text().startsWith(u"Done"); }));
            state = row0->text();
        });
        trigger("mnuProgram_WriteSeveral");

        QCOMPARE(ports, (QStringList{"/dev/ttyV0", "/dev/ttyV1 — Cable", "Virtual radio"}));
        QCOMPARE(ticked, QStringLiteral("/dev/ttyV0")); // COM1: the first port
        QCOMPARE(state, QStringLiteral("Done: written"));
        QCOMPARE(opened, QStringList{"/dev/ttyV0"});
        QVERIFY(radioMemoryNow().readBlock(7) == w.state().image.readBlock(7));
    }

    void aWriteRefusesABadVfoRecord() {
        MainWindow& w = start();
        w.state().image.write(0x00D, 0x09);       // step index 9
        w.state().image.write(0x000, 0xFF);       // and a frequency byte: only the step is reported
        f_.prompter.answerNext(PromptAnswer::Ok); // The following setting is incorrect.
        trigger("mnuProgram_Write");
        QCOMPARE(f_.prompter.asked.size(), 1);
        QCOMPARE(f_.prompter.asked.last().text,
                 QStringLiteral("The following setting is incorrect.\n\n\"VFO Step\""));
        QCOMPARE(f_.prompter.asked.last().icon, PromptIcon::Critical);
        QVERIFY(!QFile::exists(radioFile())); // nothing reached the radio
    }

    void aWriteToAnotherModelIsRefused() {
        MemoryImage uhf = radioMemory();
        uhf.write(0xD06, '2');
        putRadioMemory(uhf);
        start();
        f_.prompter.answerNext(PromptAnswer::Ok);
        f_.prompter.answerNext(PromptAnswer::Ok); // Model type is wrong!
        trigger("mnuProgram_Write");
        QCOMPARE(f_.prompter.asked.last().text, QStringLiteral("Model type is wrong!"));
        QCOMPARE(f_.prompter.asked.last().title, QStringLiteral("Warning"));
        QVERIFY(radioMemoryNow() == uhf);
    }

    void aPortThatCannotBeOpenedIsReported() {
        unopenableDevice_ = f_.dir.filePath(QStringLiteral("no-such-tty"));
        MainWindow& w = start();
        const MemoryImage before = w.state().image;
        f_.prompter.answerNext(PromptAnswer::Ok); // Cannot Open Communication Port.
        trigger("mnuProgram_Read");
        QCOMPARE(f_.prompter.asked.size(), 1);
        QVERIFY(f_.prompter.asked.last().text.startsWith(
            QStringLiteral("Cannot Open Communication Port.\n\n")));
        QVERIFY(f_.prompter.asked.last().text.size() > 40); // with the system's reason
        QVERIFY(w.state().image == before);
    }

    // COM2 on a system with no serial port: the message says which port is missing.
    void aNumberedPortWithoutADeviceIsNamed_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Read") << QStringLiteral("mnuProgram_Read");
        QTest::newRow("Write") << QStringLiteral("mnuProgram_Write");
        QTest::newRow("Compare with the radio") << QStringLiteral("mnuFile_CompareRadio");
    }
    void aNumberedPortWithoutADeviceIsNamed() {
        QFETCH(QString, command);
        f_.transports = PortTransports(
            SerialLinks{[] { return QList<SerialPortEntry>(); },
                        [](const QString& device) -> std::unique_ptr<RadioTransport> {
                            return std::make_unique<SerialTransport>(device);
                        }});
        f_.start();
        trigger("mnuCOM_COM2");
        f_.prompter.answerNext(PromptAnswer::Ok); // Cannot Open Communication Port.
        trigger(qPrintable(command));
        QCOMPARE(f_.prompter.asked.size(), 1);
        QVERIFY2(f_.prompter.asked.last().text.startsWith(QStringLiteral(
                     "Cannot Open Communication Port.\n\nThere is no serial port COM2 ")),
                 qPrintable(f_.prompter.asked.last().text));
    }

    void theVirtualRadioIsAPortChoiceThatLasts() {
        start();
        trigger("mnuCOM_Virtual");
        auto* virtualRadio = f_.window->findChild<QAction*>(QStringLiteral("mnuCOM_Virtual"));
        QVERIFY(virtualRadio->isChecked());
        QVERIFY(!f_.window->findChild<QAction*>(QStringLiteral("mnuCOM_COM1"))->isChecked());
        QVERIFY(f_.window->close());
        f_.window.reset();
        start();
        QCOMPARE(f_.window->state().portDevice, kVirtualRadio);
        trigger("mnuCOM_COM2");
        QCOMPARE(f_.window->state().comPort, 2);
        QVERIFY(f_.window->state().portDevice.isEmpty());
    }

    // Chosen and turned on, the log takes every exchange until it is turned off; turned on
    // again with the same file, it adds to what is there.
    void theLinkLogHoldsEveryExchangeWhileItIsOn() {
        const MemoryImage radio = radioMemory();
        putRadioMemory(radio);
        start();
        const QString log = f_.path(QStringLiteral("link.log"));
        f_.fileDialogs.answerNext(log);
        inLinkLogDialog([](QDialog& dialog) {
            QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("chkLinkLog"))->isChecked());
            click(dialog, "cmdChoose"); // ticks the box
            click(dialog, "cmdOK");
        });
        readTheRadio();

        std::vector<linklog::Exchange> exchanges = linkLogAt(log);
        QCOMPARE(exchanges.size(), std::size_t{1});
        QCOMPARE(exchanges[0].title, std::string("read on Virtual radio"));
        QCOMPARE(exchanges[0].entries.back().text, std::string("completed"));
        // The radio's answer to the request for row 1 holds row 1 of its memory.
        const auto& entries = exchanges[0].entries;
        const auto request = std::find_if(entries.begin(), entries.end(), [](const auto& e) {
            return e.mark == linklog::Mark::Sent &&
                   e.bytes == std::vector<Byte>{'R', 0, 0x10, 0x10};
        });
        QVERIFY(request != entries.end() && std::next(request) != entries.end());
        const Block row = radio.readBlock(1);
        QCOMPARE(std::next(request)->bytes.size(), std::size_t{21});
        QVERIFY(std::equal(row.begin(), row.end(), std::next(request)->bytes.begin() + 4));

        inLinkLogDialog([](QDialog& dialog) {
            click(dialog, "chkLinkLog");
            click(dialog, "cmdOK");
        });
        const QByteArray before = test_files::fileContents(log);
        readTheRadio();
        QCOMPARE(test_files::fileContents(log), before);

        inLinkLogDialog([](QDialog& dialog) {
            click(dialog, "chkLinkLog");
            click(dialog, "cmdOK");
        });
        readTheRadio();
        exchanges = linkLogAt(log);
        QCOMPARE(exchanges.size(), std::size_t{2});
        QVERIFY(test_files::fileContents(log).startsWith(before));
    }

    // Ports written at once each keep their dialogue in a file of their own beside the log, so
    // that their lines do not mix and each can be replayed.
    void severalRadiosKeepALinkLogEachBesideTheLog() {
        putRadioMemory(radioMemory());
        f_.serialPorts = [] {
            SerialPortEntry plain;
            plain.device = QStringLiteral("/dev/ttyV0");
            return QList<SerialPortEntry>{plain};
        };
        start();
        const QString log = f_.path(QStringLiteral("link.log"));
        f_.fileDialogs.answerNext(log);
        inLinkLogDialog([](QDialog& dialog) {
            click(dialog, "cmdChoose"); // ticks the box
            click(dialog, "cmdOK");
        });
        whenDialogShows(QStringLiteral("frmFleet"), [&](QDialog& fleet) {
            fleet.findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
            auto* row0 = fleet.findChild<QLabel*>(QStringLiteral("lblPortState0"));
            QVERIFY(f_.clock.runUntil([&] { return row0->text().startsWith(u"Done"); }));
        });
        trigger("mnuProgram_WriteSeveral");

        QVERIFY(test_files::fileContents(log).isEmpty());
        const std::vector<linklog::Exchange> exchanges =
            linkLogAt(f_.path(QStringLiteral("link-ttyV0.log")));
        QVERIFY(!exchanges.empty()); // the write, and its read-back when verifying
        QVERIFY(exchanges[0].title.starts_with("write on"));
        for (const linklog::Exchange& exchange : exchanges)
            QCOMPARE(exchange.entries.back().text, std::string("completed"));
    }

    // The log is not turned on without a file it can write; the dialog says why and stays.
    void aLinkLogWithoutAFileItCanWriteStaysOff() {
        start();
        const QString unwritable = f_.path(QStringLiteral("no-such-folder/link.log"));
        f_.prompter.answerNext(PromptAnswer::Ok); // choose a file first
        f_.prompter.answerNext(PromptAnswer::Ok); // cannot be written
        f_.fileDialogs.answerNext(unwritable);
        inLinkLogDialog([](QDialog& dialog) {
            click(dialog, "chkLinkLog");
            click(dialog, "cmdOK");
            QVERIFY(dialog.isVisible());
            click(dialog, "cmdChoose");
            click(dialog, "cmdOK");
            QVERIFY(dialog.isVisible());
            click(dialog, "cmdCancel");
        });
        QCOMPARE(f_.prompter.asked.at(0).text,
                 QStringLiteral("Choose the file the link log goes to."));
        QVERIFY(f_.prompter.asked.at(1).text.startsWith(
            QStringLiteral("The link log cannot be written.")));
        putRadioMemory(radioMemory());
        readTheRadio();
        QVERIFY(!QFileInfo::exists(unwritable));
        inLinkLogDialog([](QDialog& dialog) {
            QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("chkLinkLog"))->isChecked());
            click(dialog, "cmdCancel");
        });
    }
};

ORVEL_QTEST_MAIN(RadioCommandsTest)
#include "radio_commands_test.moc"
