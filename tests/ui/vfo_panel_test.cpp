// SPDX-License-Identifier: GPL-3.0-or-later
// The VFO panel as a user meets it: typing into the frequency boxes, leaving them, choosing
// from the lists, and the panel being refreshed from an image.

#include "app_state.h"
#include "image/default_image.h"
#include "image/frequency.h"
#include "input_events.h"
#include "mainwindow/vfo_panel.h"
#include "qt_test_main.h"
#include "scripted_prompter.h"
#include "text/string_table.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

using namespace orvel;
using namespace orvel::testing;

namespace {

// Drives a VfoPanel through real key, mouse and popup events, then checks what its two frequency
// boxes and four lists show and the bytes it leaves in the image. init gives every test a fresh
// AppState on 400-470 MHz with the default image, a panel refreshed from that image, and a
// WatchingPrompter that records each message together with both box texts at that moment. A test
// that expects a message queues an Ok answer before the action that raises it, and cleanup fails a
// test whose queued answer went unused. Frequencies in the image are four-byte little-endian BCD
// counts of 10 Hz.
constexpr BandLimits k400to470{400, 470};
constexpr Address kVfoRx = 0x000;
constexpr Address kVfoOffset = 0x004;
// Decode and encode take two bytes each: a tone family byte, then an index into that family, as
// toneListsWriteToneCodes checks.
constexpr Address kVfoDecode = 0x008;
constexpr Address kVfoEncode = 0x00A;
// Flags byte: the duplex choice occupies its top two bits and the other six are kept.
constexpr Address kVfoFlags = 0x00C;
// Modes byte: the step index occupies its low nibble; the upper bits (0xA0 in the tests) survive
// step changes.
constexpr Address kVfoModes = 0x00D;

} // namespace

class VfoPanelTest : public QObject {
    Q_OBJECT

    AppState state_;
    // Held by pointer so each test gets a fresh one; the panel is given *prompter_, so cleanup
    // destroys the panel before this.
    std::unique_ptr<WatchingPrompter> prompter_;
    // Built from state_, which is declared above it and so is constructed first; reordering these
    // members would hand EditHistory an unconstructed AppState.
    EditHistory history_{state_};
    std::unique_ptr<VfoPanel> panel_;

    // Index 0 is the receive frequency box and index 1 the offset box.
    QLineEdit* box(int index) const {
        return panel_->findChild<QLineEdit*>(QStringLiteral("txtVfoFreq%1").arg(index));
    }
    QComboBox* list(const char* name) const {
        return panel_->findChild<QComboBox*>(QLatin1String(name));
    }
    // The same pair the prompter's watch hook records at each message, receive box first.
    QStringList boxTexts() const { return {box(0)->text(), box(1)->text()}; }
    Byte byteAt(Address address) const { return state_.image.read(address); }

    // Requires exactly one message, the English out-of-range warning with an Ok button. On failure
    // QCOMPARE returns only from this helper, so callers check currentTestFailed before they read
    // shownAtMessage.
    void verifyOneOutOfRangeMessage() {
        QCOMPARE(prompter_->asked.size(), 1);
        const Prompt& prompt = prompter_->asked.front();
        QCOMPARE(prompt.text, QStringLiteral("Frequency is out of range."));
        QCOMPARE(prompt.title, QStringLiteral("Orvel"));
        QCOMPARE(prompt.icon, PromptIcon::Exclamation);
        QCOMPARE(prompt.buttons, PromptButtons::Ok);
    }

    // Opens the list with a click and picks an entry from its popup, as a user does.
    void choose(QComboBox* combo, int index) {
        // The click opens the popup, and QTRY_VERIFY keeps processing events until the view is
        // shown.
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY(view->isVisible());
        // Moving the view's current index changes nothing by itself; Return in the view commits
        // it, so the choice goes through the popup as a user's does.
        view->setCurrentIndex(combo->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        // After the popup closes, the combo must show the entry and have the focus back, which the
        // focus checks of later steps rely on.
        QCOMPARE(combo->currentIndex(), index);
        QVERIFY(combo->hasFocus());
    }

  private slots:
    void init() {
        // Reset because one test switches to Chinese, and the strings compared here are English.
        setLanguage(Language::English);
        state_ = AppState{};
        state_.bandLimits = k400to470;
        state_.maxOffset = maxOffset(k400to470); // 69.99500 MHz
        // Gives a receive frequency of 400 MHz and an offset of 5 MHz, checked below.
        buildDefaultImage(state_.image, k400to470);
        prompter_ = std::make_unique<WatchingPrompter>();
        panel_ = std::make_unique<VfoPanel>(state_, *prompter_, history_);
        // Set before the first refreshFromImage so that a message raised by that refresh also
        // records the box texts.
        prompter_->watch = [this] { return boxTexts(); };
        panel_->refreshFromImage();
        panel_->show();
        panel_->activateWindow();
        // Key events reach the focus widget only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(panel_.get()));
        // In the main window the focus starts outside the panel; here on its last control.
        panel_->findChild<QPushButton*>("Command1")->setFocus(Qt::OtherFocusReason);
        // Baseline that every test relies on: receive 400.00000 MHz, offset 5.00000 MHz, no
        // message so far.
        QCOMPARE(boxTexts(), (QStringList{"400.00000", "5.00000"}));
        QVERIFY(prompter_->asked.isEmpty());
    }
    void cleanup() {
        // The panel goes before the prompter it was given.
        panel_.reset();
        // Fails the test if a queued answer was never asked for, that is, if an expected message
        // did not come.
        QVERIFY(prompter_->allAnswersUsed());
        prompter_.reset();
        // Leaves English in place for the next test even when this one switched language.
        setLanguage(Language::English);
    }

    // step is an index into cboVfoStep, with 0 meaning the image's own step is kept; shown and
    // stored are the box text and the image value in 10 Hz units after leaving the box; outOfRange
    // means one warning is expected.
    void typedOffsetIsCheckedWhenTheBoxIsLeft_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leaveBy"); // "Enter", "Tab" or a click on "&More"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qlonglong>("stored");
        QTest::addColumn<bool>("outOfRange");

        // 5.003 MHz with 6.25K: 5.00000 is 3 kHz away and 5.00625 is 3.25 kHz away, so the value
        // goes down.
        QTest::newRow("6.25K rounds down") << 1 << "5.003"
                                           << "Enter"
                                           << "5.00000" << 500000LL << false;
        // With 25K the same 5.003 lands on 5.00500, 2 kHz up, rather than on 5.00000, which is 3
        // kHz down.
        QTest::newRow("25K rounds up") << 4 << "5.003"
                                       << "Enter"
                                       << "5.00500" << 500500LL << false;
        // Equal to state_.maxOffset, so it is accepted as typed.
        QTest::newRow("largest offset") << 0 << "69.995"
                                        << "Enter"
                                        << "69.99500" << 6999500LL << false;
        // Above maxOffset: the box and the image get the maximum, and one warning is shown whether
        // the box is left by Enter, Tab or a click.
        QTest::newRow("too large, Enter") << 0 << "80"
                                          << "Enter"
                                          << "69.99500" << 6999500LL << true;
        QTest::newRow("too large, Tab") << 0 << "80"
                                        << "Tab"
                                        << "69.99500" << 6999500LL << true;
        QTest::newRow("too large, click") << 0 << "80"
                                          << "click"
                                          << "69.99500" << 6999500LL << true;
        // Only 10 Hz over the maximum, typed in the eight characters the box allows, and it is
        // still clamped with a warning.
        QTest::newRow("just too large") << 0 << "69.99501"
                                        << "Tab"
                                        << "69.99500" << 6999500LL << true;
        // An emptied box and a lone point both read as zero, with no warning.
        QTest::newRow("empty") << 3 << ""
                               << "Enter"
                               << "0.00000" << 0LL << false;
        QTest::newRow("point only") << 0 << "."
                                    << "Tab"
                                    << "0.00000" << 0LL << false;
    }
    void typedOffsetIsCheckedWhenTheBoxIsLeft() {
        QFETCH(int, step);
        QFETCH(QString, typed);
        QFETCH(QString, leaveBy);
        QFETCH(QString, shown);
        QFETCH(qlonglong, stored);
        QFETCH(bool, outOfRange);
        // Choosing through the popup sets the step and re-checks the boxes before anything is
        // typed.
        if (step != 0)
            choose(list("cboVfoStep"), step);

        QLineEdit* offset = box(1);
        QTest::mouseClick(offset, Qt::LeftButton); // selects the whole text
        QVERIFY(offset->hasFocus());
        // Confirms that the click selected everything, so the typing below replaces the whole
        // value instead of inserting into it.
        QCOMPARE(offset->selectedText(), QStringLiteral("5.00000"));
        // Backspace deletes the selection, which gives the empty row an empty box.
        if (typed.isEmpty())
            QTest::keyClick(offset, Qt::Key_Backspace);
        else
            QTest::keyClicks(offset, typed);
        // Nothing is checked while typing: the raw text stays and no message comes until the box
        // is left.
        QCOMPARE(offset->text(), typed);
        QVERIFY(prompter_->asked.isEmpty());

        // Queued before leaving, because the warning is asked for during the Enter, Tab or click.
        if (outOfRange)
            prompter_->answerNext(PromptAnswer::Ok);
        if (leaveBy == "Enter")
            QTest::keyClick(offset, Qt::Key_Return);
        else if (leaveBy == "Tab")
            QTest::keyClick(offset, Qt::Key_Tab);
        else
            QTest::mouseClick(panel_->findChild<QPushButton*>("Command1"), Qt::LeftButton);

        // Shown text and stored value must agree, and an offset edit must leave the receive box
        // and its bytes untouched.
        QCOMPARE(offset->text(), shown);
        QCOMPARE(decodeFrequency(state_.image, kVfoOffset), stored);
        QCOMPARE(box(0)->text(), QStringLiteral("400.00000"));
        QCOMPARE(decodeFrequency(state_.image, kVfoRx), frequencyFromMHz(400));
        if (outOfRange) {
            verifyOneOutOfRangeMessage();
            // The helper's failure returned only from itself; stop here so that shownAtMessage is
            // not read when it may be empty.
            if (QTest::currentTestFailed())
                return;
            // The box was already corrected while the message was up.
            QCOMPARE(prompter_->shownAtMessage.front().at(1), shown);
        } else {
            QVERIFY(prompter_->asked.isEmpty());
        }
        // Enter leaves the box the way Tab does, to the duplex list next in tab order; focus after
        // the click is not checked here.
        if (leaveBy != "click")
            QCOMPARE(QApplication::focusWidget(), list("cboVfoDuplex"));
    }

    void offsetBytesAreBcd() {
        QLineEdit* offset = box(1);
        offset->setFocus(Qt::TabFocusReason);
        // Seven characters; on the 5K step, 12.3456 MHz becomes 12.34500, 0.6 kHz down, rather
        // than 12.35000.
        QTest::keyClicks(offset, "12.3456");
        QTest::keyClick(offset, Qt::Key_Enter);
        QCOMPARE(offset->text(), QStringLiteral("12.34500"));
        // 1234500 counts of 10 Hz as BCD, lowest digit pair first: 00, 45, 23, 01.
        const std::array<Byte, 4> expected{0x00, 0x45, 0x23, 0x01};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(byteAt(kVfoOffset + i), expected[i]);
    }

    void typingTakesDigitsAndPointsUpToTheBoxLength() {
        QLineEdit* offset = box(1);
        list("cboVfoStep")->setFocus(Qt::OtherFocusReason);
        // The offset box follows the step list in tab order, and reaching it by Tab selects its
        // text, so the typing replaces 5.00000.
        QTest::keyClick(list("cboVfoStep"), Qt::Key_Tab); // into the offset box
        QVERIFY(offset->hasFocus());

        // The letter, comma, minus and space are dropped; the digits and point that are kept make
        // 12345.67, and 8 and 9 no longer fit.
        QTest::keyClicks(offset, "12a3,4-5 .6789");
        QCOMPARE(offset->text(), QStringLiteral("12345.67")); // 8 characters at most

        // A selected part is replaced even when the box is full.
        QTest::keyClick(offset, Qt::Key_Home);
        // Selects the leading 1; the 9 replaces it, so the length stays at eight, and the x is
        // dropped.
        QTest::keyClick(offset, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(offset, "9x");
        QCOMPARE(offset->text(), QStringLiteral("92345.67"));

        QTest::keyClick(offset, Qt::Key_End);
        QTest::keyClick(offset, Qt::Key_Backspace);
        QCOMPARE(offset->text(), QStringLiteral("92345.6"));
        // Editing without leaving the box asks nothing.
        QVERIFY(prompter_->asked.isEmpty());
    }

    // Text that arrives any other way passes the same filter: what the box cannot hold is
    // refused as a whole, and the box keeps its selected text.
    void textFromEverySourceIsFiltered_data() {
        // source is how the text reaches the box; checked is the box text after Enter, which QTEST
        // compares.
        QTest::addColumn<Insertion>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("emptied");    // the user empties the box first
        QTest::addColumn<QString>("checked"); // after Enter
        // Contains letters and spaces, so none of it is taken and the box keeps 5.00000.
        const QString noise = QStringLiteral("FM 146.52 simplex");
        for (const Insertion source :
             {Insertion::ShiftInsert, Insertion::CtrlV, Insertion::Drop, Insertion::InputMethod}) {
            const char* name = insertionName(source);
            QTest::addRow("%s noise", name)
                << source << noise << false << QStringLiteral("5.00000");
            QTest::addRow("%s an offset", name)
                << source << "7.5" << true << QStringLiteral("7.50000");
        }
        // Nine characters exceed the eight the box holds, so all of it is refused, and Enter reads
        // the emptied box as zero.
        QTest::newRow("nine characters")
            << Insertion::CtrlV << "12.345678" << true << QStringLiteral("0.00000");
    }
    void textFromEverySourceIsFiltered() {
        QFETCH(Insertion, source);
        QFETCH(QString, text);
        QFETCH(bool, emptied);
        QLineEdit* offset = box(1);
        // Tab focus selects the whole 5.00000, so the noise rows show the selection surviving a
        // refused insertion.
        offset->setFocus(Qt::TabFocusReason); // all of "5.00000" selected
        if (emptied)
            QTest::keyClick(offset, Qt::Key_Backspace);
        testing::insertText(offset, source, text);
        QTest::keyClick(offset, Qt::Key_Return);
        QTEST(offset->text(), "checked");
        // Ties the stored value to the shown text: the text is read back as a number and scaled to
        // the image's 10 Hz units.
        QCOMPARE(decodeFrequency(state_.image, kVfoOffset),
                 readEnteredNumber(offset->text().toStdString()).nanoMHz /
                     EnteredFrequency::kPerUnit);
        QVERIFY(prompter_->asked.isEmpty());
    }

    // A value typed but not yet checked (the box keeps the focus) is checked and stored when a
    // command asks for it; a box the user has not changed is left alone.
    void commitPendingEditChecksATypedValue() {
        QLineEdit* offset = box(1);
        offset->setFocus(Qt::TabFocusReason);
        // Replaces the selected 5.00000 with a bare 7.
        QTest::keyClick(offset, '7');
        // Checks and stores the value while the box keeps the focus.
        panel_->commitPendingEdit();
        QCOMPARE(offset->text(), QStringLiteral("7.00000"));
        QCOMPARE(decodeFrequency(state_.image, kVfoOffset), Frequency{700'000});
        QVERIFY(offset->hasFocus());

        // The image changes underneath the panel; the offset box still shows 7.00000.
        state_.image.write(kVfoOffset, 0x12); // a raw change the panel has not been shown
        const MemoryImage before = state_.image;
        // The box has not been edited since the last commit, so its old text must not be written
        // over the raw byte.
        panel_->commitPendingEdit();
        QVERIFY(state_.image == before);
        QVERIFY(prompter_->asked.isEmpty());
    }

    void refreshChecksTheReadOnlyReceiveBox_data() {
        QTest::addColumn<qlonglong>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qlonglong>("checked");
        QTest::addColumn<bool>("outOfRange");

        // stored and checked are in 10 Hz units: 47000000 is 470.00000 MHz, the band's upper edge,
        // and it is kept.
        QTest::newRow("upper edge stays") << 47000000LL << "470.00000" << 47000000LL << false;
        QTest::newRow("above the band") << 47100000LL << "470.00000" << 47000000LL << true;
        QTest::newRow("below the band") << 39900000LL << "400.00000" << 40000000LL << true;
        // 435.003 MHz on the image's step is moved to 435.005, 2 kHz up, without a warning.
        QTest::newRow("off the raster") << 43500300LL << "435.00500" << 43500500LL << false;
    }
    void refreshChecksTheReadOnlyReceiveBox() {
        QFETCH(qlonglong, stored);
        QFETCH(QString, shown);
        QFETCH(qlonglong, checked);
        QFETCH(bool, outOfRange);
        // Writes the receive frequency straight into the image, as a read file or radio would.
        encodeFrequency(state_.image, kVfoRx, stored);
        if (outOfRange)
            prompter_->answerNext(PromptAnswer::Ok);
        // The step list is set on every refresh, even to the entry it shows, so a frequency
        // from a file or a radio is checked at once.
        panel_->refreshFromImage();
        QLineEdit* rx = box(0);
        QCOMPARE(rx->text(), shown);
        QCOMPARE(decodeFrequency(state_.image, kVfoRx), checked);
        if (outOfRange) {
            verifyOneOutOfRangeMessage();
            if (QTest::currentTestFailed())
                return;
            // The receive box already showed the corrected value when the warning came.
            QCOMPARE(prompter_->shownAtMessage.front().at(0), shown);
        } else {
            QVERIFY(prompter_->asked.isEmpty());
        }
        // Baseline for showing that the read-only box raises no further message.
        const int messages = prompter_->asked.size();

        rx->setFocus(Qt::TabFocusReason);
        // The receive box is read-only: a typed 1 and a Backspace leave its text as it was, and
        // Enter neither changes it nor warns.
        QTest::keyClicks(rx, "1");
        QTest::keyClick(rx, Qt::Key_Backspace);
        QCOMPARE(rx->text(), shown);
        QTest::keyClick(rx, Qt::Key_Return);
        QCOMPARE(rx->text(), shown);
        QCOMPARE(prompter_->asked.size(), messages);
        // Enter in the receive box moves on to the step list, which is next in tab order.
        QCOMPARE(QApplication::focusWidget(), list("cboVfoStep"));
    }

    void choosingAStepRechecksBothBoxes_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<qlonglong>("rx");
        QTest::addColumn<qlonglong>("offset");
        QTest::addColumn<QString>("rxShown");
        QTest::addColumn<QString>("offsetShown");

        // The refresh has already put both values on the 5 kHz raster of the step 5K.
        QTest::newRow("12.5K, down") << 3 << 43501500LL << 500300LL << "435.01250"
                                     << "5.00625";
        QTest::newRow("12.5K, up") << 3 << 43500500LL << 500000LL << "435.00625"
                                   << "5.00000";
        // From 435.00625 the refresh gives 435.00500, which 25K keeps; the offset 5.003 becomes
        // 5.00500.
        QTest::newRow("25K") << 4 << 43500625LL << 500300LL << "435.00500"
                             << "5.00500";
        // The largest offset, 69.995, goes to 69.99375, 1.25 kHz down.
        QTest::newRow("37.5K") << 5 << 43501500LL << 6999500LL << "435.01250"
                               << "69.99375";
    }
    void choosingAStepRechecksBothBoxes() {
        QFETCH(int, step);
        QFETCH(qlonglong, rx);
        QFETCH(qlonglong, offset);
        QFETCH(QString, rxShown);
        QFETCH(QString, offsetShown);
        state_.image.write(kVfoModes, 0xA0); // step 5K, with the bandwidth and BCL bits set
        encodeFrequency(state_.image, kVfoRx, rx);
        encodeFrequency(state_.image, kVfoOffset, offset);
        panel_->refreshFromImage();
        QVERIFY(prompter_->asked.isEmpty());

        choose(list("cboVfoStep"), step);

        // Only the low nibble takes the chosen index and the 0xA0 bits survive, for example 0xA0 |
        // 3 = 0xA3 for 12.5K.
        QCOMPARE(byteAt(kVfoModes), Byte(0xA0 | step));
        QCOMPARE(boxTexts(), (QStringList{rxShown, offsetShown}));
        // The image holds exactly what the boxes show, compared through the display formatter.
        QCOMPARE(QString::fromStdString(formatFrequency(decodeFrequency(state_.image, kVfoRx),
                                                        FrequencyPattern::Shown)),
                 rxShown);
        QCOMPARE(QString::fromStdString(formatFrequency(decodeFrequency(state_.image, kVfoOffset),
                                                        FrequencyPattern::Shown)),
                 offsetShown);
        QVERIFY(prompter_->asked.isEmpty());
    }

    void aRefreshReportsEachCorrectedBoxInTurn() {
        // 471 MHz is above the band and 80 MHz is above maxOffset; each is corrected with its own
        // warning.
        encodeFrequency(state_.image, kVfoRx, 47100000);
        encodeFrequency(state_.image, kVfoOffset, 8000000);
        prompter_->answerNext(PromptAnswer::Ok);
        prompter_->answerNext(PromptAnswer::Ok);
        panel_->refreshFromImage();

        QCOMPARE(prompter_->asked.size(), 2);
        // The receive box first, each message after its box was corrected.
        QCOMPARE(prompter_->shownAtMessage.at(0), (QStringList{"470.00000", "80.00000"}));
        QCOMPARE(prompter_->shownAtMessage.at(1), (QStringList{"470.00000", "69.99500"}));
        QCOMPARE(decodeFrequency(state_.image, kVfoRx), 47000000);
        QCOMPARE(decodeFrequency(state_.image, kVfoOffset), 6999500);
    }

    // before is the whole flags byte, chosen the duplex index, and after the expected byte: the
    // index shifted into the top two bits with the other six kept, so 0x3F with minus (2) gives
    // 0xBF.
    void duplexWritesOnlyItsTwoBits_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("after");

        QTest::newRow("minus") << 0x3F << 2 << 0xBF;
        QTest::newRow("plus") << 0x15 << 1 << 0x55;
        QTest::newRow("off from minus") << 0xAA << 0 << 0x2A;
    }
    void duplexWritesOnlyItsTwoBits() {
        QFETCH(int, before);
        QFETCH(int, chosen);
        QFETCH(int, after);
        state_.image.write(kVfoFlags, Byte(before));
        panel_->refreshFromImage();
        // The image expected afterwards is the earlier one with only the flags byte replaced, so a
        // stray write anywhere else fails.
        const MemoryImage otherwise = [&] {
            MemoryImage image = state_.image;
            image.write(kVfoFlags, Byte(after));
            return image;
        }();

        choose(list("cboVfoDuplex"), chosen);

        QCOMPARE(byteAt(kVfoFlags), Byte(after));
        QVERIFY(state_.image == otherwise);
    }

    // position is the list entry, field the two-byte tone address, family and index the bytes
    // expected there. Entry 0 is None, written as 0xFF, 0xFF; entries 1-50 are family 0 with
    // indexes 0-49, entries from 51 are family 1 and entries from 158 are family 2, with 107
    // entries in each.
    void toneListsWriteToneCodes_data() {
        QTest::addColumn<QString>("listName");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("index");

        QTest::newRow("decode first tone") << "cboVfoDeCode" << 1 << kVfoDecode << 0x00 << 0;
        QTest::newRow("decode last tone") << "cboVfoDeCode" << 50 << kVfoDecode << 0x00 << 49;
        QTest::newRow("decode first DCS") << "cboVfoDeCode" << 51 << kVfoDecode << 0x01 << 0;
        QTest::newRow("decode last inverted") << "cboVfoDeCode" << 264 << kVfoDecode << 0x02 << 106;
        QTest::newRow("decode none") << "cboVfoDeCode" << 0 << kVfoDecode << 0xFF << 0xFF;
        QTest::newRow("encode first inverted") << "cboVfoEncode" << 158 << kVfoEncode << 0x02 << 0;
        QTest::newRow("encode none") << "cboVfoEncode" << 0 << kVfoEncode << 0xFF << 0xFF;
    }
    void toneListsWriteToneCodes() {
        QFETCH(QString, listName);
        QFETCH(int, position);
        QFETCH(int, field);
        QFETCH(int, family);
        QFETCH(int, index);
        // Both tones start on 88.5 (position 9), so that "None" is a change as well.
        for (Address a : {kVfoDecode, kVfoEncode}) {
            // Family 0, index 8 is list position 9.
            state_.image.write(a, 0x00);
            state_.image.write(a + 1, 0x08);
        }
        panel_->refreshFromImage();
        // Captured after the refresh, since the refresh itself may rewrite tone bytes.
        const MemoryImage before = state_.image;

        choose(list(listName.toLatin1().constData()), position);

        QCOMPARE(byteAt(field), Byte(family));
        QCOMPARE(byteAt(field + 1), Byte(index));
        MemoryImage otherwise = before;
        otherwise.write(field, Byte(family));
        otherwise.write(field + 1, Byte(index));
        QVERIFY(state_.image == otherwise);
    }

    void refreshCorrectsAnOutOfBandReceiveFrequencyWhenTheStepChanges() {
        encodeFrequency(state_.image, kVfoRx, 48000000);
        state_.image.write(kVfoModes, 0x03); // 12.5K

        prompter_->answerNext(PromptAnswer::Ok);
        panel_->refreshFromImage();

        // The refresh set the step list from the image and clamped the 480 MHz receive frequency
        // to 470 with one warning, correcting the box before the warning came; the modes byte is
        // not rewritten.
        QCOMPARE(list("cboVfoStep")->currentIndex(), 3);
        verifyOneOutOfRangeMessage();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(prompter_->shownAtMessage.front().at(0), QStringLiteral("470.00000"));
        QCOMPARE(box(0)->text(), QStringLiteral("470.00000"));
        QCOMPARE(decodeFrequency(state_.image, kVfoRx), 47000000);
        QCOMPARE(byteAt(kVfoModes), Byte(0x03));
    }

    void refreshRewritesOutOfRangeSelectorsInNormalForm_data() {
        QTest::addColumn<QString>("listName");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("shownBefore"); // the byte of the previous refresh
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("normal");

        // 0xAB holds step 11 in its low nibble, past the list, so the list falls back to entry 0
        // and the byte is rewritten with that nibble cleared and the upper bits kept; the "after
        // 5K" row shows this happens even when the list already showed entry 0.
        QTest::newRow("step 11 after 10K") << "cboVfoStep" << kVfoModes << 0xA2 << 0xAB << 0xA0;
        QTest::newRow("step 11 after 5K") << "cboVfoStep" << kVfoModes << 0xA0 << 0xAB << 0xA0;
        // Duplex 3 (top bits 11) in 0xC2 becomes off, 0x02, with the lower six bits kept.
        QTest::newRow("duplex 3 after plus") << "cboVfoDuplex" << kVfoFlags << 0x42 << 0xC2 << 0x02;
        QTest::newRow("duplex 3 after off") << "cboVfoDuplex" << kVfoFlags << 0x02 << 0xC2 << 0x02;
    }
    void refreshRewritesOutOfRangeSelectorsInNormalForm() {
        QFETCH(QString, listName);
        QFETCH(int, address);
        QFETCH(int, shownBefore);
        QFETCH(int, stored);
        QFETCH(int, normal);
        state_.image.write(address, Byte(shownBefore));
        panel_->refreshFromImage();

        state_.image.write(address, Byte(stored));
        panel_->refreshFromImage();

        QCOMPARE(list(listName.toLatin1().constData())->currentIndex(), 0);
        QCOMPARE(byteAt(address), Byte(normal));
        QVERIFY(prompter_->asked.isEmpty());
    }

    void refreshShowsStoredTonesAndNormalisesThem_data() {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("normalFamily");
        QTest::addColumn<int>("normalIndex");

        // Family 1, index 0 is entry 51, the first DCS code.
        QTest::newRow("DCS") << 0x01 << 0x00 << 51 << 0x01 << 0x00;
        QTest::newRow("none") << 0xFF << 0xFF << 0 << 0xFF << 0xFF;
        // An unknown family shows None and is rewritten as 0xFF, 0xFF.
        QTest::newRow("unknown family") << 0x07 << 0x01 << 0 << 0xFF << 0xFF;
        // Tone index 60 lies past the 50 tones, so it is shown as entry 61 and rewritten as family
        // 1, index 60 - 50 = 10.
        QTest::newRow("tone index into DCS") << 0x00 << 60 << 61 << 0x01 << 10;
        // Index 0x70 = 112 is past the 107 codes of family 2, so no entry is shown (index -1) and
        // the bytes are kept.
        QTest::newRow("past the list") << 0x02 << 0x70 << -1 << 0x02 << 0x70;
    }
    void refreshShowsStoredTonesAndNormalisesThem() {
        QFETCH(int, family);
        QFETCH(int, index);
        QFETCH(int, shown);
        QFETCH(int, normalFamily);
        QFETCH(int, normalIndex);
        for (Address a : {kVfoDecode, kVfoEncode}) {
            state_.image.write(a, Byte(family));
            state_.image.write(a + 1, Byte(index));
        }

        panel_->refreshFromImage();

        for (Address a : {kVfoDecode, kVfoEncode}) {
            const char* name = a == kVfoDecode ? "cboVfoDeCode" : "cboVfoEncode";
            QCOMPARE(list(name)->currentIndex(), shown);
            QCOMPARE(byteAt(a), Byte(normalFamily));
            QCOMPARE(byteAt(a + 1), Byte(normalIndex));
        }
    }

    void aToneBeyondTheListIsKeptUntilTheUserChooses() {
        // Family 2, index 112: past the end of the list.
        state_.image.write(kVfoDecode, 0x02);
        state_.image.write(kVfoDecode + 1, 0x70);
        panel_->refreshFromImage();
        // A second refresh, starting from a list that shows nothing, still keeps the bytes.
        panel_->refreshFromImage();
        QCOMPARE(byteAt(kVfoDecode + 1), Byte(0x70));

        // Entry 5 is family 0, index 4.
        choose(list("cboVfoDeCode"), 5);
        QCOMPARE(byteAt(kVfoDecode), Byte(0x00));
        QCOMPARE(byteAt(kVfoDecode + 1), Byte(0x04));
    }

    void switchingTheLanguageRenamesCaptionsNotChoices() {
        // Minus, index 2, so that the choice kept across the switch is not the default one.
        choose(list("cboVfoDuplex"), 2);
        const MemoryImage before = state_.image;

        setLanguage(Language::Chinese);
        // Only captions and list texts change; the chosen entries and the image stay as they were.
        panel_->applyLanguage();

        QCOMPARE(panel_->title(), QStringLiteral("全频信道"));
        const QStringList labels{"接收频率", "步进", "偏移频率", "异频模式", "解码", "编码"};
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(panel_->findChild<QLabel*>(QStringLiteral("lblVFO%1").arg(i))->text(),
                     labels[i]);
        QComboBox* duplex = list("cboVfoDuplex");
        QCOMPARE(duplex->itemText(0), QStringLiteral("关闭"));
        QCOMPARE(duplex->itemText(1), QStringLiteral("加"));
        QCOMPARE(duplex->itemText(2), QStringLiteral("减"));
        QCOMPARE(duplex->currentIndex(), 2);
        QCOMPARE(list("cboVfoDeCode")->itemText(0), QStringLiteral("无"));
        QCOMPARE(list("cboVfoEncode")->itemText(0), QStringLiteral("无"));
        // Step names read the same in both languages.
        QCOMPARE(list("cboVfoStep")->itemText(3), QStringLiteral("12.5K"));
        QCOMPARE(panel_->findChild<QPushButton*>("Command1")->text(), QStringLiteral("更多(&M)"));
        QVERIFY(state_.image == before);

        setLanguage(Language::English);
        panel_->applyLanguage();
        QCOMPARE(panel_->title(), QStringLiteral("VFO"));
        QCOMPARE(duplex->itemText(0), QStringLiteral("off"));
        QCOMPARE(list("cboVfoEncode")->itemText(0), QStringLiteral("None"));
        QCOMPARE(panel_->findChild<QLabel*>("lblVFO3")->text(), QStringLiteral("Duplex"));
    }

    // A wheel passing over the step or tone lists changes neither the list nor the record;
    // the list that has the focus turns.
    void theWheelTurnsOnlyTheFocusedList_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("step") << "cboVfoStep";
        QTest::newRow("decode") << "cboVfoDeCode";
        QTest::newRow("encode") << "cboVfoEncode";
        QTest::newRow("duplex") << "cboVfoDuplex";
    }
    void theWheelTurnsOnlyTheFocusedList() {
        QFETCH(QString, name);
        QComboBox* turned = list(qPrintable(name));
        const int shown = turned->currentIndex();
        const MemoryImage before = state_.image;

        // The list does not have the focus (init left it on Command1), so the wheel is ignored and
        // nothing is written.
        turnWheel(turned, 1);
        QCOMPARE(turned->currentIndex(), shown);
        QVERIFY(state_.image == before);
        QVERIFY(!turned->hasFocus());

        turned->setFocus(Qt::TabFocusReason);
        turnWheel(turned, 1);
        // With the focus, one notch moves to the next entry.
        QCOMPARE(turned->currentIndex(), shown + 1);
    }

    void enterInAListMovesToTheNextControl() {
        QComboBox* decode = list("cboVfoDeCode");
        decode->setFocus(Qt::OtherFocusReason);
        // Return in a list moves the focus on the way Tab does, without choosing anything;
        // Key_Enter does the same.
        QTest::keyClick(decode, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), list("cboVfoEncode"));
        QTest::keyClick(list("cboVfoEncode"), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), panel_->findChild<QPushButton*>("Command1"));
        QCOMPARE(decode->currentIndex(), 0);
    }

    void moreAsksForTheVfoDialog() {
        // Counts emissions of the signal that the More button raises.
        QSignalSpy more(panel_.get(), &VfoPanel::moreRequested);
        QTest::mouseClick(panel_->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(more.count(), 1);
    }
};

ORVEL_QTEST_MAIN(VfoPanelTest)
#include "vfo_panel_test.moc"
