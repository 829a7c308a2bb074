// SPDX-License-Identifier: GPL-3.0-or-later
// The deviation tuning window: layouts per band, editing and mirroring, Apply and revert, and
// READ and WRITE against the simulated radio in the same process.

#include "app_state.h"
#include "backups.h"
#include "datafile/container.h"
#include "file_io.h"
#include "image/band.h"
#include "input_events.h"
#include "patterned_memory.h"
#include "qt_test_main.h"
#include "radio_engine.h"
#include "radiolink/deviation_window.h"
#include "radiolink/tuning_exchange.h"
#include "scripted_prompter.h"
#include "simulated_radio_transport.h"
#include "text/string_table.h"
#include "virtual_clock.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTest>
#include <memory>

using namespace orvel;
using orvel::radiosim::FaultPlan;
using orvel::radiosim::RadioEngine;
using orvel::radiosim::SimulatedRadioTransport;
using orvel::testing::Insertion;
using orvel::testing::insertionName;
using orvel::testing::insertText;
using orvel::testing::ScriptedPrompter;
using orvel::testing_support::VirtualClock;

namespace {

// Of the simulated radio's model.
MemoryImage patterned(int seed) {
    // Seed 1 is used for the radio's memory and seed 2 for the window's image, so later row
    // comparisons can show which side a row came from.
    return testing_support::patternedMemory(seed, RadioEngine::defaultMemory());
}

} // namespace

class DeviationWindowTest : public QObject {
    Q_OBJECT

    VirtualClock clock_;
    ScriptedPrompter prompter_;
    AppState state_;
    MemoryImage radioMemory_ = patterned(1);
    FaultPlan faults_;
    // Stays null until a link is made; tests check it with QVERIFY before reading the engine's
    // memory or requests.
    RadioEngine* engine_ = nullptr; // of the latest link the window asked for

    // Each link the window asks for gets a new engine over radioMemory_ with the current faults_
    // and the shared virtual clock, so settings made before read() or write() take effect.
    std::unique_ptr<DeviationWindow> open() {
        auto window = std::make_unique<DeviationWindow>(
            state_, prompter_,
            [this] {
                auto engine = std::make_unique<RadioEngine>(radioMemory_);
                engine->setFaults(faults_);
                engine->setPacing(false);
                engine_ = engine.get();
                auto radio = std::make_unique<SimulatedRadioTransport>(std::move(engine));
                radio->setClock(clock_);
                return std::unique_ptr<RadioTransport>(std::move(radio));
            },
            clock_);
        window->show();
        return window;
    }
    // The nine grids are named QTDEVGrid0 to QTDEVGrid8.
    static QTableWidget* grid(DeviationWindow& w, int g) {
        return w.findChild<QTableWidget*>(QStringLiteral("QTDEVGrid%1").arg(g));
    }
    // Row 1 holds the values and row 0 the tone headers. The first digit typed into the table
    // opens the editor TxtQTDev, the rest goes into that editor, and Return commits it.
    static void typeIntoCell(DeviationWindow& w, int g, int column, const QString& digits) {
        QTableWidget* table = grid(w, g);
        table->setFocus();
        table->setCurrentCell(1, column);
        QTest::keyClicks(table, digits.left(1));
        auto* editor = w.findChild<QLineEdit*>(QStringLiteral("TxtQTDev"));
        QTest::keyClicks(editor, digits.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void waitForExchange(DeviationWindow& w) {
        // runUntil returns false when the exchange never ends on the virtual clock, and then the
        // test fails here.
        QVERIFY(clock_.runUntil([&w] { return !w.exchangeRunning(); }));
        clock_.runFor(0); // the end of the exchange, announced from a timer of its own
    }

  private slots:
    void init() {
        // Every field is reset so no test sees the answers, image, faults or engine of the one
        // before.
        prompter_ = ScriptedPrompter();
        state_ = AppState();
        state_.image = patterned(2);
        state_.bandLimits = {136, 174};
        // The image's band edges are written to match bandLimits 136-174.
        writeBandEdges(state_.image, state_.bandLimits);
        radioMemory_ = patterned(1);
        faults_ = FaultPlan();
        engine_ = nullptr;
        setLanguage(Language::English);
    }
    // Every answer a test queued must have been taken by a prompt.
    void cleanup() { QVERIFY(prompter_.allAnswersUsed()); }

    // label0 is grid 0's row label, used0 the number of tone columns in use and lastTone0 the
    // header of the last one: for 134-176 that is 136-139, 12 columns, ending at 241.8.
    void layoutFollowsTheBand_data() {
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::addColumn<QString>("label0");
        QTest::addColumn<int>("used0");
        QTest::addColumn<QString>("lastTone0");
        QTest::addColumn<bool>("grid8Shown");
        QTest::newRow("134-176") << 134 << 176 << "136-139" << 12 << "241.8" << true;
        QTest::newRow("430-520") << 430 << 520 << "430-439" << 14 << "250.3" << true;
        QTest::newRow("350-390") << 350 << 390 << "350-354" << 14 << "250.3" << false;
        QTest::newRow("400-480 as 400-470") << 400 << 480 << "400-409" << 14 << "250.3" << true;
    }
    void layoutFollowsTheBand() {
        QFETCH(int, lower);
        QFETCH(int, upper);
        QFETCH(QString, label0);
        QFETCH(int, used0);
        QFETCH(QString, lastTone0);
        QFETCH(bool, grid8Shown);
        state_.bandLimits = {lower, upper};
        auto w = open();
        QTableWidget* g0 = grid(*w, 0);
        QCOMPARE(g0->item(1, 0)->text(), label0);
        QCOMPARE(g0->item(0, 1)->text(), QStringLiteral("67.0"));
        QCOMPARE(g0->item(0, used0)->text(), lastTone0);
        // Column c shows the byte at 0x820 + c - 1, so column 1 shows 0x820 and column 12 shows
        // 0x82B.
        QCOMPARE(g0->item(1, used0)->text(), QString::number(state_.image.read(0x820 + used0 - 1)));
        // When fewer than 16 columns are used, the column after the last used one is blank in both
        // rows.
        if (used0 < 16) {
            QCOMPARE(g0->item(0, used0 + 1)->text(), QString());
            QCOMPARE(g0->item(1, used0 + 1)->text(), QString());
        }
        QCOMPARE(grid(*w, 8)->isVisible(), grid8Shown);
    }

    void zeroCellsAreRedAndUnusedOnesGrey() {
        // A zero in column 1 (0x820) is shown red; column 13 lies beyond the 12 columns 134-176
        // uses and takes the disabled text colour.
        state_.image.write(0x820, 0);
        state_.bandLimits = {134, 176};
        auto w = open();
        QTableWidget* g0 = grid(*w, 0);
        QCOMPARE(g0->item(1, 1)->background().color(), QColor(255, 0, 0));
        QVERIFY(g0->item(1, 2)->background().color() != QColor(255, 0, 0));
        QCOMPARE(g0->item(1, 13)->background().color(),
                 w->palette().color(QPalette::Disabled, QPalette::Text));
    }

    void editingGridZeroMirrorsAndApplyStores() {
        state_.bandLimits = {400, 480}; // type 0: grids 1 and 2 follow grid 0
        auto w = open();
        typeIntoCell(*w, 0, 3, QStringLiteral("77"));
        QCOMPARE(grid(*w, 0)->item(1, 3)->text(), QStringLiteral("77"));
        QCOMPARE(grid(*w, 1)->item(1, 3)->text(), QStringLiteral("77"));
        QCOMPARE(grid(*w, 2)->item(1, 3)->text(), QStringLiteral("77"));
        QVERIFY(w->isModified());
        typeIntoCell(*w, 3, 1, QStringLiteral("300")); // limited to 255
        QCOMPARE(grid(*w, 3)->item(1, 1)->text(), QStringLiteral("255"));

        prompter_.answerNext(PromptAnswer::Yes);
        w->findChild<QPushButton*>(QStringLiteral("Command1_3"))->click();
        // Apply asks with Yes, No and Cancel; Yes stores the grids.
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Apply changes?"));
        QCOMPARE(prompter_.asked.last().buttons, PromptButtons::YesNoCancel);
        // Grid 0 column 3 is 0x820 + 2 = 0x822; grids 1 and 2 mirror it 16 bytes apart at 0x832
        // and 0x842; grid 3 column 1 is 0x850, holding the clamped 255.
        QCOMPARE(int(state_.image.read(0x822)), 77);
        QCOMPARE(int(state_.image.read(0x832)), 77);
        QCOMPARE(int(state_.image.read(0x842)), 77);
        QCOMPARE(int(state_.image.read(0x850)), 255);
        // After Apply every byte from 0x811 to 0x81F reads 0xFF.
        for (Address a = 0x811; a < 0x820; ++a)
            QCOMPARE(int(state_.image.read(a)), 0xFF);
        QCOMPARE(int(state_.image.read(0x820 + 14)), 0xFF); // beyond the 14 used columns
    }

    void aClickedCellOpensOverItAndEscapeLeavesItAsItWas() {
        state_.bandLimits = {134, 176};
        auto w = open();
        QTableWidget* g0 = grid(*w, 0);
        const QString before = g0->item(1, 2)->text();
        const QRect cell = g0->visualItemRect(g0->item(1, 2));
        QTest::mouseClick(g0->viewport(), Qt::LeftButton, {}, cell.center());
        auto* editor = w->findChild<QLineEdit*>(QStringLiteral("TxtQTDev"));
        QVERIFY(editor->isVisible());
        // The editor covers the clicked cell exactly, its position mapped from the grid's viewport
        // to the editor's parent.
        QCOMPARE(editor->geometry(),
                 QRect(g0->viewport()->mapTo(editor->parentWidget(), cell.topLeft()), cell.size()));
        QCOMPARE(editor->selectedText(), before); // typing replaces it
        QTest::keyClick(editor, Qt::Key_9);
        QCOMPARE(editor->text(), QStringLiteral("9"));
        // Escape hides the editor and drops the typed 9: the cell and the modified flag are as
        // before.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!editor->isVisible());
        QCOMPARE(g0->item(1, 2)->text(), before);
        QVERIFY(!w->isModified());
    }

    void mirroredGridsAndUnusedColumnsTakeNoInput() {
        // In the 400-470 layout grid 1 mirrors grid 0, so typing into it leaves the cell and the
        // modified flag unchanged.
        state_.bandLimits = {400, 470};
        auto w = open();
        const QString before = grid(*w, 1)->item(1, 2)->text();
        typeIntoCell(*w, 1, 2, QStringLiteral("5"));
        QCOMPARE(grid(*w, 1)->item(1, 2)->text(), before);
        QVERIFY(!w->isModified());
    }

    void answerNoRevertsTheWindowFromTheImage() {
        state_.bandLimits = {134, 176};
        const MemoryImage before = state_.image;
        auto w = open();
        typeIntoCell(*w, 0, 1, QStringLiteral("9"));
        prompter_.answerNext(PromptAnswer::No);
        // Answering No reloads the grid from the image and stores nothing.
        w->apply();
        QCOMPARE(grid(*w, 0)->item(1, 1)->text(), QString::number(before.read(0x820)));
        QVERIFY(state_.image == before);
        QVERIFY(w->isModified()); // stays set: the question comes back
        // The second apply asks again; its Cancel answer is queued so cleanup finds every answer
        // used.
        prompter_.answerNext(PromptAnswer::Cancel);
        w->apply();
    }

    void textFromEverySourcePassesTheSameFilter_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Insertion>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Each box is tried with each of the four insertion ways and four texts, into a box
        // already holding "1".
        for (const char* box : {"cell", "DQT"})
            for (const Insertion way : {Insertion::ShiftInsert, Insertion::CtrlV,
                                        Insertion::ContextMenu, Insertion::Drop}) {
                const char* source = insertionName(way);
                // Three digits are accepted, so "12" after "1" gives "112"; "123" would make four
                // and is refused whole, as are the letter and the full-width digit.
                QTest::addRow("%s, %s, digits", box, source) << box << way << "12"
                                                             << "112";
                QTest::addRow("%s, %s, letter", box, source) << box << way << "1x"
                                                             << "1";
                QTest::addRow("%s, %s, too long", box, source) << box << way << "123"
                                                               << "1";
                QTest::addRow("%s, %s, wide digit", box, source)
                    << box << way << QStringLiteral("\uFF11") << "1";
            }
    }
    void textFromEverySourcePassesTheSameFilter() {
        QFETCH(QString, box);
        QFETCH(Insertion, way);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        auto w = open();
        QTableWidget* g0 = grid(*w, 0);
        QLineEdit* target = nullptr;
        if (box == u"cell") {
            g0->setFocus();
            g0->setCurrentCell(1, 1);
            QTest::keyClick(g0, Qt::Key_1); // opens the editor holding "1"
            target = w->findChild<QLineEdit*>(QStringLiteral("TxtQTDev"));
        } else {
            // The DCS box is edited directly; selecting all first makes the typed 1 replace its
            // contents.
            target = w->findChild<QLineEdit*>(QStringLiteral("TxtDCSDev"));
            target->setFocus();
            target->selectAll();
            QTest::keyClick(target, Qt::Key_1);
        }
        QCOMPARE(target->text(), QStringLiteral("1"));
        QTest::keyClick(target, Qt::Key_X); // a refused key changes nothing
        QCOMPARE(target->text(), QStringLiteral("1"));

        insertText(target, way, text);
        QCOMPARE(target->text(), expected);
        QTest::keyClick(target, Qt::Key_Return);
        // After Return the cell shows the editor's text, while the DCS box keeps its own.
        QCOMPARE(box == u"cell" ? g0->item(1, 1)->text() : target->text(), expected);
    }

    void theWindowShowsEveryToneColumn() {
        state_.bandLimits = {430, 520}; // grids 2 and 3 use all 16 columns
        auto w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        for (int g = 0; g < 9; ++g) {
            QTableWidget* table = grid(*w, g);
            // A viewport at least as wide as its header shows every column without scrolling; the
            // message gives both widths in pixels.
            QVERIFY2(table->viewport()->width() >= table->horizontalHeader()->length(),
                     qPrintable(QStringLiteral("grid %1: %2 of %3 px")
                                    .arg(g)
                                    .arg(table->viewport()->width())
                                    .arg(table->horizontalHeader()->length())));
        }
    }

    void theStatusLineGivesItsHeightBackAfterAnExchange() {
        auto w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Height before the exchange; the status line Label2 shown during the write must give it
        // back afterwards.
        const int height = w->height();
        prompter_.answerNext(PromptAnswer::Ok); // Writing completed!
        w->write();
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("Label2"))->isVisible());
        waitForExchange(*w);
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Writing completed!"));
        QTRY_COMPARE(w->height(), height);
    }

    void readLeavesNoHighlightOnAColumnItsBandDoesNotUse() {
        state_.bandLimits = {430, 520};
        writeBandEdges(state_.image, state_.bandLimits);
        auto w = open(); // the radio has the 134-176 MHz band: grid 2 uses 11 columns
        // Column 16 of grid 2 is selected first; after the read sets band type 1, no selected cell
        // may lie past column 11.
        grid(*w, 2)->setCurrentCell(1, 16);
        QVERIFY(grid(*w, 2)->item(1, 16)->isSelected());
        prompter_.answerNext(PromptAnswer::Ok); // Reading completed!
        w->read();
        waitForExchange(*w);
        QCOMPARE(w->bandType(), 1);
        for (const QTableWidgetItem* item : grid(*w, 2)->selectedItems())
            QVERIFY2(item->column() <= 11, qPrintable(QString::number(item->column())));
    }

    void writeSendsExactlyTheTenTuningRows() {
        auto w = open();
        prompter_.answerNext(PromptAnswer::Ok);
        w->write();
        // Either the status line is up or the exchange has already ended.
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("Label2"))->isVisible() ||
                !w->exchangeRunning());
        waitForExchange(*w);
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Writing completed!"));
        QVERIFY(engine_);
        // Only rows 129 to 138, the ten tuning rows, must now hold the window's image; every other
        // row of the radio keeps radioMemory_.
        for (int row = 0; row < kBlockCount; ++row) {
            const bool tuning = row >= 129 && row <= 138;
            QVERIFY2(engine_->memory().readBlock(row) ==
                         (tuning ? state_.image : radioMemory_).readBlock(row),
                     qPrintable(QStringLiteral("row %1").arg(row)));
        }
        // After the write, Command1_0 is enabled again and the status line is hidden.
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("Command1_0"))->isEnabled());
        QVERIFY(!w->findChild<QLabel*>(QStringLiteral("Label2"))->isVisible());
    }

    void writeAfterAnEditAsksAndSendsTheAppliedValue() {
        state_.bandLimits = {134, 176};
        auto w = open();
        // Column 2 of grid 0 is address 0x821, where the radio must receive 42 once Yes applies
        // the edit.
        typeIntoCell(*w, 0, 2, QStringLiteral("42"));
        prompter_.answerNext(PromptAnswer::Yes); // Apply changes?
        prompter_.answerNext(PromptAnswer::Ok);  // Writing completed!
        w->write();
        waitForExchange(*w);
        QCOMPARE(prompter_.asked.first().text, QStringLiteral("Apply changes?"));
        QVERIFY(engine_);
        QCOMPARE(int(engine_->memory().read(0x821)), 42);
        // 0x811 reaches the radio as 0xFF, the value Apply stores there.
        QCOMPARE(int(engine_->memory().read(0x811)), 0xFF);
    }

    void aLinkThatCannotOpenStartsNoExchange() {
        // A radio whose memory file is not a data file cannot be opened.
        QTemporaryFile invalid;
        QVERIFY(invalid.open());
        invalid.write("not a data file");
        invalid.close();
        const QString invalidPath = invalid.fileName();
        // Each link is built from a file that is not a data file, so opening it fails.
        auto w = std::make_unique<DeviationWindow>(
            state_, prompter_,
            [invalidPath]() -> std::unique_ptr<RadioTransport> {
                return std::make_unique<SimulatedRadioTransport>(invalidPath);
            },
            clock_);
        const MemoryImage before = state_.image;
        prompter_.answerNext(PromptAnswer::Ok);
        w->read();
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Cannot Open Communication Port."));
        QVERIFY(!w->exchangeRunning());
        // isVisibleTo is used since this window is never shown.
        QVERIFY(!w->findChild<QLabel*>(QStringLiteral("Label2"))->isVisibleTo(w.get()));
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("Command1_0"))->isEnabled());
        QVERIFY(state_.image == before);
    }

    void readTakesTheRadiosRowsAndShowsTheRadiosBand() {
        // The radio holds the 350-390 band while the image keeps 136-174.
        writeBandEdges(radioMemory_, {350, 390});
        const MemoryImage before = state_.image;
        auto w = open();
        prompter_.answerNext(PromptAnswer::Ok);
        w->read();
        waitForExchange(*w);
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Reading completed!"));
        // The window shows the radio's band (type 4, row label 350-354, grid 8 hidden) but
        // bandLimits keeps 136-174.
        QCOMPARE(w->bandType(), 4);
        QCOMPARE(grid(*w, 0)->item(1, 0)->text(), QStringLiteral("350-354"));
        QVERIFY(!grid(*w, 8)->isVisible());
        QCOMPARE(state_.bandLimits, (BandLimits{136, 174}));
        // Rows 129 to 138 come from the radio and the rest keep the image's data; row 208 is left
        // out of the check.
        for (int row = 0; row < kBlockCount; ++row) {
            const bool taken = (row >= 129 && row <= 138);
            if (row == 208)
                continue;
            QVERIFY2(state_.image.readBlock(row) == (taken ? radioMemory_ : before).readBlock(row),
                     qPrintable(QStringLiteral("row %1").arg(row)));
        }
        // The band edges derived from the image are still 136-174.
        QCOMPARE(deriveBandLimits(state_.image), std::optional<BandLimits>(BandLimits{136, 174}));
        QCOMPARE(grid(*w, 0)->item(1, 1)->text(), QString::number(radioMemory_.read(0x820)));
    }

    void readCancelledAtTheQuestionLeavesTheImage() {
        // The radio falls silent from message 10 on; Cancel at the retry question ends the read
        // after at least 10 requests with the image unchanged.
        faults_.silentFrom = 10; // well into the tuning rows
        const MemoryImage before = state_.image;
        auto w = open();
        prompter_.answerNext(PromptAnswer::Cancel);
        w->read();
        waitForExchange(*w);
        QCOMPARE(prompter_.asked.last().text, QStringLiteral("Check Connection. Retry or Cancel?"));
        QVERIFY(engine_ && engine_->requests().size() >= 10);
        QVERIFY(state_.image == before);
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("Command1_0"))->isEnabled());
    }

    void wrongReplyStopsWithoutAQuestion() {
        // The fifth reply is wrong: the read stops after 5 requests with no prompt, and the image
        // and buttons are restored.
        faults_.corrupt = 5; // a block acknowledgement
        const MemoryImage before = state_.image;
        auto w = open();
        w->read();
        waitForExchange(*w);
        QVERIFY(engine_ && engine_->requests().size() == 5); // stopped at the wrong reply
        QVERIFY(prompter_.asked.isEmpty());
        QVERIFY(state_.image == before);
        QVERIFY(!w->findChild<QLabel*>(QStringLiteral("Label2"))->isVisible());
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("Command1_1"))->isEnabled());
    }

    // A READ "completes" on a radio that is no Orvel too: what came back is refused, kept as a
    // backup, and the image and the window stay as they were.
    void readOfWhatIsNoOrvelMemoryChangesNothing_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("erased radio") << QStringLiteral("erased");
        QTest::newRow("another model") << QStringLiteral("other");
        QTest::newRow("band edges not digits") << QStringLiteral("edges");
    }
    void readOfWhatIsNoOrvelMemoryChangesNothing() {
        QFETCH(QString, what);
        // One variant per data row: every byte 0xFF, a changed byte at 0xD00, or a changed byte at
        // 0xD08.
        if (what == u"erased") {
            ImageBytes erased;
            erased.fill(0xFF);
            radioMemory_.importBytes(erased);
        } else if (what == u"other") {
            radioMemory_.write(0xD00, 'X');
        } else {
            radioMemory_.write(0xD08, 0x1A);
        }
        QDir(backupFolder()).removeRecursively(); // Qt's test folders, not the user's
        const MemoryImage before = state_.image;
        auto w = open();
        const BandLimits windowBand = w->band();
        const QString shown = grid(*w, 0)->item(1, 1)->text();
        prompter_.answerNext(PromptAnswer::Ok);
        w->read();
        waitForExchange(*w);

        QVERIFY(prompter_.asked.last().text.startsWith(
            QStringLiteral("The data the radio sent do not look like an Orvel's")));
        QVERIFY(state_.image == before);
        QCOMPARE(w->band(), windowBand);
        QCOMPARE(grid(*w, 0)->item(1, 1)->text(), shown);
        // Exactly one backup named read-*.dat, a data file whose rows 129 to 138 equal the
        // radio's.
        const QStringList saved =
            QDir(backupFolder()).entryList({QStringLiteral("read-*.dat")}, QDir::Files);
        QCOMPARE(saved.size(), 1);
        const auto bytes = readWholeFile(QDir(backupFolder()).filePath(saved[0]));
        QDir(backupFolder()).removeRecursively();
        QVERIFY(std::holds_alternative<FileBytes>(bytes));
        const auto backup = readDataFile(std::get<FileBytes>(bytes));
        QVERIFY(std::holds_alternative<DataFile>(backup));
        for (int row = 129; row <= 138; ++row)
            QVERIFY(std::get<DataFile>(backup).image.readBlock(row) == radioMemory_.readBlock(row));
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("Command1_0"))->isEnabled());
    }

    // A WRITE cut off part-way says what the radio holds now.
    void aWriteCutOffSaysWhatTheRadioHolds_data() {
        QTest::addColumn<int>("corrupt");
        QTest::addColumn<QString>("says");
        // Messages: 1 "PROGRAM", 2 the identity request, 3 its acknowledgement, 4-13 the rows.
        QTest::newRow("handshake") << 1
                                   << QStringLiteral("The write stopped before any deviation "
                                                     "value was sent: the radio keeps its own "
                                                     "values.");
        // Messages 4, 5 and 6 are rows 1 to 3, so a wrong reply at message 7 leaves the radio
        // holding 3 of the 10 rows.
        QTest::newRow("fourth row") << 7
                                    << QStringLiteral("The write stopped after the radio had "
                                                      "taken 3 of the 10 rows of deviation "
                                                      "values: it may now hold part of the new "
                                                      "values and part of the old. Write them "
                                                      "again.");
    }
    void aWriteCutOffSaysWhatTheRadioHolds() {
        QFETCH(int, corrupt);
        QFETCH(QString, says);
        faults_.corrupt = corrupt;
        auto w = open();
        prompter_.answerNext(PromptAnswer::Ok);
        w->write();
        waitForExchange(*w);
        // Only the cut-off message is asked; no "Writing completed!" follows it.
        QCOMPARE(prompter_.asked.size(), 1);
        QCOMPARE(prompter_.asked.last().text, says);
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("Command1_1"))->isEnabled());
    }
};

ORVEL_QTEST_MAIN(DeviationWindowTest)
#include "deviation_window_test.moc"
