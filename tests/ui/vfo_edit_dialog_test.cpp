// SPDX-License-Identifier: GPL-3.0-or-later
// The VFO edit dialog as a user meets it: opening on the VFO record, typing the receive
// frequency and the offset, choosing a step, and what OK, Cancel and Esc leave in the image.

#include "app_state.h"
#include "dialog_fixture.h"
#include "dialogs/vfo_edit_dialog.h"
#include "image/default_image.h"
#include "image/frequency.h"
#include "input_events.h"
#include "qt_test_main.h"
#include "text/string_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace orvel;
using namespace orvel::testing;

namespace {

// The band every test runs in, set up in init; on the 5 kHz raster its highest frequency is
// 175.99500 and on the 6.25 kHz raster 175.99375, as the clamping rows show.
constexpr BandLimits k134to176{134, 176}; // MaxOffset 41.99500 MHz
// Exact warning texts; messages() yields the prompt texts, so the tests compare them word for
// word.
const QString kOutOfRange = QStringLiteral("Frequency is out of range.");
const QString kOffsetOutOfRange = QStringLiteral("offset is out of range");
// Positions in the step list, in the order it shows them: k5K is 0 and k100K is 7. setStep stores
// one of these, and Down moves to the next, e.g. from k6_25K to k10K.
enum Step { k5K, k6_25K, k10K, k12_5K, k25K, k37_5K, k50K, k100K };

// Fills a block from index 0 in the order given; bytes past the last value keep the zero from
// Block's value-initialisation. The 14-value block in aStepChoiceMovesBothBoxesOntoItsRaster
// relies on this for bytes 14 and 15.
Block bytes(std::initializer_list<int> values) {
    Block block{};
    std::size_t i = 0;
    for (const int v : values)
        block[i++] = static_cast<Byte>(v);
    return block;
}

// The default image's VFO as OK stores it: 134.00000 MHz, offset 5 MHz, no tones, High, step
// 5K, bytes 14-15 cleared.
const Block kDefaultVfo = bytes({0x00, 0x00, 0x40, 0x13, 0x00, 0x00, 0x50, 0x00, 0xFF, 0xFF, 0xFF,
                                 0xFF, 0x02, 0x00, 0x00, 0x00});

} // namespace

// Each test starts from the default image built in init, opens the dialog through the fixture, and
// drives it with keys sent to whatever widget has the focus. It then checks the box texts, the
// warnings the prompter was asked to show, and block 0 of the image after the dialog closes.
class VfoEditDialogTest : public QObject {
    Q_OBJECT

    AppState state_;
    // Owns the dialog and the prompter. The tests read the prompter's asked list and queue its
    // answers with answerNext.
    DialogFixture<VfoEditDialog> f_;

    // qFatal ends the run when a control is missing, so no caller ever gets a null widget back.
    template <typename T = QWidget> T* find(const char* name) const {
        T* widget = f_.dialog->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QLineEdit* rx() const { return find<QLineEdit>("VfoRxFreq"); }
    QLineEdit* offset() const { return find<QLineEdit>("VfoOffSet"); }
    QComboBox* list(const char* n) const { return find<QComboBox>(n); }
    // An empty name when no widget has the focus, so comparisons fail cleanly instead of
    // dereferencing null.
    static QString focusName() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Byte 0x00D holds the step as a list position. It must be written before open(), because the
    // dialog reads the record when it opens.
    void setStep(int step) { state_.image.write(0x00D, static_cast<Byte>(step)); }

    // true once the RX box has the keyboard focus.
    [[nodiscard]] bool open() {
        // The dialog is given the fixture's own prompter, so messages() sees every warning it
        // raises. The wait matters because type() and press() go to the focus widget.
        // [[nodiscard]] makes callers wrap the result in QVERIFY.
        return f_.open(state_, f_.prompter) &&
               QTest::qWaitFor([] { return focusName() == u"VfoRxFreq"; });
    }

    // Keys go where a user's keys would go, so they follow the dialog's focus moves instead of a
    // fixed control.
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // The dialog has 13 focus stops, so 14 presses are enough to reach any of them. A failing
    // QCOMPARE here returns only from this helper, but the failure is still recorded for the test.
    static void enterUntil(const QString& target) {
        for (int i = 0; i < 14 && focusName() != target; ++i)
            press(Qt::Key_Return);
        QCOMPARE(focusName(), target);
    }
    // A full press and release. okPressedAfterAnOutOfRangeEntryFinishesAfterTheMessage sends the
    // press alone to show the difference.
    void clickOk() { QTest::mouseClick(find<QPushButton>("Command1"), Qt::LeftButton); }

    // A prompt that is not a plain "Orvel" exclamation with only OK gets a marker ahead of its
    // text. A wrong kind of prompt therefore fails the comparison even when its wording matches.
    QStringList messages() const {
        QStringList texts;
        for (const Prompt& prompt : f_.prompter.asked) {
            if (prompt.title != QStringLiteral("Orvel") || prompt.icon != PromptIcon::Exclamation ||
                prompt.buttons != PromptButtons::Ok)
                texts << QStringLiteral("<not a warning>");
            texts << prompt.text;
        }
        return texts;
    }

  private slots:
    // A fresh AppState and default image for the 134–176 MHz band before every test, with
    // MaxOffset derived from the same limits. No test sees another's edits.
    void init() {
        f_.reset();
        state_ = AppState{};
        state_.bandLimits = k134to176;
        state_.maxOffset = maxOffset(k134to176);
        buildDefaultImage(state_.image, k134to176);
    }
    void cleanup() { f_.finish(); }

    void opensTheDefaultVfoAndOkKeepsIt_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("power");
        QTest::newRow("English") << int(Language::English) << "VFO Edit"
                                 << "High";
        QTest::newRow("Chinese") << int(Language::Chinese) << "全频信道编辑"
                                 << "高";
    }
    // The language is set before open(), so the title and the power list are built in it. The
    // expected image is the default image with block 0 replaced by its normal form.
    void opensTheDefaultVfoAndOkKeepsIt() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, power);
        setLanguage(static_cast<Language>(language));
        MemoryImage expected = state_.image;
        expected.writeBlock(0, kDefaultVfo);
        QVERIFY(open());

        QCOMPARE(f_.dialog->objectName(), QStringLiteral("frmVfoEdit"));
        QCOMPARE(f_.dialog->windowTitle(), title);
        QCOMPARE(rx()->text(), QStringLiteral("134.00000"));
        // All of the RX text is selected on opening, so the first typed key replaces it. Later
        // tests type without clearing the box first.
        QCOMPARE(rx()->selectedText(), rx()->text());
        QCOMPARE(offset()->text(), QStringLiteral("5.00000"));
        QCOMPARE(list("VfoDeCode")->currentIndex(), 0);
        QCOMPARE(list("VfoEncode")->currentIndex(), 0);
        QCOMPARE(list("VfoStep")->currentText(), QStringLiteral("5K"));
        QCOMPARE(list("VfoDuplex")->currentIndex(), 0);
        QCOMPARE(list("VfoTxPower")->currentText(), power);
        QCOMPARE(list("VfoBankWide")->currentIndex(), 0);
        QCOMPARE(list("VfoOption")->currentIndex(), 0);
        QCOMPARE(list("VfoBeatShift")->currentIndex(), 0);
        // The beat shift list and its label both stay hidden. theHiddenBeatShiftTravelsThroughOk
        // checks that the value still goes through OK.
        QVERIFY(!list("VfoBeatShift")->isVisible());
        QVERIFY(!find<QLabel>("Label16")->isVisible());
        QVERIFY(!find<QCheckBox>("ChkVfoVox")->isChecked());
        QVERIFY(!find<QCheckBox>("ChkVfoBcl")->isChecked());

        clickOk();
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(messages(), QStringList());
        QVERIFY(state_.image == expected);
    }

    // Values the lists cannot show: step 7 with the unused bit 4 set, beat shift 2, option 3,
    // power 3, a decode tone past the list's end.
    void opensAHandMadeVfoAndOkNormalisesIt() {
        // The step byte 0x17 has bit 4 set and names position 7, which is 100K.
        state_.image.writeBlock(0, bytes({0x50, 0x12, 0x60, 0x14, 0x00, 0x00, 0x06, 0x00, 0x02,
                                          0x7F, 0x01, 0x05, 0x2F, 0x17, 0x12, 0x34}));
        QVERIFY(open());
        QCOMPARE(rx()->text(), QStringLiteral("146.01250"));
        QCOMPARE(offset()->text(), QStringLiteral("0.60000"));
        QCOMPARE(list("VfoStep")->currentText(), QStringLiteral("100K"));
        QCOMPARE(list("VfoBankWide")->currentText(), QStringLiteral("Wide"));
        QCOMPARE(list("VfoTxPower")->currentText(), QStringLiteral("High"));
        QCOMPARE(list("VfoOption")->currentText(), QStringLiteral("Off"));
        QCOMPARE(list("VfoBeatShift")->currentText(), QStringLiteral("Off"));
        // -1 means the list shows no choice for a decode tone past its end. OK still writes the
        // stored tone back unchanged.
        QCOMPARE(list("VfoDeCode")->currentIndex(), -1);
        QCOMPARE(list("VfoEncode")->currentText(), QStringLiteral("D032N"));

        press(Qt::Key_Escape);
        QCOMPARE(f_.dialog->result(), int(QDialog::Rejected));
        // Byte 14 is still 0x12 after Esc, while OK below clears it to 0x00.
        QCOMPARE(state_.image.readBlock(0)[14], 0x12); // Esc stored nothing

        QVERIFY(open());
        // Alt+O is OK's access key. Using it commits the RX box first, as leaving the box does.
        press(Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(!f_.dialog->isVisible()); // the access key's click is animated
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        // The RX box committed first (146.0125 onto the 5 kHz raster of 100K: 146.015), the
        // odd tone kept, the rest in normal form.
        QCOMPARE(state_.image.readBlock(0),
                 bytes({0x00, 0x15, 0x60, 0x14, 0x00, 0x00, 0x06, 0x00, 0x02, 0x7F, 0x01, 0x05,
                        0x02, 0x07, 0x00, 0x00}));
        QCOMPARE(messages(), QStringList());
    }

    // The beat shift list is never shown, but its value goes through OK: bit 4 decides.
    void theHiddenBeatShiftTravelsThroughOk_data() {
        // Only bit 4 of the byte at 0x00C is carried through. For example, 0x32 has bit 4 set and
        // comes back as 0x12, while 0x22 has it clear and comes back as 0x02; bit 1 stays set in
        // each row.
        QTest::addColumn<int>("storedFlags");
        QTest::addColumn<int>("okFlags");
        QTest::newRow("on") << 0x12 << 0x12;
        QTest::newRow("off") << 0x02 << 0x02;
        QTest::newRow("2 reads as off") << 0x22 << 0x02;
        QTest::newRow("3 reads as on") << 0x32 << 0x12;
    }
    void theHiddenBeatShiftTravelsThroughOk() {
        QFETCH(int, storedFlags);
        QFETCH(int, okFlags);
        state_.image.write(0x00C, static_cast<Byte>(storedFlags));
        QVERIFY(open());
        clickOk();
        QCOMPARE(int(state_.image.read(0x00C)), okFlags);
    }

    void rxIsClampedOrRoundedWhenLeft_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("outOfRange");
        // Above the band, each step clamps to its raster's top: 12.5K to 175.99375 on the 6.25 kHz
        // raster, 25K to 175.99500 on the 5 kHz raster. 176 itself already counts as out of range.
        QTest::newRow("above, 12.5K") << int(k12_5K) << "180"
                                      << "175.99375" << true;
        QTest::newRow("above, 25K") << int(k25K) << "180"
                                    << "175.99500" << true;
        QTest::newRow("the upper edge") << int(k5K) << "176"
                                        << "175.99500" << true;
        QTest::newRow("below") << int(k5K) << "133.999"
                               << "134.00000" << true;
        QTest::newRow("6.25K") << int(k6_25K) << "145.0062"
                               << "145.00625" << false;
        // 145.003 on the 6.25 kHz raster goes to 145.00000, the nearer point, since 145.00625 is
        // 3.25 kHz away. A comma is read as the decimal point. Letters fall back to the band's
        // bottom with a warning.
        QTest::newRow("37.5K rounds on 6.25") << int(k37_5K) << "145.003"
                                              << "145.00000" << false;
        QTest::newRow("50K rounds on 5") << int(k50K) << "145.0025"
                                         << "145.00500" << false;
        QTest::newRow("comma") << int(k5K) << "145,5"
                               << "145.50000" << false;
        QTest::newRow("letters") << int(k5K) << "abc"
                                 << "134.00000" << true;
    }
    void rxIsClampedOrRoundedWhenLeft() {
        QFETCH(int, step);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, outOfRange);
        setStep(step);
        const MemoryImage before = state_.image;
        QVERIFY(open());

        // The answer is queued before typing, because the warning comes up as soon as Return
        // leaves the box.
        if (outOfRange)
            f_.prompter.answerNext(PromptAnswer::Ok);
        type(typed);
        QCOMPARE(rx()->text(), typed); // the box takes any key
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("VfoOffSet"));
        QCOMPARE(rx()->text(), shown);
        QCOMPARE(messages(), outOfRange ? QStringList{kOutOfRange} : QStringList());
        // Leaving the box changes only its text; the image is written only when OK is pressed.
        QVERIFY(state_.image == before); // only OK writes

        clickOk();
        QCOMPARE(decodeFrequency(state_.image, 0x000), frequencyOf(shown));
    }
    // Reads box text the same way the dialog does and rounds it to whole stored units, so it
    // compares directly with decodeFrequency. For example, 150 MHz is 15'000'000.
    static Frequency frequencyOf(const QString& text) {
        return roundToMultiple(readEnteredNumber(text.toStdString()), 1);
    }

    // The message box shown when the box is left takes the release of the click on OK; the
    // press alone finishes after the message, as Alt+O does.
    void okPressedAfterAnOutOfRangeEntryFinishesAfterTheMessage_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("RX") << "VfoRxFreq" << kOutOfRange;
        QTest::newRow("offset") << "VfoOffSet" << QStringLiteral("offset is out of range");
    }
    // 200 is out of range in both boxes. The press on OK leaves the box, the warning is answered,
    // and processEvents lets the dialog finish without any release. The clamped value is what gets
    // stored.
    void okPressedAfterAnOutOfRangeEntryFinishesAfterTheMessage() {
        QFETCH(QString, box);
        QFETCH(QString, message);
        QVERIFY(open());
        enterUntil(box);
        f_.prompter.answerNext(PromptAnswer::Ok);
        type(QStringLiteral("200"));

        QTest::mousePress(find<QPushButton>("Command1"), Qt::LeftButton);
        QCoreApplication::processEvents();

        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(messages(), QStringList{message});
        // The RX frequency is stored at 0x000 and the offset at 0x004. They are clamped to the
        // band top on the default 5K step and to MaxOffset.
        const Address stored = box == QLatin1String("VfoRxFreq") ? 0x000 : 0x004;
        QCOMPARE(decodeFrequency(state_.image, stored), box == QLatin1String("VfoRxFreq")
                                                            ? frequencyOf("175.99500")
                                                            : frequencyOf("41.99500"));
    }

    // A wheel passing over the step list neither chooses a step nor moves the boxes.
    void theWheelTurnsOnlyTheFocusedList() {
        // With the focus on the RX box, a wheel turn over the list changes neither its choice nor
        // the focus. Once the list has the focus, one notch moves it one entry.
        QVERIFY(open());
        QComboBox* step = list("VfoStep");
        const int opened = step->currentIndex();
        turnWheel(step, 1);
        QCOMPARE(step->currentIndex(), opened);
        QCOMPARE(focusName(), QStringLiteral("VfoRxFreq"));

        step->setFocus(Qt::TabFocusReason);
        turnWheel(step, 1);
        QCOMPARE(step->currentIndex(), opened + 1);
    }

    void anEmptiedRxBoxGetsItsOpeningText() {
        // 15'012'500 units is 150.125 MHz, the text the box opens with.
        encodeFrequency(state_.image, 0x000, 15'012'500);
        QVERIFY(open());
        type(QStringLiteral("160"));
        press(Qt::Key_Tab);
        QCOMPARE(rx()->text(), QStringLiteral("160.00000"));
        // Shift+Tab returns to the box with its text selected, so Backspace empties it. Leaving an
        // empty box brings back the opening text, not the last committed 160, and raises no
        // warning.
        press(Qt::Key_Tab, Qt::ShiftModifier);
        press(Qt::Key_Backspace);
        press(Qt::Key_Tab);
        QCOMPARE(rx()->text(), QStringLiteral("150.12500"));
        QCOMPARE(messages(), QStringList());
    }

    void offsetIsClampedAndRoundedWhenLeft_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("outOfRange");
        QTest::addColumn<qlonglong>("stored");
        // Stored values are in the same units as decodeFrequency, e.g. 41.995 MHz is 4'199'500. A
        // negative offset becomes 0 with a warning. An empty box stays empty and stores 0.
        QTest::newRow("above, 25K") << int(k25K) << "50"
                                    << "41.99500" << true << 4'199'500LL;
        QTest::newRow("above, 12.5K") << int(k12_5K) << "50"
                                      << "41.99375" << true << 4'199'375LL;
        QTest::newRow("stays") << int(k6_25K) << "0.6"
                               << "0.60000" << false << 60'000LL;
        QTest::newRow("rounded") << int(k6_25K) << "5.003"
                                 << "5.00000" << false << 500'000LL;
        QTest::newRow("negative") << int(k5K) << "-1"
                                  << "0.00000" << true << 0LL;
        QTest::newRow("empty stays empty") << int(k5K) << ""
                                           << "" << false << 0LL;
    }
    void offsetIsClampedAndRoundedWhenLeft() {
        QFETCH(int, step);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, outOfRange);
        QFETCH(qlonglong, stored);
        setStep(step);
        QVERIFY(open());

        press(Qt::Key_Tab);
        QCOMPARE(offset()->selectedText(), QStringLiteral("5.00000"));
        // Typing "" would leave the selected text in place, so Backspace is what empties the box.
        if (typed.isEmpty())
            press(Qt::Key_Backspace);
        if (outOfRange)
            f_.prompter.answerNext(PromptAnswer::Ok);
        type(typed);
        press(Qt::Key_Tab);
        QCOMPARE(offset()->text(), shown);
        QCOMPARE(messages(), outOfRange ? QStringList{kOffsetOutOfRange} : QStringList());

        clickOk();
        QCOMPARE(decodeFrequency(state_.image, 0x004), stored);
    }

    // On 6.25K, 145.0062 becomes 145.00625. Moving to 10K puts it on the 5 kHz raster: 145.005 is
    // 1.25 kHz away and 145.010 is 3.75 kHz away, so 145.00500. The offset 0.60625 becomes 0.60500
    // the same way, with no warning.
    void choosingAStepMovesBothBoxesOntoItsRaster() {
        setStep(k6_25K);
        QVERIFY(open());
        type(QStringLiteral("145.0062"));
        press(Qt::Key_Return);
        type(QStringLiteral("0.6063"));
        press(Qt::Key_Return);
        QCOMPARE(rx()->text(), QStringLiteral("145.00625"));
        QCOMPARE(offset()->text(), QStringLiteral("0.60625"));

        enterUntil(QStringLiteral("VfoStep"));
        press(Qt::Key_Down); // 10K
        QCOMPARE(list("VfoStep")->currentText(), QStringLiteral("10K"));
        QCOMPARE(rx()->text(), QStringLiteral("145.00500"));
        QCOMPARE(offset()->text(), QStringLiteral("0.60500"));
        QCOMPARE(messages(), QStringList());

        clickOk();
        QCOMPARE(state_.image.readBlock(0),
                 bytes({0x00, 0x05, 0x50, 0x14, 0x00, 0x05, 0x06, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                        0x02, 0x02, 0x00, 0x00}));
    }

    // The receive box, left on its way to the step, reports 176 MHz and takes the band's last
    // 5 kHz step; the step chosen then moves both boxes onto its raster without a message.
    void aStepChoiceMovesBothBoxesOntoItsRaster() {
        // RX is 176 MHz, just past the band, and the offset equals MaxOffset. The two trailing
        // bytes are left zero by bytes().
        state_.image.writeBlock(0, bytes({0x00, 0x00, 0x60, 0x17, 0x00, 0x95, 0x19, 0x04, 0xFF,
                                          0xFF, 0xFF, 0xFF, 0x02, 0x00})); // 176, offset 41.995
        QVERIFY(open());
        QCOMPARE(rx()->text(), QStringLiteral("176.00000"));
        f_.prompter.answerNext(PromptAnswer::Ok);
        enterUntil(QStringLiteral("VfoStep"));
        QCOMPARE(rx()->text(), QStringLiteral("175.99500"));
        QCOMPARE(messages(), (QStringList{kOutOfRange}));
        // 175.995 goes to its nearest 6.25 kHz point, 175.99375, which is 1.25 kHz below it. The
        // offset 41.995 goes to 41.99375 the same way. The step change raises no second warning.
        press(Qt::Key_Down); // 6.25K
        QCOMPARE(rx()->text(), QStringLiteral("175.99375"));
        QCOMPARE(offset()->text(), QStringLiteral("41.99375"));
        QCOMPARE(messages(), (QStringList{kOutOfRange})); // the offset was not above MaxOffset
    }

    // Each Return moves one stop along the focus order, and arrows or Space change the control
    // that has the focus. The last Return is on OK, so it accepts the dialog.
    void storesEveryFieldChosenFromTheKeyboard() {
        QVERIFY(open());
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Down); // decode 67.0
        press(Qt::Key_Return);
        press(Qt::Key_End); // encode D754I
        press(Qt::Key_Return);
        press(Qt::Key_Return); // step stays 5K
        press(Qt::Key_Down);   // duplex Minus
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        press(Qt::Key_Up); // power Mid
        press(Qt::Key_Return);
        press(Qt::Key_Down); // Narrow
        press(Qt::Key_Return);
        press(Qt::Key_Down); // option Scramble
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        press(Qt::Key_Return); // VOX stays off
        press(Qt::Key_Space);  // BCL on
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Command1"));
        press(Qt::Key_Return);

        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(state_.image.readBlock(0),
                 bytes({0x00, 0x00, 0x40, 0x13, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00, 0x02, 0x6A,
                        0x89, 0xA0, 0x00, 0x00}));
    }

    // Eleven Returns walk from the RX box to OK. Tab takes the last step, to Cancel, because
    // Return on OK would accept and close the dialog.
    void enterMovesThroughTheFocusOrder() {
        QVERIFY(open());
        QStringList visited{focusName()};
        for (int i = 0; i < 11; ++i) {
            press(Qt::Key_Return);
            visited << focusName();
        }
        press(Qt::Key_Tab); // Enter on OK would press it
        visited << focusName();
        QCOMPARE(visited,
                 (QStringList{"VfoRxFreq", "VfoOffSet", "VfoDeCode", "VfoEncode", "VfoStep",
                              "VfoDuplex", "VfoTxPower", "VfoBankWide", "VfoOption", "ChkVfoVox",
                              "ChkVfoBcl", "Command1", "Command2"}));
        QVERIFY(f_.dialog->isVisible());
    }

    void cancelAndEscStoreNothing_data() {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Cancel click") << "click";
        QTest::newRow("Cancel access key") << "Alt+C";
    }
    // Block 0 is edited, then the RX box is left holding an out-of-range 999. Closing by Esc, a
    // Cancel click or Alt+C must raise no warning and leave the image exactly as it was.
    void cancelAndEscStoreNothing() {
        QFETCH(QString, closeBy);
        const MemoryImage before = state_.image;
        QVERIFY(open());
        type(QStringLiteral("150"));
        press(Qt::Key_Return);
        type(QStringLiteral("1"));
        enterUntil(QStringLiteral("VfoStep"));
        press(Qt::Key_Down);
        enterUntil(QStringLiteral("ChkVfoVox"));
        press(Qt::Key_Space);
        rx()->setFocus(Qt::MouseFocusReason);
        type(QStringLiteral("999")); // not committed: leaving for Cancel checks nothing

        if (closeBy == QLatin1String("Esc"))
            press(Qt::Key_Escape);
        else if (closeBy == QLatin1String("click"))
            QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton);
        else
            press(Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!f_.dialog->isVisible()); // the access key's click is animated
        QCOMPARE(f_.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(messages(), QStringList());
        QVERIFY(state_.image == before);
    }

    void theEntryPointRunsTheDialogModally_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK") << true;
        QTest::newRow("Esc") << false;
    }
    // editVfo runs its own modal loop, so the test drives the dialog from a zero-delay timer that
    // fires inside that loop. A QVERIFY in that lambda returns from the lambda only; the title
    // check afterwards catches a missed dialog.
    void theEntryPointRunsTheDialogModally() {
        QFETCH(bool, confirm);
        const MemoryImage before = state_.image;
        QTimer guard; // closes whatever is still open, so that a failure cannot hang the run
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        guard.start(10'000);
        QString seenTitle;
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            QVERIFY(QTest::qWaitForWindowActive(modal));
            seenTitle = modal->windowTitle();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150"));
            QTest::keyClick(QApplication::focusWidget(), confirm ? Qt::Key_O : Qt::Key_Escape,
                            confirm ? Qt::AltModifier : Qt::NoModifier);
        });
        // True for OK and false for Esc. With OK, 150 MHz is stored as 15'000'000 units.
        QCOMPARE(editVfo(nullptr, state_, f_.prompter), confirm);
        QCOMPARE(seenTitle, QStringLiteral("VFO Edit"));
        if (confirm)
            QCOMPARE(decodeFrequency(state_.image, 0x000), 15'000'000);
        else
            QVERIFY(state_.image == before);
    }
};

ORVEL_QTEST_MAIN(VfoEditDialogTest)
#include "vfo_edit_dialog_test.moc"
