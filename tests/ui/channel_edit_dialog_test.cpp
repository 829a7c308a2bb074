// SPDX-License-Identifier: GPL-3.0-or-later
// The channel edit dialog as a user meets it: opening a channel, typing frequencies and a name,
// moving between the controls with the keyboard, and what OK, Cancel and Esc leave in the image.

#include "app_state.h"
#include "dialog_fixture.h"
#include "dialogs/channel_edit_dialog.h"
#include "image/channel_cells.h"
#include "image/channel_record.h"
#include "image/default_image.h"
#include "image/tone_list.h"
#include "input_events.h"
#include "qt_test_main.h"
#include "text/string_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace orvel;
using namespace orvel::testing;

namespace {

// The same 134 to 176 limits go to both the app state and the default image, so every clamp below
// is against this band.
constexpr BandLimits k134to176{134, 176};
const QString kOutOfRange = QStringLiteral("Frequency is out of range.");

// Value-initialising the block zeroes it first, so bytes past the values given stay 0. For
// example, k145000 gives 14 values and leaves bytes 14 and 15 at zero.
Block bytes(std::initializer_list<int> values) {
    Block block{};
    std::size_t i = 0;
    for (const int v : values)
        block[i++] = static_cast<Byte>(v);
    return block;
}

// An emptied channel is expected to hold this block, with every byte 0xFF.
Block erasedBlock() {
    Block block;
    block.fill(0xFF);
    return block;
}

// Puts a channel in use with the record given and marks it scanned or not.
void putChannel(MemoryImage& image, int channel, const Block& record, bool scanned = false) {
    // The block is written first and the channel is then marked in use, so the dialog opens a
    // channel that has a frequency.
    image.writeBlock(channel, record);
    setChannelEmpty(image, channel, false);
    setChannelScanned(image, channel, scanned);
}

// Simplex channels on 145.00000 and 145.00625 MHz, High power, no tones.
const Block k145000 =
    bytes({0x00, 0x00, 0x50, 0x14, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00});
// Differs from k145000 in its first two bytes and in byte 13, whose low nibble 1 goes with the
// 6.25 kHz raster, as the raster rows below check.
const Block k145006 =
    bytes({0x25, 0x06, 0x50, 0x14, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x01});

} // namespace

// Each slot opens the dialog through the fixture on state_, drives it with keys sent to the
// focused control and with clicks, and checks the controls, the recorded messages and the image.
class ChannelEditDialogTest : public QObject {
    Q_OBJECT

    AppState state_;
    // The watching prompter records, at each message, what its watch function returns at that
    // moment, and keeps it in shownAtMessage.
    DialogFixture<ChannelEditDialog, WatchingPrompter> f_;

    // A missing control ends the run with qFatal naming it, instead of letting a null pointer be
    // used.
    template <typename T = QWidget> T* find(const char* name) const {
        T* widget = f_.dialog->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QLineEdit* rx() const { return find<QLineEdit>("txtRxFreq"); }
    QLineEdit* tx() const { return find<QLineEdit>("TxtTxFreq"); }
    QLineEdit* name() const { return find<QLineEdit>("TxtChName"); }
    QComboBox* list(const char* n) const { return find<QComboBox>(n); }
    QCheckBox* check(const char* n) const { return find<QCheckBox>(n); }
    // In this dialog OK is Command2 and Cancel is Command1.
    QPushButton* okButton() const { return find<QPushButton>("Command2"); }
    QPushButton* cancelButton() const { return find<QPushButton>("Command1"); }
    // Returns an empty name when no widget has the focus, so comparisons fail instead of
    // dereferencing null.
    static QString focusName() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Opens the dialog as the main window does, but without blocking; true once the RX box
    // has the keyboard focus.
    [[nodiscard]] bool open(int channel) {
        // Captures the RX and TX texts at each message, so a slot can tell whether a box was
        // corrected before the warning appeared.
        f_.prompter.watch = [this] { return QStringList{rx()->text(), tx()->text()}; };
        // Opening is not enough, because the RX box takes the focus later. The wait makes sure
        // typed keys reach it.
        return f_.open(state_, f_.prompter, channel) &&
               QTest::qWaitFor([] { return focusName() == u"txtRxFreq"; });
    }

    // Types into the control that has the focus; the RX, TX and name boxes have their text
    // selected on entry, so typing replaces it.
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Moves the focus with Enter from the focused control to the control named.
    static void enterUntil(const QString& target) {
        // Presses Enter at most 16 times. If the target is never reached, the QCOMPARE fails
        // instead of the loop running forever.
        for (int i = 0; i < 16 && focusName() != target; ++i)
            press(Qt::Key_Return);
        QCOMPARE(focusName(), target);
    }
    void clickOk() { QTest::mouseClick(okButton(), Qt::LeftButton); }

    // Each list gives its current index, -1 when cleared, and each check box gives 0 or 1. The
    // fixed order lets one compare cover all of them.
    QStringList fieldStates() const {
        QStringList states;
        for (const char* n :
             {"cboDecode", "cboEncode", "cboTxPower", "cboBankWide", "cboChOption", "cboChBeat"})
            states << QStringLiteral("%1=%2").arg(QLatin1String(n)).arg(list(n)->currentIndex());
        for (const char* n : {"chkChVox", "chkChBCL", "chkChScan", "chkChTxStop"})
            states << QStringLiteral("%1=%2").arg(QLatin1String(n)).arg(check(n)->isChecked());
        return states;
    }
    // Which of the controls after the RX box are enabled.
    QList<bool> enabledFields() const {
        // RX is left out because it stays enabled even on an empty channel.
        QList<bool> enabled;
        for (const char* n :
             {"TxtTxFreq", "cboDecode", "cboEncode", "cboTxPower", "cboBankWide", "cboChOption",
              "TxtChName", "chkChVox", "chkChBCL", "chkChScan", "chkChTxStop"})
            enabled << find(n)->isEnabled();
        return enabled;
    }
    // Eleven values, one for each control that enabledFields reports.
    static QList<bool> all(bool value) { return QList<bool>(11, value); }

    QStringList messages() const {
        QStringList texts;
        for (const Prompt& prompt : f_.prompter.asked) {
            // A prompt that is not the one-button warning gets a marker entry before its text, so
            // the comparison fails on it.
            if (prompt.title != QStringLiteral("Orvel") || prompt.icon != PromptIcon::Exclamation ||
                prompt.buttons != PromptButtons::Ok)
                texts << QStringLiteral("<not a warning>");
            texts << prompt.text;
        }
        return texts;
    }

    // Names take five bytes per channel from 0xA10, so channel 3's name starts at 0xA1A.
    std::array<Byte, 5> nameBytes(int channel) const {
        std::array<Byte, 5> result{};
        for (int i = 0; i < 5; ++i)
            result[i] = state_.image.read(0xA10 + 5 * (channel - 1) + i);
        return result;
    }

  private slots:
    void init() {
        f_.reset();
        // Each slot gets a fresh state. The band and the largest offset derived from it are set
        // before the default image is built.
        state_ = AppState{};
        state_.bandLimits = k134to176;
        state_.maxOffset = maxOffset(k134to176);
        buildDefaultImage(state_.image, k134to176);
    }
    void cleanup() { f_.finish(); }

    void opensAnEmptyChannelWithOnlyTheRxBoxEnabled_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("nameFrame");
        QTest::addColumn<QString>("ok");
        QTest::newRow("English") << int(Language::English) << "Channel E&dit"
                                 << "Channel 7"
                                 << "ChannelName"
                                 << "&OK";
        QTest::newRow("Chinese") << int(Language::Chinese) << "信道编辑(&d)"
                                 << "信道 7"
                                 << "信道名称"
                                 << "确定(&O)";
    }
    void opensAnEmptyChannelWithOnlyTheRxBoxEnabled() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, number);
        QFETCH(QString, nameFrame);
        QFETCH(QString, ok);
        // The language is set before opening, because the dialog's texts are checked right after.
        setLanguage(static_cast<Language>(language));
        QVERIFY(open(7));

        QCOMPARE(f_.dialog->objectName(), QStringLiteral("frmMrEdit"));
        QCOMPARE(f_.dialog->windowTitle(), title);
        QCOMPARE(find<QLabel>("lblChNum10")->text(), number);
        QVERIFY(find<QLabel>("lblChNum10")->font().bold());
        QCOMPARE(find<QGroupBox>("Frame2")->title(), nameFrame);
        QCOMPARE(okButton()->text(), ok);
        QCOMPARE(rx()->text(), QString());
        QCOMPARE(tx()->text(), QString());
        QCOMPARE(name()->text(), QString());
        // On an empty channel every control after RX is disabled.
        QCOMPARE(enabledFields(), all(false));
        QVERIFY(rx()->isEnabled());
        QVERIFY(okButton()->isEnabled() && cancelButton()->isEnabled());
        // Both tone lists start with no entry selected.
        QCOMPARE(list("cboDecode")->currentIndex(), -1);
        QCOMPARE(list("cboEncode")->currentIndex(), -1);
        // The beat shift list and Label17 exist but are hidden.
        QVERIFY(!list("cboChBeat")->isVisible());
        QVERIFY(!find<QLabel>("Label17")->isVisible());
        QCOMPARE(list("cboDecode")->count(), toneListCount);
    }

    // A record with values no list can show: power 3, option 3, beat shift 2, an unknown tone
    // family, a tone past the list's end, and a raster nibble that disagrees with the frequency.
    void opensAHandMadeChannelAndOkNormalisesIt() {
        putChannel(state_.image, 5,
                   bytes({0x25, 0x06, 0x50, 0x14, 0x00, 0x00, 0x06, 0x00, // 145.00625, offset 0.6
                          0x05, 0x03, 0x02, 0x7F, 0xAF, 0xF0, 0x12, 0x34}),
                   true);
        // The name is stored in lower case and is shorter than five characters. The box shows it
        // upper-cased and padded with spaces.
        writeChannelName(state_.image, 5, "ab");
        QVERIFY(open(5));

        QCOMPARE(rx()->text(), QStringLiteral("145.00625"));
        QCOMPARE(rx()->selectedText(), rx()->text());
        // TX is RX minus the 0.6 MHz offset: 145.00625 - 0.6 = 144.40625.
        QCOMPARE(tx()->text(), QStringLiteral("144.40625"));
        QCOMPARE(list("cboDecode")->currentText(), QStringLiteral("None"));
        QCOMPARE(list("cboEncode")->currentIndex(), -1); // no entry for 0x02 0x7F
        QCOMPARE(list("cboTxPower")->currentText(), QStringLiteral("High"));
        QCOMPARE(list("cboBankWide")->currentText(), QStringLiteral("Narrow"));
        QCOMPARE(list("cboChOption")->currentText(), QStringLiteral("Off"));
        QCOMPARE(list("cboChBeat")->currentText(), QStringLiteral("Off"));
        for (const char* n : {"chkChVox", "chkChBCL", "chkChScan", "chkChTxStop"})
            QVERIFY2(check(n)->isChecked(), n);
        QCOMPARE(name()->text(), QStringLiteral("AB   "));
        // The channel is in use, so every control is enabled.
        QCOMPARE(enabledFields(), all(true));

        clickOk();
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QVERIFY(f_.prompter.asked.isEmpty());
        // Minus 0.6 MHz, decode None, the odd encode code kept, High, 6.25 kHz from the
        // frequency, the switches kept, bytes 14-15 cleared.
        QCOMPARE(state_.image.readBlock(5),
                 bytes({0x25, 0x06, 0x50, 0x14, 0x00, 0x00, 0x06, 0x00, 0xFF, 0xFF, 0x02, 0x7F,
                        0x82, 0xF1, 0x00, 0x00}));
        // OK keeps the channel scanned and in use.
        QVERIFY(isChannelScanned(state_.image, 5));
        QVERIFY(!isChannelEmpty(state_.image, 5));
        // The padding shown in the box is written back as spaces, 0x20.
        QCOMPARE(nameBytes(5), (std::array<Byte, 5>{0x41, 0x42, 0x20, 0x20, 0x20}));
    }

    // The beat shift list is never shown, but its value goes through OK; only 1 means On.
    void theHiddenBeatShiftTravelsThroughOk_data() {
        // The value is byte 12 of the record. Its high nibble varies per row, while the low nibble
        // 2 is kept.
        QTest::addColumn<int>("storedFlags");
        QTest::addColumn<int>("okFlags");
        QTest::newRow("on") << 0x12 << 0x12;
        QTest::newRow("off") << 0x02 << 0x02;
        QTest::newRow("2 reads as off") << 0x22 << 0x02;
        QTest::newRow("3 reads as off") << 0x32 << 0x02;
    }
    void theHiddenBeatShiftTravelsThroughOk() {
        QFETCH(int, storedFlags);
        QFETCH(int, okFlags);
        Block record = k145000;
        record[12] = static_cast<Byte>(storedFlags);
        putChannel(state_.image, 2, record);
        QVERIFY(open(2));
        clickOk();
        // Channel 2's block starts at 0x020, so byte 12 is read at 0x02C.
        QCOMPARE(int(state_.image.read(0x02C)), okFlags);
    }

    void rxIsClampedOrSnappedWhenLeft_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("outOfRange");
        // 176 is outside the band because the top is exclusive. The box shows the highest 5 kHz
        // step below it, 175.995.
        QTest::newRow("upper edge") << "176"
                                    << "175.99500" << true;
        QTest::newRow("far above") << "999"
                                   << "175.99500" << true;
        // A value below the bottom is clamped up to 134.00000. 134 itself is inside and gives no
        // warning.
        QTest::newRow("below") << "133.5"
                               << "134.00000" << true;
        QTest::newRow("lower edge") << "134"
                                    << "134.00000" << false;
        // 145.0056 is 0.0006 from 145.005 but 0.00065 from 145.00625, so the 5 kHz step wins.
        QTest::newRow("nearer 5 kHz") << "145.0056"
                                      << "145.00500" << false;
        QTest::newRow("on 6.25 kHz") << "145.00625"
                                     << "145.00625" << false;
        QTest::newRow("on 12.5 kHz") << "145.0125"
                                     << "145.01250" << false;
        // 62.5 Hz from 145.00500 and 145.00625: the grid takes 145.00500, the dialog 145.00625.
        QTest::newRow("tie") << "145.005625"
                             << "145.00625" << false;
        // Refused keys are dropped one by one, leaving 145.5.
        QTest::newRow("letters dropped") << "1a4-5,.5x"
                                         << "145.50000" << false;
        // A lone point reads as a value below the band and is clamped to 134 with a warning.
        QTest::newRow("point only") << "."
                                    << "134.00000" << true;
    }
    void rxIsClampedOrSnappedWhenLeft() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, outOfRange);
        putChannel(state_.image, 2, k145000);
        const MemoryImage before = state_.image;
        QVERIFY(open(2));

        // The reply is queued before typing, because the warning appears when Tab leaves the box.
        if (outOfRange)
            f_.prompter.answerNext(PromptAnswer::Ok);
        type(typed);
        press(Qt::Key_Tab);
        QCOMPARE(rx()->text(), shown);
        // Tab moves on to TX whether or not the entry was corrected.
        QCOMPARE(focusName(), QStringLiteral("TxtTxFreq"));
        if (outOfRange) {
            QCOMPARE(messages(), QStringList{kOutOfRange});
            QCOMPARE(f_.prompter.shownAtMessage.front().front(), shown); // corrected first
        } else {
            QCOMPARE(messages(), QStringList());
        }
        QVERIFY(state_.image == before); // only OK writes
    }

    void txIsClampedOrRoundedOntoTheRaster_data() {
        QTest::addColumn<bool>("rx6_25");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("outOfRange");
        QTest::addColumn<int>("rasterNibble");
        // With RX on 6.25 kHz, 145.02 goes to 145.01875, which is 0.00125 away, rather than
        // 145.025, which is 0.005 away. Nibble 1 is stored.
        QTest::newRow("6.25 kHz raster") << true << "145.02"
                                         << "145.01875" << false << 1;
        // With RX on 5 kHz, 145.02 is already on the raster and nibble 0 is stored.
        QTest::newRow("5 kHz raster") << false << "145.02"
                                      << "145.02000" << false << 0;
        // 145.025 lies on both rasters and is stored with nibble 0.
        QTest::newRow("on both rasters") << true << "145.025"
                                         << "145.02500" << false << 0;
        // A clamped value stays at 175.995 and is not moved onto the 6.25 kHz raster.
        QTest::newRow("above, not rounded") << true << "176.5"
                                            << "175.99500" << true << 0;
        QTest::newRow("below") << false << "20"
                               << "134.00000" << true << 0;
    }
    void txIsClampedOrRoundedOntoTheRaster() {
        QFETCH(bool, rx6_25);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, outOfRange);
        QFETCH(int, rasterNibble);
        putChannel(state_.image, 2, rx6_25 ? k145006 : k145000);
        QVERIFY(open(2));

        press(Qt::Key_Return); // to the TX box, through the RX commit
        QCOMPARE(focusName(), QStringLiteral("TxtTxFreq"));
        // The TX box's text is fully selected on entry, so the typed value replaces it.
        QCOMPARE(tx()->selectedText(), tx()->text());
        if (outOfRange)
            f_.prompter.answerNext(PromptAnswer::Ok);
        type(typed);
        press(Qt::Key_Return);
        QCOMPARE(tx()->text(), shown);
        QCOMPARE(messages(), outOfRange ? QStringList{kOutOfRange} : QStringList());

        clickOk();
        // The raster stored is that of the transmit frequency, committed last.
        QCOMPARE(state_.image.read(0x02D) & 0x0F, rasterNibble);
        // The grid's TX column shows the same text as the box.
        QCOMPARE(channelGridRow(state_.image, 2)[GridColumn::Tx], shown.toStdString());
    }

    // The record's TX is 145.02, on the 5 kHz raster.
    void rxCommitMovesTheTransmitFrequencyOntoTheNewRaster() {
        putChannel(state_.image, 2,
                   bytes({0x00, 0x00, 0x50, 0x14, 0x00, 0x20, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                          0x42, 0x00})); // TX 145.02
        QVERIFY(open(2));
        QCOMPARE(tx()->text(), QStringLiteral("145.02000"));
        // Moving RX to 145.00625 puts it on the 6.25 kHz raster, and TX moves to the nearest step
        // on that raster, 145.01875.
        type(QStringLiteral("145.00625"));
        press(Qt::Key_Tab);
        QCOMPARE(tx()->text(), QStringLiteral("145.01875"));
    }

    void aFirstFrequencyDefinesTheChannel() {
        writeChannelName(state_.image, 3, "OLD"); // left behind by the grid's erase
        QVERIFY(open(3));
        type(QStringLiteral("145.5"));
        // Keypad Enter also commits and moves on.
        press(Qt::Key_Enter);

        QCOMPARE(rx()->text(), QStringLiteral("145.50000"));
        // The first frequency of an empty channel is copied to TX, making the channel simplex.
        QCOMPARE(tx()->text(), QStringLiteral("145.50000"));
        QCOMPARE(focusName(), QStringLiteral("TxtTxFreq"));
        QCOMPARE(enabledFields(), all(true));
        // The defaults are the first entry of each list, except power at index 2 (High), and every
        // switch off.
        QCOMPARE(fieldStates(),
                 (QStringList{"cboDecode=0", "cboEncode=0", "cboTxPower=2", "cboBankWide=0",
                              "cboChOption=0", "cboChBeat=0", "chkChVox=0", "chkChBCL=0",
                              "chkChScan=0", "chkChTxStop=0"}));
        // The leftover name is not shown in the box.
        QCOMPARE(name()->text(), QString());
        QCOMPARE(messages(), QStringList());

        clickOk();
        // The stored block equals k145000 except at byte 2, where the frequency differs, with
        // bytes 14 and 15 zero.
        QCOMPARE(state_.image.readBlock(3), bytes({0x00, 0x00, 0x55, 0x14, 0, 0, 0, 0, 0xFF, 0xFF,
                                                   0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00}));
        QVERIFY(!isChannelEmpty(state_.image, 3));
        QVERIFY(!isChannelScanned(state_.image, 3));
        // The leftover name is erased to 0xFF on OK, because the box was empty.
        QCOMPARE(nameBytes(3), (std::array<Byte, 5>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
        ChannelGridRow row;
        row.cells = {"145.50000", "145.50000", "None", "None", "High", "no"};
        QVERIFY(channelGridRow(state_.image, 3) == row);
    }

    void anEmptiedRxBoxEmptiesTheChannel() {
        // Channel 9 is in use and scanned, with tones and flags set. The names on channels 8 and
        // 10 check that emptying touches only channel 9.
        putChannel(
            state_.image, 9,
            bytes({0x00, 0x00, 0x50, 0x14, 0, 0, 0x06, 0, 0x00, 0x05, 0x01, 0x02, 0x45, 0xC0}),
            true);
        writeChannelName(state_.image, 8, "EIGHT");
        writeChannelName(state_.image, 9, "NINE");
        writeChannelName(state_.image, 10, "TEN");
        QVERIFY(open(9));

        press(Qt::Key_Backspace); // the selected text goes
        press(Qt::Key_Tab);
        // Committing an empty RX clears TX and the name and disables everything after RX.
        QCOMPARE(tx()->text(), QString());
        QCOMPARE(name()->text(), QString());
        QCOMPARE(enabledFields(), all(false));
        QCOMPARE(fieldStates(),
                 (QStringList{"cboDecode=-1", "cboEncode=-1", "cboTxPower=-1", "cboBankWide=-1",
                              "cboChOption=-1", "cboChBeat=-1", "chkChVox=0", "chkChBCL=0",
                              "chkChScan=0", "chkChTxStop=0"}));
        QCOMPARE(focusName(), QStringLiteral("Command2")); // the next enabled control

        press(Qt::Key_Return); // Enter on OK presses it
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        // Every byte of the record is erased.
        QCOMPARE(state_.image.readBlock(9), erasedBlock());
        QVERIFY(state_.image.bit(0xCB1, 0));
        QVERIFY(state_.image.bit(0xCC1, 0));
        // Only channel 9's five name bytes are erased; its neighbours keep theirs.
        QCOMPARE(nameBytes(9), (std::array<Byte, 5>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
        QCOMPARE(readChannelName(state_.image, 8), std::string("EIGHT"));
        QCOMPARE(readChannelName(state_.image, 10), std::string("TEN"));
        // The grid row of an emptied channel is the default, empty row.
        QVERIFY(channelGridRow(state_.image, 9) == ChannelGridRow{});
    }

    void anEmptiedChannelCanBeDefinedAgain() {
        // The old record has tones and flags set, so the defaults checked below show that they are
        // not restored.
        putChannel(state_.image, 4,
                   bytes({0x00, 0x00, 0x50, 0x14, 0, 0, 0, 0, 0x00, 0x05, 0xFF, 0xFF, 0x40, 0x60}));
        QVERIFY(open(4));
        press(Qt::Key_Backspace);
        press(Qt::Key_Tab);
        QCOMPARE(enabledFields(), all(false));
        // The focus is put back on RX directly, as a click would.
        rx()->setFocus(Qt::MouseFocusReason);
        type(QStringLiteral("150"));
        press(Qt::Key_Tab);
        QCOMPARE(tx()->text(), QStringLiteral("150.00000"));
        QCOMPARE(enabledFields(), all(true));
        QCOMPARE(fieldStates().first(), QStringLiteral("cboDecode=0")); // defaults, not the old
        clickOk();
        // Apart from bytes 2 and 3, which hold the new frequency, this is the same default record
        // a first frequency stores on an empty channel.
        QCOMPARE(state_.image.readBlock(4), bytes({0x00, 0x00, 0x00, 0x15, 0, 0, 0, 0, 0xFF, 0xFF,
                                                   0xFF, 0xFF, 0x02, 0x00, 0, 0}));
    }

    // OK with a channel in use and the TX box emptied stores a simplex channel.
    void anEmptiedTxBoxStoresSimplex() {
        putChannel(state_.image, 1,
                   bytes({0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x06, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                          0x41, 0x00})); // 145.5, +0.6, Mid
        QVERIFY(open(1));
        press(Qt::Key_Tab);
        // 145.5 + 0.6 = 146.1.
        QCOMPARE(tx()->text(), QStringLiteral("146.10000"));
        // Delete removes the selected TX text.
        press(Qt::Key_Delete);
        QCOMPARE(tx()->text(), QString());
        clickOk();
        QCOMPARE(messages(), QStringList());
        // OK stores no offset bytes, and byte 12 becomes 0x01.
        QCOMPARE(state_.image.readBlock(1), bytes({0x00, 0x00, 0x55, 0x14, 0, 0, 0, 0, 0xFF, 0xFF,
                                                   0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}));
        // An empty TX shows in the grid as the RX value.
        QCOMPARE(channelGridRow(state_.image, 1)[GridColumn::Tx], std::string("145.50000"));
    }

    void storesEveryFieldChosenFromTheKeyboard() {
        // Channel 128 is the highest the entry point accepts, and its RX sits on 6.25 kHz.
        putChannel(state_.image, 128, k145006);
        QVERIFY(open(128));
        // 146.0125 and the TX typed next, 145.4125, are 0.6 MHz apart, so OK stores a minus
        // offset.
        type(QStringLiteral("146.0125"));
        press(Qt::Key_Return);
        type(QStringLiteral("145.4125"));
        press(Qt::Key_Return);
        press(Qt::Key_End); // decode: the last DCS inverted code
        press(Qt::Key_Return);
        press(Qt::Key_Down); // encode: 67.0
        press(Qt::Key_Return);
        press(Qt::Key_Up); // High to Mid
        press(Qt::Key_Return);
        press(Qt::Key_Down); // Narrow
        press(Qt::Key_Return);
        press(Qt::Key_Down); // Compand
        press(Qt::Key_Return);
        // The name is typed in lower case and stored as R1, followed by 0xFF.
        type(QStringLiteral("r1"));
        press(Qt::Key_Return);
        press(Qt::Key_Space); // VOX
        press(Qt::Key_Return);
        press(Qt::Key_Return); // BCL stays off
        press(Qt::Key_Space);  // Scan Add
        press(Qt::Key_Return);
        press(Qt::Key_Space); // Tx Stop
        press(Qt::Key_Return);
        // After the last check box, Enter reaches OK, and the next Enter presses it.
        QCOMPARE(focusName(), QStringLiteral("Command2"));
        press(Qt::Key_Return);

        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(messages(), QStringList());
        // Minus 0.6 MHz, decode 0x02 0x6A, encode 0x00 0x00, Compand and Mid, 6.25 kHz raster
        // with TX stop, VOX and Narrow.
        QCOMPARE(state_.image.readBlock(128),
                 bytes({0x50, 0x12, 0x60, 0x14, 0x00, 0x00, 0x06, 0x00, 0x02, 0x6A, 0x00, 0x00,
                        0x85, 0x71, 0x00, 0x00}));
        // Scan Add sets the channel's scanned flag.
        QVERIFY(isChannelScanned(state_.image, 128));
        QCOMPARE(nameBytes(128), (std::array<Byte, 5>{'R', '1', 0xFF, 0xFF, 0xFF}));
    }

    void enterMovesThroughTheFocusOrderAndSelectsTheBoxes() {
        putChannel(state_.image, 6, k145000);
        writeChannelName(state_.image, 6, "AB");
        QVERIFY(open(6));
        // Starts from RX and records the focus after each of twelve Enters.
        QStringList visited{focusName()};
        for (int i = 0; i < 12; ++i) {
            press(Qt::Key_Return);
            visited << focusName();
            // Each line box reached must have its whole text selected.
            if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                QVERIFY2(box->hasSelectedText() && box->selectedText() == box->text(),
                         qPrintable(box->objectName()));
        }
        press(Qt::Key_Tab); // Enter on OK would press it
        visited << focusName();
        QCOMPARE(visited,
                 (QStringList{"txtRxFreq", "TxtTxFreq", "cboDecode", "cboEncode", "cboTxPower",
                              "cboBankWide", "cboChOption", "TxtChName", "chkChVox", "chkChBCL",
                              "chkChScan", "chkChTxStop", "Command2", "Command1"}));
        // Enter on the last check box moved the focus to OK without pressing it, so the dialog is
        // still open.
        QVERIFY(f_.dialog->isVisible());
        QCOMPARE(messages(), QStringList());
    }

    void nameKeysAreFilteredAndUpperCased() {
        putChannel(state_.image, 3, k145000);
        QVERIFY(open(3));
        enterUntil(QStringLiteral("TxtChName"));
        // Dots, commas, slashes, colons, the at sign, braces and tildes are refused. Letters are
        // upper-cased, and at most five characters fit.
        type(QStringLiteral("a.b,c/d:e@f{~"));
        QCOMPARE(name()->text(), QStringLiteral("ABCDE")); // the sixth letter finds no room
        name()->selectAll();
        type(QStringLiteral("x")); // five characters: a key is refused even over a selection
        QCOMPARE(name()->text(), QStringLiteral("ABCDE"));
        press(Qt::Key_Backspace);
        QCOMPARE(name()->text(), QString()); // Backspace takes the selection
        // Space, *, +, - and digits are accepted, but only the first five characters fit.
        type(QStringLiteral(" *+-09AZ[\\]^_`"));
        QCOMPARE(name()->text(), QStringLiteral(" *+-0"));
        name()->clear();
        // Brackets, backslash, caret, underscore and backquote are accepted as typed, and the
        // backquote is not upper-cased.
        type(QStringLiteral("[\\]^_"));
        press(Qt::Key_Backspace);
        type(QStringLiteral("`"));
        QCOMPARE(name()->text(), QStringLiteral("[\\]^`"));
    }

    void pastedNamesAreFilteredOrRefused_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        // Pasted text is filtered character by character, as typing is, and then upper-cased.
        QTest::newRow("filtered") << ""
                                  << "h.i-j!k"
                                  << "HI-JK";
        // Characters that do not fit in a single byte are dropped, while the a and the space
        // remain.
        QTest::newRow("not single-byte") << "" << QString::fromUtf8("中a é") << "A ";
        // Longer text is cut at five characters.
        QTest::newRow("too long") << ""
                                  << "abcdef"
                                  << "ABCDE";
        // Room is judged after filtering: c.d.e becomes CDE, which fits after AB.
        QTest::newRow("fits after the filter") << "AB"
                                               << "c.d.e"
                                               << "ABCDE";
        // With one place left, only the first pasted character goes in.
        QTest::newRow("room for one") << "ABCD"
                                      << "xy"
                                      << "ABCDX";
        QTest::newRow("nothing it holds") << "AB"
                                          << ".,!"
                                          << "AB";
        QTest::newRow("no room") << "ABCDE"
                                 << "x"
                                 << "ABCDE";
    }
    void pastedNamesAreFilteredOrRefused() {
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        putChannel(state_.image, 3, k145000);
        QVERIFY(open(3));
        enterUntil(QStringLiteral("TxtChName"));
        name()->setText(before); // the cursor at its end
        QGuiApplication::clipboard()->setText(clipboard);
        // Ctrl+V goes through the same filter as the keys.
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(name()->text(), after);
    }

    // Text from any source passes the filter typing passes; text holding anything but a
    // frequency is refused whole, and the selected frequency stays as it was (an empty RX box
    // would empty the channel, a pasted sentence must not become a frequency).
    void insertedFrequenciesAreFilteredOrLeaveTheBox_data() {
        QTest::addColumn<Insertion>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // Each insertion way gets a row with no digit, which must leave 145.00000, and a row with
        // digits inside a sentence.
        for (const Insertion way : kEveryInsertion) {
            const QByteArray name(insertionName(way));
            QTest::newRow(name + ", no digit") << way << "FM simplex"
                                               << "145.00000";
            if (way != Insertion::Drop) // a drop lands beside the selection, not over it
                QTest::newRow(name + ", a frequency") << way << "146.52"
                                                      << "146.52000";
            // Typed, each key is judged alone: the letters are refused, the digits kept.
            QTest::newRow(name + ", digits in a sentence")
                << way << "FM 146.52 simplex"
                << (way == Insertion::Typed ? "146.52000" : "145.00000");
        }
    }
    void insertedFrequenciesAreFilteredOrLeaveTheBox() {
        QFETCH(Insertion, way);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        putChannel(state_.image, 3, k145000);
        QVERIFY(open(3));
        // The existing frequency is selected, so an accepted insertion replaces it.
        QCOMPARE(rx()->selectedText(), QStringLiteral("145.00000"));

        insertText(rx(), way, text);
        // Tab commits the box before OK is clicked.
        press(Qt::Key_Tab);
        clickOk();

        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(channelGridRow(state_.image, 3)[GridColumn::Rx]), stored);
        // A refused insertion keeps a valid frequency, so no warning is shown.
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    void aNameRoundTripsWithItsPadding() {
        putChannel(state_.image, 3, k145000);
        QVERIFY(open(3));
        enterUntil(QStringLiteral("TxtChName"));
        // The name is typed in lower case, and its unused bytes are stored as 0xFF.
        type(QStringLiteral("ab"));
        clickOk();
        QCOMPARE(nameBytes(3), (std::array<Byte, 5>{0x41, 0x42, 0xFF, 0xFF, 0xFF}));

        QVERIFY(open(3));
        // Reopened, the box pads the name with spaces.
        QCOMPARE(name()->text(), QStringLiteral("AB   "));
        clickOk();
        // A second OK stores the spaces, so the bytes do not return to 0xFF.
        QCOMPARE(nameBytes(3), (std::array<Byte, 5>{0x41, 0x42, 0x20, 0x20, 0x20}));
    }

    // The access key presses OK without moving the focus; the RX entry is still checked.
    void okByItsAccessKeyCommitsTheBoxFirst() {
        // Channel 2 is empty here, so the first frequency typed defines it.
        QVERIFY(open(2));
        f_.prompter.answerNext(PromptAnswer::Ok);
        // 200 is above the band, so committing warns and clamps it to 175.995.
        type(QStringLiteral("200"));
        press(Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(!f_.dialog->isVisible()); // the access key's click is animated
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(messages(), QStringList{kOutOfRange});
        QCOMPARE(channelGridRow(state_.image, 2)[GridColumn::Rx], std::string("175.99500"));
    }

    // A message box shown while a click moves the focus takes the release of that click; the
    // press on OK alone finishes after the message, as the access key does.
    void okPressedAfterAnOutOfBandEntryFinishesAfterTheMessage() {
        putChannel(state_.image, 2, k145000);
        QVERIFY(open(2));
        f_.prompter.answerNext(PromptAnswer::Ok);
        type(QStringLiteral("200"));

        // Only the press is sent, and the dialog closes after the warning.
        QTest::mousePress(okButton(), Qt::LeftButton);
        QCoreApplication::processEvents();

        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(messages(), QStringList{kOutOfRange});
        QCOMPARE(channelGridRow(state_.image, 2)[GridColumn::Rx], std::string("175.99500"));
    }

    // A wheel passing over a list changes nothing; the list that has the focus turns.
    void theWheelTurnsOnlyTheFocusedList() {
        putChannel(state_.image, 3, k145000);
        QVERIFY(open(3));
        QComboBox* power = list("cboTxPower");
        // Power starts at index 2, High.
        QCOMPARE(power->currentIndex(), 2);
        // The list does not have the focus, so its index stays the same and the focus stays in RX.
        turnWheel(power, -1);
        QCOMPARE(power->currentIndex(), 2);
        QCOMPARE(focusName(), QStringLiteral("txtRxFreq"));

        power->setFocus(Qt::TabFocusReason);
        turnWheel(power, -1);
        // With the focus, the same wheel step moves power to index 1.
        QCOMPARE(power->currentIndex(), 1);
    }

    void clickingOkCommitsTheRxEntry() {
        QVERIFY(open(2));
        // 145.0031 is 0.0019 from 145.005 and 0.0031 from 145.000, so it snaps up. The channel is
        // empty, so TX copies RX.
        type(QStringLiteral("145.0031"));
        clickOk();
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(channelGridRow(state_.image, 2)[GridColumn::Rx], std::string("145.00500"));
        QCOMPARE(channelGridRow(state_.image, 2)[GridColumn::Tx], std::string("145.00500"));
    }

    void cancelAndEscStoreNothing_data() {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Cancel click") << "click";
        QTest::newRow("Cancel by Enter") << "Enter";
        QTest::newRow("Cancel access key") << "Alt+C";
    }
    void cancelAndEscStoreNothing() {
        QFETCH(QString, closeBy);
        putChannel(state_.image, 2, k145000);
        // A name is stored so that the final compare also covers the name bytes.
        writeChannelName(state_.image, 2, "KEEP");
        const MemoryImage before = state_.image;
        QVERIFY(open(2));
        // RX, TX, the name and VOX are all changed before closing, and none of these changes may
        // reach the image.
        type(QStringLiteral("150"));
        press(Qt::Key_Tab);
        type(QStringLiteral("151"));
        enterUntil(QStringLiteral("TxtChName"));
        press(Qt::Key_Backspace);
        type(QStringLiteral("x"));
        enterUntil(QStringLiteral("chkChVox"));
        press(Qt::Key_Space);
        rx()->setFocus(Qt::MouseFocusReason);
        type(QStringLiteral("999")); // not committed: leaving for Cancel checks nothing

        if (closeBy == QLatin1String("Esc")) {
            press(Qt::Key_Escape);
        } else if (closeBy == QLatin1String("click")) {
            QTest::mouseClick(cancelButton(), Qt::LeftButton);
        } else if (closeBy == QLatin1String("Enter")) {
            press(Qt::Key_Tab, Qt::ShiftModifier); // back from the RX box to Cancel
            QCOMPARE(focusName(), QStringLiteral("Command1"));
            press(Qt::Key_Return);
        } else {
            press(Qt::Key_C, Qt::AltModifier);
        }
        QTRY_VERIFY(!f_.dialog->isVisible()); // the access key's click is animated
        QCOMPARE(f_.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(messages(), QStringList());
        QVERIFY(state_.image == before);
    }

    void theEntryPointRunsTheDialogModally_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("changed"); // the channel OK writes
        // Each row gives the channel passed, whether the modal dialog is confirmed, and which
        // channel OK writes, or 0 for none.
        QTest::newRow("OK") << 12 << true << 12;
        QTest::newRow("Esc") << 12 << false << 0;
        // A channel of 0 is outside 1 to 128, so channel 1 opens.
        QTest::newRow("outside 1-128 opens channel 1") << 0 << true << 1;
    }
    void theEntryPointRunsTheDialogModally() {
        QFETCH(int, channel);
        QFETCH(bool, confirm);
        QFETCH(int, changed);
        const MemoryImage before = state_.image;
        QString seenTitle;
        // Closes whatever is still open after a while, so that a failure cannot hang the run.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        guard.start(10'000);
        // Runs once the entry point has entered its modal loop, when the dialog is the active
        // modal widget.
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            QVERIFY(QTest::qWaitForWindowActive(modal));
            seenTitle = modal->findChild<QLabel*>(QStringLiteral("lblChNum10"))->text();
            // The focus is in RX, so 160 replaces the selected text.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("160"));
            QTest::keyClick(QApplication::focusWidget(), confirm ? Qt::Key_O : Qt::Key_Escape,
                            confirm ? Qt::AltModifier : Qt::NoModifier);
        });
        // editChannel blocks until the dialog closes and returns whether OK stored.
        const bool stored = editChannel(nullptr, state_, f_.prompter, channel);
        QCOMPARE(stored, confirm);
        // The number label names the channel that was opened: channel 1 for the out-of-range row,
        // otherwise the one passed.
        QCOMPARE(seenTitle, QStringLiteral("Channel %1").arg(changed ? changed : channel));
        if (changed) {
            QCOMPARE(channelGridRow(state_.image, changed)[GridColumn::Rx],
                     std::string("160.00000"));
        } else {
            // After Esc, the image is left as it was.
            QVERIFY(state_.image == before);
        }
    }
};

ORVEL_QTEST_MAIN(ChannelEditDialogTest)
#include "channel_edit_dialog_test.moc"
