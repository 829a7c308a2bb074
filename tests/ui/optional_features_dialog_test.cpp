// SPDX-License-Identifier: GPL-3.0-or-later
// The optional features dialog as a user meets it: what it shows for an image, choosing and
// typing, the power-on message and the password with its PIN, and what OK, Cancel and Esc
// leave in the image.

#include "app_state.h"
#include "dialog_fixture.h"
#include "dialogs/optional_features_dialog.h"
#include "image/default_image.h"
#include "image_bytes.h"
#include "input_events.h"
#include "qt_test_main.h"
#include "text/string_table.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

using namespace orvel;
using namespace orvel::testing;

namespace {

// Text of the warning the dialog raises when the PIN is not four digits; verifyPinMessages
// compares every recorded prompt against it.
const QString kPinMessage = QStringLiteral("Password must be 4 digits");

// Every test starts from the image buildDefaultImage writes with these arguments, so the factory
// values the tests check are the ones it puts there.
MemoryImage newImage() {
    MemoryImage image;
    buildDefaultImage(image, {134, 176});
    return image;
}

// The addresses the dialog may write: the settings bytes 0xC90-0xC97, 0xC9A, the PIN and message
// area 0xCA0-0xCAF, and the scrambler byte 0xFF2. okOnANewImageWritesTheFixedBytes checks that OK
// leaves every other byte as it was.
bool ownedBySettings(Address a) {
    return (a >= 0xC90 && a <= 0xC97) || a == 0xC9A || (a >= 0xCA0 && a <= 0xCAF) || a == 0xFF2;
}

} // namespace

// Each private slot is one test. Qt runs init before and cleanup after each one, so every test
// gets a fresh fixture and a fresh image_.
class OptionalFeaturesDialogTest : public QObject {
    Q_OBJECT

    MemoryImage image_;
    // The tests use f_.dialog as the dialog under test and f_.prompter as the recorder of every
    // prompt it raises (asked). answerNext sets the answer the prompter gives to the next prompt.
    DialogFixture<OptionalFeaturesDialog> f_;

    // Opens the dialog on image_ and waits until it has the focus.
    [[nodiscard]] bool open() { return f_.open(image_, f_.prompter); }

    // qFatal stops the whole run when no child has this object name, so a renamed control shows up
    // at once and no test goes on with a null widget.
    template <typename T = QWidget> T* find(const char* name) const {
        T* widget = f_.dialog->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    // Short typed lookups over find, so each test can name a control by the object name the dialog
    // gives it.
    QComboBox* list(const char* name) const { return find<QComboBox>(name); }
    QLineEdit* box(const char* name) const { return find<QLineEdit>(name); }
    QCheckBox* check(const char* name) const { return find<QCheckBox>(name); }
    QTabWidget* tabs() const { return f_.dialog->findChild<QTabWidget*>(); }
    QLineEdit* message() const { return box("txtPoweronmsg"); }
    QLineEdit* pin() const { return box("txtPasswordpin"); }
    QCheckBox* password() const { return check("chkPassword"); }
    // The tab's title, when a screen reader finds it among the names around the focused control
    // (it says the names of the containers the focus moves into).
    QString pageHeardWithFocus() const {
        // Walks the accessible objects from the focused widget up through its parents. At each
        // level the accessible name is compared with every tab title, and the first match is
        // returned.
        for (QAccessibleInterface* iface =
                 QAccessible::queryAccessibleInterface(QApplication::focusWidget());
             iface; iface = iface->parent())
            for (int i = 0; i < tabs()->count(); ++i)
                if (iface->text(QAccessible::Name) == tabs()->tabText(i))
                    return tabs()->tabText(i);
        // An empty result means no container on the focus path carries a tab title as its name.
        return {};
    }
    QString focusName() const {
        // Gives an empty name when nothing has the focus, so a focus comparison fails as a
        // mismatch and not through a null pointer.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Picks an entry from the keyboard: Home, then Down as often as needed.
    void choose(const char* name, int index) {
        QComboBox* combo = list(name);
        // A list on the tab that is not current is hidden, so its tab is made current first and
        // the key clicks reach a shown control.
        if (combo->parentWidget() && !combo->isVisible())
            showTabOf(combo);
        combo->setFocus(Qt::TabFocusReason);
        // Home puts the list on entry 0 whatever it showed before. After that, index presses of
        // Down land on entry index, for example Home plus two Downs on cboScanModes gives Seek.
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        // Confirms the keys really moved the list, so a list that ignores keys fails here and not
        // later in the byte checks.
        QCOMPARE(combo->currentIndex(), index);
    }
    void showTabOf(QWidget* control) {
        // Makes current the tab whose page contains the control. Nothing changes when no page
        // holds it.
        for (int i = 0; i < tabs()->count(); ++i)
            if (tabs()->widget(i)->isAncestorOf(control))
                tabs()->setCurrentIndex(i);
    }
    void showSecondTab() {
        tabs()->setCurrentIndex(1);
        // Switching to the second tab must move the focus to its first control. Several tests rely
        // on that focus being in place before they type.
        QCOMPARE(focusName(), QStringLiteral("cboBattSave"));
    }
    // A real mouse click on OK, so the focus leaves the current box before OK acts. The short-PIN
    // tests depend on that order.
    void clickOk() { QTest::mouseClick(find<QPushButton>("Command1"), Qt::LeftButton); }

    // Checks the number of prompts and that each one is the PIN warning, with the Orvel title, an
    // exclamation icon and only an OK button.
    void verifyPinMessages(int count) {
        QCOMPARE(f_.prompter.asked.size(), count);
        for (const Prompt& prompt : f_.prompter.asked) {
            QCOMPARE(prompt.text, kPinMessage);
            QCOMPARE(prompt.title, QStringLiteral("Orvel"));
            QCOMPARE(prompt.icon, PromptIcon::Exclamation);
            QCOMPARE(prompt.buttons, PromptButtons::Ok);
        }
    }

  private slots:
    void init() {
        f_.reset();
        image_ = newImage();
    }
    void cleanup() { f_.finish(); }

    // The dialog's names, titles and tabs, then the entry each list shows for a new image. The
    // dialog must open on the first tab with the focus in the squelch list.
    void newImageShowsTheFactorySettings() {
        QVERIFY(open());

        QCOMPARE(f_.dialog->objectName(), QStringLiteral("frmOptFeatures"));
        QCOMPARE(f_.dialog->windowTitle(), QStringLiteral("Optional Features"));
        QCOMPARE(tabs()->count(), 2);
        QCOMPARE(tabs()->tabText(0), QStringLiteral("Optional Features1"));
        QCOMPARE(tabs()->tabText(1), QStringLiteral("Optional Features2"));
        QCOMPARE(tabs()->currentIndex(), 0);
        QCOMPARE(focusName(), QStringLiteral("cboSqLevel"));

        // The texts are compared exactly as the lists hold them, including the trailing space of
        // the time-out entries.
        const QList<std::pair<const char*, QString>> shown{
            {"cboSqLevel", "5"},       {"cboTot", "3min "},        {"cboAPO", "Off"},
            {"cboScanModes", "Time"},  {"cboKeyLock", "Key&UPDN"}, {"cboVoxLevel", "4"},
            {"cboVoxDelay", "3S"},     {"CboScramblerG", "7"},     {"cboBattSave", "On"},
            {"cboBeepTone", "On"},     {"cboRogerTone", "Off"},    {"cboLamp", "Auto"},
            {"cboChDis", "Frequency"}, {"cboMsgMode", "MSG"},      {"cboModes", "VFO mode"}};
        for (const auto& [name, text] : shown)
            QVERIFY2(list(name)->currentText() == text, name);
        QVERIFY(!check("chkVoxInt")->isChecked());
        QVERIFY(check("chkRecStop")->isChecked());
        // cboModes and Label20 exist in the dialog but stay hidden.
        QVERIFY(!list("cboModes")->isVisible());
        QVERIFY(!find("Label20")->isVisible());

        // On a new image the message is empty and editable, because the message mode is MSG. The
        // password is off, so the PIN box is empty and disabled.
        showSecondTab();
        QCOMPARE(message()->text(), QString());
        QVERIFY(message()->isEnabled());
        QVERIFY(!password()->isChecked());
        QCOMPARE(pin()->text(), QString());
        QVERIFY(!pin()->isEnabled());
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    void listEntriesAndCaptions() {
        QVERIFY(open());
        // Each list's entries are compared in order and in full, the time-out spaces included.
        // Lists whose entries are plain numbers are not listed here.
        const QList<std::pair<const char*, QStringList>> entries{
            {"cboTot", {"Off", "1min ", "2min ", "3min ", "4min ", "5min ", "6min ", "7min "}},
            {"cboAPO",
             {"Off", "1H", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "10H", "11H", "12H",
              "13H", "14H", "15H"}},
            {"cboKeyLock", {"Key&UPDN", "PTTLock", "Key", "All"}},
            {"cboScanModes", {"Time", "Carrier", "Seek"}},
            {"cboVoxDelay", {"1S", "2S", "3S", "4S"}},
            {"cboLamp", {"Off", "On", "Auto"}},
            {"cboChDis", {"Frequency", "Name"}},
            {"cboMsgMode", {"Off", "DC", "MSG"}},
            {"cboModes", {"VFO mode", "Memory Mode", "Ch Mode"}}};
        for (const auto& [name, items] : entries) {
            QStringList texts;
            for (int i = 0; i < list(name)->count(); ++i)
                texts << list(name)->itemText(i);
            QCOMPARE(texts, items);
        }
        const QList<std::pair<const char*, QString>> captions{
            {"LblScramblerG", "Scrambler No."},
            {"Label10", "Squelch Level"},
            {"Label11", "Time Out Timer"},
            {"APO2", "APO"},
            {"Label21", "Scan Modes"},
            {"Label25", "KeyLock Mode"},
            {"Label22", "VOX Gain Lever"},
            {"Label23", "VOX Delay Time"},
            {"Label24", "VOX Inhibit on Receive"},
            {"Label30", "Battery Save"},
            {"Label31", "Beep Tone"},
            {"Label32", "Roger Time"},
            {"Label33", "Lamp"},
            {"Label39", "Channel Dis"},
            {"Label35", "Inhibit Receiver When Radio Working"},
            {"Label34", "MsgMode"},
            {"Label38", "PowerOn Msg"},
            {"Label36", "Radio Password"},
            {"Label37", "Password Pin"}};
        for (const auto& [name, text] : captions)
            QCOMPARE(find<QLabel>(name)->text(), text);
        // The frames are read through the generic "title" property, so the check does not depend
        // on the frame's widget class.
        QCOMPARE(find<QWidget>("Frame1")->property("title").toString(), QStringLiteral("VOX"));
        QCOMPARE(find<QWidget>("Frame2")->property("title").toString(), QStringLiteral("Power On"));
        QCOMPARE(find<QPushButton>("Command1")->text(), QStringLiteral("&OK"));
        QCOMPARE(find<QPushButton>("Command2")->text(), QStringLiteral("&Cancel"));
    }

    void captionsFollowTheLanguage() {
        // The language is set before open, so the captions and list entries must come from the
        // Chinese strings when the dialog is built.
        setLanguage(Language::Chinese);
        QVERIFY(open());
        QCOMPARE(f_.dialog->windowTitle(), QStringLiteral("可选功能"));
        QCOMPARE(tabs()->tabText(1), QStringLiteral("可选功能2"));
        QCOMPARE(list("cboTot")->itemText(1), QStringLiteral("1分钟"));
        QCOMPARE(list("cboMsgMode")->currentText(), QStringLiteral("信息"));
    }

    void okOnANewImageWritesTheFixedBytes_data() {
        // Both values of the bit are tried, to show that OK keeps 0xC9A as it was whichever way
        // bit 1 is set.
        QTest::addColumn<bool>("manualSetting"); // 0xC9A bit 1, owned by the main window
        QTest::newRow("manual setting on") << true;
        QTest::newRow("manual setting off") << false;
    }
    void okOnANewImageWritesTheFixedBytes() {
        QFETCH(bool, manualSetting);
        image_.setBit(0xC9A, 1, manualSetting);
        // The snapshot is taken after the bit is set, so the comparisons below measure only what
        // the dialog did.
        const MemoryImage before = image_;
        QVERIFY(open());

        clickOk();

        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        // These are the new image's settings written back. For example, squelch "5" is 0x05 at
        // 0xC90, time-out "3min " is entry 3, so 0x03 at 0xC93, and power-off "Off" is 0x00 at
        // 0xC94.
        QCOMPARE(bytesAt(image_, 0xC90, 8),
                 (QList<int>{0x05, 0x17, 0x24, 0x03, 0x00, 0x03, 0x02, 0x00}));
        // With no PIN and an empty message, the whole PIN and message area is filled with 0xFF.
        QCOMPARE(bytesAt(image_, 0xCA0, 16), QList<int>(16, 0xFF));
        QCOMPARE(int(image_.read(0xFF2)), 0x06);
        QCOMPARE(image_.read(0xC9A), before.read(0xC9A));
        // Scans every address in the image. Any byte outside the dialog's own addresses that
        // differs from the snapshot fails the test and is named in hex.
        for (Address a = 0; a < Address(kImageSize); ++a)
            if (!ownedBySettings(a) && image_.read(a) != before.read(a))
                QFAIL(qPrintable(QStringLiteral("0x%1 changed").arg(a, 0, 16)));
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    // Each row writes one raw byte before opening and names the entry the list must then show. The
    // values are ones the list has no entry for, or packed bytes whose field values are given in
    // the row name.
    void storedValuesWithoutAnEntry_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");

        QTest::newRow("squelch 10") << 0xC90 << 10 << "cboSqLevel"
                                    << "5";
        QTest::newRow("time-out 8") << 0xC93 << 8 << "cboTot"
                                    << "Off";
        QTest::newRow("power-off 16") << 0xC94 << 16 << "cboAPO"
                                      << "Off";
        QTest::newRow("VOX gain 8") << 0xC95 << 8 << "cboVoxLevel"
                                    << "6";
        QTest::newRow("VOX delay 0") << 0xC96 << 0 << "cboVoxDelay"
                                     << "1S";
        QTest::newRow("VOX delay 4") << 0xC96 << 4 << "cboVoxDelay"
                                     << "2S";
        QTest::newRow("key lock 4") << 0xC97 << 4 << "cboKeyLock"
                                    << "Key&UPDN";
        QTest::newRow("scrambler 8") << 0xFF2 << 8 << "CboScramblerG"
                                     << "7";
        // 0xC92 is a packed byte: lamp 3 here and display 3 in the next row both come out as the
        // named entries.
        QTest::newRow("lamp 3") << 0xC92 << 0x26 << "cboLamp"
                                << "Auto";
        QTest::newRow("display 3") << 0xC92 << 0x34 << "cboMsgMode"
                                   << "DC";
        // Work mode lives in bits 6-5 of 0xC91. 0x77 has both bits set, which is work mode 3.
        QTest::newRow("work mode 3") << 0xC91 << 0x77 << "cboModes"
                                     << "VFO mode";
        // 0x15 has bit 1 of 0xC91 clear (not Time), and on a new image 0xC9A's Seek bit is clear
        // too, so Carrier is shown.
        QTest::newRow("scan carrier") << 0xC91 << 0x15 << "cboScanModes"
                                      << "Carrier";
    }
    void storedValuesWithoutAnEntry() {
        QFETCH(int, address);
        QFETCH(int, stored);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        // Only one byte differs from a new image, so the shown entry follows from that byte alone.
        // OK is never pressed in this test.
        image_.write(address, Byte(stored));
        QVERIFY(open());
        QCOMPARE(list(qPrintable(control))->currentText(), shown);
    }

    void handMadeImageOpensAndStoresAsShown() {
        image_.write(0xC90, 0x63); // squelch 99
        image_.write(0xC91, 0xE8); // name display, work mode 3, VOX inhibit on, roger on
        image_.write(0xC92, 0xFF); // bits 7-6 set, display 3, password, lamp 3, receiver on
        image_.write(0xC96, 0x00);
        image_.write(0xC9A, 0xFF); // bit 0 set; Seek, as bit 1 of 0xC91 is clear
        // The first four bytes are the PIN. The message follows and ends at the first 0xFF, so the
        // 'Z' after it is not shown.
        const std::vector<Byte> pinAndMessage{'7', '3', '1', '9', 'h', '.', 'i', 0xFF, 'Z'};
        for (std::size_t i = 0; i < pinAndMessage.size(); ++i)
            image_.write(0xCA0 + Address(i), pinAndMessage[i]);
        image_.write(0xFF2, 0x03);
        QVERIFY(open());

        QCOMPARE(list("cboSqLevel")->currentText(), QStringLiteral("5"));
        QCOMPARE(list("cboScanModes")->currentText(), QStringLiteral("Seek"));
        QCOMPARE(list("cboVoxDelay")->currentText(), QStringLiteral("1S"));
        QVERIFY(check("chkVoxInt")->isChecked());
        QCOMPARE(list("cboRogerTone")->currentText(), QStringLiteral("On"));
        QCOMPARE(list("cboChDis")->currentText(), QStringLiteral("Name"));
        QCOMPARE(list("CboScramblerG")->currentText(), QStringLiteral("4"));
        QVERIFY(!check("chkRecStop")->isChecked());
        QCOMPARE(list("cboMsgMode")->currentText(), QStringLiteral("DC"));
        QCOMPARE(message()->text(), QStringLiteral("h.i")); // as stored, whatever the mode
        // The message mode is DC, so the message box is shown but disabled.
        QVERIFY(!message()->isEnabled());
        QVERIFY(password()->isChecked());
        QCOMPARE(pin()->text(), QStringLiteral("7319"));
        QVERIFY(pin()->isEnabled());

        clickOk();

        // OK writes what was shown. 99 becomes squelch 0x05. 0xC91 loses only the work-mode bits
        // 6-5 (0xE8 - 0x60 = 0x88), as work mode 3 shows and stores VFO mode. 0xC92 goes from 0xFF
        // to 0x1D: bits 7-6 drop, DC writes 01 into bits 5-4, password bit 3 stays, lamp Auto
        // writes 10 into bits 2-1, and bit 0 stays set.
        QCOMPARE(bytesAt(image_, 0xC90, 8),
                 (QList<int>{0x05, 0x88, 0x1D, 0x03, 0x00, 0x03, 0x00, 0x00}));
        QCOMPARE(int(image_.read(0xC9A)), 0xFE); // bit 0 cleared, Seek kept
        // The PIN and message are rewritten from the boxes' text. The 'Z' stored after the 0xFF is
        // gone, and the rest of the area is filled with 0xFF.
        QCOMPARE(bytesAt(image_, 0xCA0, 16),
                 (QList<int>{'7', '3', '1', '9', 'h', '.', 'i', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                             0xFF, 0xFF, 0xFF}));
        QCOMPARE(int(image_.read(0xFF2)), 0x03);
    }

    void okStoresEveryChoice() {
        QVERIFY(open());
        choose("cboSqLevel", 9);
        choose("cboTot", 7);
        choose("cboAPO", 15);
        choose("cboScanModes", 2); // Seek
        choose("cboKeyLock", 3);
        choose("cboVoxLevel", 7);
        choose("cboVoxDelay", 0);
        // Space toggles the VOX inhibit box from the new image's off to on.
        QTest::keyClick(check("chkVoxInt"), Qt::Key_Space);
        choose("CboScramblerG", 0);
        choose("cboBattSave", 0);
        choose("cboBeepTone", 0);
        choose("cboRogerTone", 1);
        choose("cboLamp", 1);
        choose("cboChDis", 1);
        // The check box gets the focus first, so Space acts on it as a user's key would.
        check("chkRecStop")->setFocus();
        QTest::keyClick(check("chkRecStop"), Qt::Key_Space);
        choose("cboMsgMode", 1);

        clickOk();

        // Worked example for 0xC92 = 0x13: message mode DC puts 01 in bits 5-4 (0x10), password
        // off leaves bit 3 clear, lamp On puts 01 in bits 2-1 (0x02), and the unticked receiver
        // box sets bit 0 (0x01).
        QCOMPARE(bytesAt(image_, 0xC90, 8),
                 (QList<int>{0x09, 0x88, 0x13, 0x07, 0x0F, 0x07, 0x00, 0x03}));
        QCOMPARE(int(image_.read(0xC9A)), 0xFE); // bit 1 kept, bit 2 = Seek
        QCOMPARE(int(image_.read(0xFF2)), 0x00);
        QVERIFY(f_.prompter.asked.isEmpty());

        // Reopening shows what was stored, including the VOX delay of 1 s.
        QVERIFY(open());
        QCOMPARE(list("cboScanModes")->currentText(), QStringLiteral("Seek"));
        QCOMPARE(list("cboVoxDelay")->currentText(), QStringLiteral("1S"));
        QCOMPARE(list("cboSqLevel")->currentText(), QStringLiteral("9"));
        QVERIFY(check("chkVoxInt")->isChecked());
    }

    void scanModeStoresIntoTwoBytes_data() {
        // Scan mode is split over two bytes: Time sets bit 1 of 0xC91, Seek sets bit 2 of 0xC9A,
        // and Carrier sets neither.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("timeBit");
        QTest::addColumn<bool>("seekBit");
        QTest::newRow("Time") << 0 << true << false;
        QTest::newRow("Carrier") << 1 << false << false;
        QTest::newRow("Seek") << 2 << false << true;
    }
    void scanModeStoresIntoTwoBytes() {
        QFETCH(int, mode);
        QFETCH(bool, timeBit);
        QFETCH(bool, seekBit);
        // A stale Seek bit is set first, so the Time and Carrier rows show that OK clears it.
        image_.setBit(0xC9A, 2, true); // a Seek bit left from before
        QVERIFY(open());
        choose("cboScanModes", mode);
        clickOk();
        QCOMPARE(image_.bit(0xC91, 1), timeBit);
        QCOMPARE(image_.bit(0xC9A, 2), seekBit);
        // Bit 1 of 0xC9A is set on a new image, and OK must leave it set in every row.
        QVERIFY(image_.bit(0xC9A, 1));
    }

    void typingIntoTheMessage_data() {
        // The message filter raises small letters to capitals and keeps spaces, digits and * + -.
        // It drops other signs and takes at most five characters.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("small letters") << "ab 1"
                                       << "AB 1";
        QTest::newRow("signs") << "*+-"
                               << "*+-";
        QTest::newRow("dropped") << "a.b,c/d:e@"
                                 << "ABCDE";
        QTest::newRow("more dropped") << "[x`y{z~"
                                      << "XYZ";
        QTest::newRow("sixth key") << "HELLOW"
                                   << "HELLO";
    }
    void typingIntoTheMessage() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QVERIFY(open());
        // The message box is on the second tab, so that tab is shown before the keys are sent.
        showSecondTab();
        message()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(message(), typed);
        QCOMPARE(message()->text(), shown);
    }

    void typedMessageIsStored() {
        QVERIFY(open());
        showSecondTab();
        message()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(message(), "ab 1");
        QCOMPARE(message()->text(), QStringLiteral("AB 1"));
        clickOk();
        // The message starts at 0xCA4. A four-character message is followed by one 0xFF, so "AB 1"
        // is stored as 0x41 0x42 0x20 0x31 0xFF.
        QCOMPARE(bytesAt(image_, 0xCA4, 5), (QList<int>{0x41, 0x42, 0x20, 0x31, 0xFF}));
    }

    // Text from every source passes the filter that typing passes.
    void insertedTextKeepsOnlyWhatTheBoxesHold_data() {
        QTest::addColumn<Insertion>("way");
        // One row for each way of inserting text, named by insertionName.
        for (const Insertion way : kEveryInsertion)
            QTest::newRow(insertionName(way)) << way;
    }
    void insertedTextKeepsOnlyWhatTheBoxesHold() {
        QFETCH(Insertion, way);
        QVERIFY(open());
        showSecondTab();
        message()->setFocus(Qt::TabFocusReason); // selects the (empty) text
        // Worked example: "ab.c-dé*e+f" loses '.' and 'é' and is raised to "ABC-D*E+F". The
        // five-character limit then leaves "ABC-D".
        insertText(message(), way, QStringLiteral("ab.c-dé*e+f"));
        QCOMPARE(message()->text(), QStringLiteral("ABC-D"));

        // The password is ticked first, so the PIN box is enabled and can take the insertion.
        QTest::keyClick(password(), Qt::Key_Space);
        pin()->setFocus(Qt::TabFocusReason);
        // Only digits pass, and only four of them: "12a3-45" gives "1234".
        insertText(pin(), way, QStringLiteral("12a3-45"));
        QCOMPARE(pin()->text(), QStringLiteral("1234"));

        clickOk();
        // The PIN takes 0xCA0-0xCA3 and the five-character message fills 0xCA4-0xCA8 right after
        // it, with no 0xFF in between.
        QCOMPARE(bytesAt(image_, 0xCA0, 9),
                 (QList<int>{'1', '2', '3', '4', 'A', 'B', 'C', '-', 'D'}));
        QVERIFY(image_.bit(0xC92, 3));
    }

    // A box selected on entry stays exactly as it was when what arrives holds nothing it
    // takes; the PIN keeps its four digits, so Esc still closes the dialog.
    void aRefusedInsertionLeavesTheBoxAsItWas_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Insertion>("way");
        QTest::addColumn<QString>("text");
        // Each way of inserting is tried on both boxes, with a character the box refuses: a letter
        // for the PIN and a dot for the message.
        for (const Insertion way : kEveryInsertion) {
            const QByteArray name(insertionName(way));
            QTest::newRow("PIN " + name) << "txtPasswordpin" << way << "x";
            QTest::newRow("message " + name) << "txtPoweronmsg" << way << ".";
        }
        // Two more cases: a Chinese character through the input method, and a sixth character
        // dropped into a message that already holds five.
        QTest::newRow("message, a Chinese character")
            << "txtPoweronmsg" << Insertion::InputMethod << QStringLiteral("中");
        QTest::newRow("message, a sixth character") << "txtPoweronmsg" << Insertion::Drop << "Z";
    }
    void aRefusedInsertionLeavesTheBoxAsItWas() {
        QFETCH(QString, box);
        QFETCH(Insertion, way);
        QFETCH(QString, text);
        // The password is on and the PIN and message are full (1975 and HELLO), so both boxes have
        // text that could be harmed.
        image_.setBit(0xC92, 3, true);
        const std::vector<Byte> stored{'1', '9', '7', '5', 'H', 'E', 'L', 'L', 'O'};
        for (std::size_t i = 0; i < stored.size(); ++i)
            image_.write(0xCA0 + Address(i), stored[i]);
        const MemoryImage before = image_;
        QVERIFY(open());
        showSecondTab();
        QLineEdit* edited = this->box(qPrintable(box));
        const QString held = edited->text();
        edited->setFocus(Qt::TabFocusReason);
        // Entering a box by Tab selects its whole text. The insertion then arrives on that
        // selection.
        QCOMPARE(edited->selectedText(), held);

        insertText(edited, way, text);

        QCOMPARE(edited->text(), held);
        if (way != Insertion::Drop) // a drop places the cursor where it lands
            QCOMPARE(edited->selectedText(), held);
        QTest::keyClick(edited, Qt::Key_Escape);
        QVERIFY(!f_.dialog->isVisible());
        // Esc stores nothing, so the image must equal the snapshot even after the insertion.
        QCOMPARE(image_, before);
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    // Whatever the message and PIN bytes hold shows as it is, and OK without an edit writes
    // the very same bytes back.
    void storedMessageAndPinComeBackUnchanged_data() {
        // The nine bytes from 0xCA0 are written in order: four for the PIN, up to five for the
        // message.
        QTest::addColumn<QList<int>>("stored"); // 0xCA0-0xCA8
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("message");
        // Characters the typing filter refuses still show as stored, such as the small letters,
        // '.' and '~'. Five message characters fill the message, so no 0xFF is needed.
        QTest::newRow("characters typing refuses")
            << QList<int>{'1', '2', 'a', '4', 'a', '.', 'b', '~', 'Z'} << "12a4"
            << "a.b~Z";
        // Only seven bytes are written, so the message ends at the new image's 0xFF at 0xCA7.
        // Control bytes show as their Unicode control pictures (0x00 as U+2400, 0x0A as U+240A,
        // 0x7F as U+2421), 0x80 shows as €, 0xE9 as é, and 0x81 as U+0081.
        QTest::newRow("control and high bytes")
            << QList<int>{0x00, '9', 0x81, 0xE9, 0x0A, 0x7F, 0x80}
            << QStringLiteral("\u24009\u0081é") << QStringLiteral("\u240A\u2421€");
    }
    void storedMessageAndPinComeBackUnchanged() {
        QFETCH(QList<int>, stored);
        QFETCH(QString, pin);
        QFETCH(QString, message);
        image_.write(0xFF2, 0x06); // the scrambler group a new image shows
        // The password bit is set so the stored PIN is shown in its box.
        image_.setBit(0xC92, 3, true);
        for (int i = 0; i < stored.size(); ++i)
            image_.write(0xCA0 + Address(i), Byte(stored[i]));
        const MemoryImage before = image_;
        QVERIFY(open());
        showSecondTab();
        QCOMPARE(this->pin()->text(), pin);
        QCOMPARE(this->message()->text(), message);

        clickOk();

        QVERIFY(!f_.dialog->isVisible());
        // An OK without edits must write back exactly the bytes that were read, odd bytes
        // included.
        QCOMPARE(image_, before);
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    void messageModeEnablesTheMessage() {
        // "HI" followed by 0xFF is a two-character stored message.
        const std::vector<Byte> stored{'H', 'I', 0xFF};
        for (std::size_t i = 0; i < stored.size(); ++i)
            image_.write(0xCA4 + Address(i), stored[i]);
        QVERIFY(open());
        showSecondTab();
        message()->setFocus(Qt::TabFocusReason);
        // Tab focus selects "HI", so typing replaces it with "NEW".
        QTest::keyClicks(message(), "NEW");

        choose("cboMsgMode", 1); // DC
        QVERIFY(!message()->isEnabled());
        QCOMPARE(message()->text(), QStringLiteral("NEW")); // greyed, kept

        choose("cboMsgMode", 2); // MSG again: the stored message, typing discarded
        QVERIFY(message()->isEnabled());
        QCOMPARE(message()->text(), QStringLiteral("HI"));

        message()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(message(), "X");
        choose("cboMsgMode", 0); // Off: the message is stored all the same
        clickOk();
        QCOMPARE(int(image_.read(0xC92) >> 4 & 3), 0);
        // Typing "X" replaced the selected "HI", so 0xCA4 holds 'X' and then the closing 0xFF.
        QCOMPARE(bytesAt(image_, 0xCA4, 2), (QList<int>{'X', 0xFF}));
    }

    void messageModeIgnoresTypedCharacters() {
        QVERIFY(open());
        showSecondTab();
        QComboBox* mode = list("cboMsgMode");
        mode->setFocus(Qt::TabFocusReason);
        // Letters and digits typed into the mode list must not move it to another entry.
        QTest::keyClicks(mode, "dDoO0");
        QCOMPARE(mode->currentText(), QStringLiteral("MSG"));
        // Up still works and moves from MSG (entry 2) to DC (entry 1).
        QTest::keyClick(mode, Qt::Key_Up);
        QCOMPARE(mode->currentText(), QStringLiteral("DC"));
    }

    void pinTakesFourDigits() {
        QVERIFY(open());
        showSecondTab();
        password()->setFocus(Qt::TabFocusReason);
        // Space on the focused check box ticks the password, which enables the PIN box.
        QTest::keyClick(password(), Qt::Key_Space);
        QVERIFY(pin()->isEnabled());
        pin()->setFocus(Qt::TabFocusReason);
        // Only the digits pass and the fifth is refused: "1a2. 3x45" gives "1234".
        QTest::keyClicks(pin(), "1a2. 3x45");
        QCOMPARE(pin()->text(), QStringLiteral("1234"));
        // Backspace frees the fourth place, so the next digit is taken: 1239.
        QTest::keyClick(pin(), Qt::Key_Backspace);
        QTest::keyClicks(pin(), "9");
        QCOMPARE(pin()->text(), QStringLiteral("1239"));

        QTest::keyClick(pin(), Qt::Key_Tab); // four digits: leaving is fine
        QVERIFY(f_.prompter.asked.isEmpty());
        clickOk();
        QVERIFY(image_.bit(0xC92, 3));
        // The message of a new image is empty, so the byte after the PIN is 0xFF.
        QCOMPARE(bytesAt(image_, 0xCA0, 5), (QList<int>{'1', '2', '3', '9', 0xFF}));
    }

    void leavingAShortPinClearsThePassword_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void leavingAShortPinClearsThePassword() {
        QFETCH(int, key);
        QVERIFY(open());
        showSecondTab();
        QTest::keyClick(password(), Qt::Key_Space);
        pin()->setFocus(Qt::TabFocusReason);
        // Three digits, one short of what leaving the PIN box needs.
        QTest::keyClicks(pin(), "123");

        // Sets the answer to the warning that leaving the short PIN raises.
        f_.prompter.answerNext(PromptAnswer::Ok);
        QTest::keyClick(pin(), Qt::Key(key));

        verifyPinMessages(1);
        QCOMPARE(pin()->text(), QString());
        QVERIFY(!pin()->isEnabled());
        QVERIFY(!password()->isChecked());
        // After the warning the password is off, the PIN is empty and disabled, and the focus is
        // back on the password box.
        QCOMPARE(focusName(), QStringLiteral("chkPassword"));

        clickOk();
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QVERIFY(!image_.bit(0xC92, 3));
        QCOMPARE(bytesAt(image_, 0xCA0, 4), QList<int>(4, 0xFF));
        // OK itself raises no second warning.
        verifyPinMessages(1);
    }

    void clickingOkFromAShortPinStoresNoPassword() {
        QVERIFY(open());
        showSecondTab();
        QTest::keyClick(password(), Qt::Key_Space);
        // A mouse click gives the PIN box the focus as a user would.
        QTest::mouseClick(pin(), Qt::LeftButton);
        QTest::keyClicks(pin(), "12");

        f_.prompter.answerNext(PromptAnswer::Ok);
        clickOk(); // the PIN box is left first: the password is cleared, then OK stores

        verifyPinMessages(1);
        QVERIFY(!f_.dialog->isVisible());
        QVERIFY(!image_.bit(0xC92, 3));
        // Nothing of the two typed digits reaches the image: the PIN area stays 0xFF and the
        // password bit stays clear.
        QCOMPARE(bytesAt(image_, 0xCA0, 4), QList<int>(4, 0xFF));
    }

    // The message shown when the PIN box is left takes the release of the click on OK; the
    // press alone must finish the click once the message is gone.
    void okPressedFromAShortPinFinishesAfterTheMessage() {
        QVERIFY(open());
        showSecondTab();
        QTest::keyClick(password(), Qt::Key_Space);
        QTest::mouseClick(pin(), Qt::LeftButton);
        QTest::keyClicks(pin(), "12");

        f_.prompter.answerNext(PromptAnswer::Ok);
        // Only the press is sent, with no release.
        QTest::mousePress(find<QPushButton>("Command1"), Qt::LeftButton);
        // Runs the events still queued, so the click can finish after the warning before the
        // checks below run.
        QCoreApplication::processEvents();

        verifyPinMessages(1);
        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QVERIFY(!image_.bit(0xC92, 3));
    }

    void clickingThePasswordBoxFromAShortPinJustClearsIt() {
        QVERIFY(open());
        showSecondTab();
        QTest::keyClick(password(), Qt::Key_Space);
        QTest::mouseClick(pin(), Qt::LeftButton);
        QTest::keyClicks(pin(), "12");

        // The style's indicator rectangle gives the centre of the tick box itself, whatever style
        // draws the check box. The click then lands where a user would click.
        QStyleOptionButton option;
        option.initFrom(password());
        const QPoint indicator =
            password()
                ->style()
                ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, password())
                .center();
        QTest::mouseClick(password(), Qt::LeftButton, {}, indicator);

        // Clicking the password box while the PIN is short raises no warning. It unticks the
        // password and empties the PIN.
        QVERIFY(f_.prompter.asked.isEmpty());
        QVERIFY(!password()->isChecked());
        QCOMPARE(pin()->text(), QString());
        QVERIFY(!pin()->isEnabled());
    }

    void okRefusesATickedPasswordWithoutItsPin() {
        const MemoryImage before = image_;
        QVERIFY(open());
        showSecondTab();
        // Ticking the password here leaves the PIN box empty and never focused.
        QTest::keyClick(password(), Qt::Key_Space); // no PIN stored: the box stays empty
        QCOMPARE(pin()->text(), QString());
        tabs()->setCurrentIndex(0); // the PIN box was never entered

        f_.prompter.answerNext(PromptAnswer::Ok);
        clickOk();

        verifyPinMessages(1);
        // OK refuses: the dialog stays open, the second tab is shown with the focus in the PIN
        // box, and the image is untouched.
        QVERIFY(f_.dialog->isVisible());
        QCOMPARE(tabs()->currentIndex(), 1);
        QCOMPARE(focusName(), QStringLiteral("txtPasswordpin"));
        QCOMPARE(image_, before);

        // The keys go to the PIN box, which has the focus after the refusal.
        QTest::keyClicks(pin(), "5678");
        clickOk();
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QVERIFY(image_.bit(0xC92, 3));
        QCOMPARE(bytesAt(image_, 0xCA0, 4), (QList<int>{'5', '6', '7', '8'}));
    }

    // Cancel and Esc close the dialog at once and change nothing, without a word, whatever the
    // ticked password's PIN box holds and wherever the focus is.
    void cancelAndEscCloseWhateverThePinHolds_data() {
        QTest::addColumn<QString>("closeBy");
        QTest::addColumn<QString>("typed"); // into the PIN box, which keeps the focus
        // Every closing way is paired with an unentered PIN box and with one, two and three typed
        // digits.
        for (const char* closeBy : {"Cancel", "Esc"}) {
            const QByteArray name(closeBy);
            QTest::newRow(name + ", PIN box never entered") << closeBy << QString();
            for (const char* typed : {"1", "12", "123"})
                QTest::newRow(name + ", " + typed) << closeBy << typed;
        }
    }
    void cancelAndEscCloseWhateverThePinHolds() {
        QFETCH(QString, closeBy);
        QFETCH(QString, typed);
        const MemoryImage before = image_;
        QVERIFY(open());
        showSecondTab();
        QTest::keyClick(password(), Qt::Key_Space);
        if (!typed.isEmpty()) {
            QTest::mouseClick(pin(), Qt::LeftButton);
            QTest::keyClicks(pin(), typed);
            // The focus is still in the PIN box, so the close happens straight from a short PIN.
            QCOMPARE(focusName(), QStringLiteral("txtPasswordpin"));
        }

        if (closeBy == QLatin1String("Cancel"))
            QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Lets any prompt that was put off appear before the test checks that none did.
        QCoreApplication::processEvents();

        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(f_.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(image_, before);
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    void storedPinComesBackWhenThePasswordIsTicked() {
        const std::vector<Byte> stored{'2', '4', '6', '8'};
        for (std::size_t i = 0; i < stored.size(); ++i)
            image_.write(0xCA0 + Address(i), stored[i]);
        QVERIFY(open());
        showSecondTab();
        QVERIFY(!password()->isChecked()); // bit 3 clear: the PIN is not shown
        QCOMPARE(pin()->text(), QString());

        // Ticking the password brings back the stored PIN "2468". Unticking it empties and
        // disables the box again.
        QTest::keyClick(password(), Qt::Key_Space);
        QVERIFY(pin()->isEnabled());
        QCOMPARE(pin()->text(), QStringLiteral("2468"));
        QTest::keyClick(password(), Qt::Key_Space);
        QVERIFY(!pin()->isEnabled());
        QCOMPARE(pin()->text(), QString());
    }

    void clearingThePasswordThenCancelKeepsIt() {
        image_.setBit(0xC92, 3, true);
        const std::vector<Byte> stored{'1', '9', '7', '5'};
        for (std::size_t i = 0; i < stored.size(); ++i)
            image_.write(0xCA0 + Address(i), stored[i]);
        const MemoryImage before = image_;
        QVERIFY(open());
        showSecondTab();
        QCOMPARE(pin()->text(), QStringLiteral("1975"));

        // Unticking the password empties the PIN box, but Cancel must keep both the bit and the
        // stored PIN.
        QTest::keyClick(password(), Qt::Key_Space);
        QVERIFY(!pin()->isEnabled());
        QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton);

        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(image_, before);
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    void clearingThePasswordThenOkErasesThePin() {
        image_.setBit(0xC92, 3, true);
        const std::vector<Byte> stored{'1', '9', '7', '5'};
        for (std::size_t i = 0; i < stored.size(); ++i)
            image_.write(0xCA0 + Address(i), stored[i]);
        QVERIFY(open());
        showSecondTab();
        QTest::keyClick(password(), Qt::Key_Space);
        clickOk();
        // OK after unticking clears bit 3 of 0xC92 and fills the PIN bytes with 0xFF.
        QVERIFY(!image_.bit(0xC92, 3));
        QCOMPARE(bytesAt(image_, 0xCA0, 4), QList<int>(4, 0xFF));
    }

    void cancelAndEscStoreNothing_data() {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelAndEscStoreNothing() {
        QFETCH(bool, esc);
        const MemoryImage before = image_;
        QVERIFY(open());
        // Edits are made in lists on both tabs. cboLamp is on the second tab, so choose has made
        // that tab current before the message and PIN are typed into.
        choose("cboSqLevel", 2);
        choose("cboScanModes", 2);
        choose("cboLamp", 0);
        message()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(message(), "ABC");
        QTest::keyClick(password(), Qt::Key_Space);
        pin()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(pin(), "4321");

        if (esc)
            QTest::keyClick(pin(), Qt::Key_Escape);
        else
            QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton);

        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(f_.dialog->result(), int(QDialog::Rejected));
        // Neither way of closing writes any of these edits.
        QCOMPARE(image_, before);
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    // Enter moves on as Tab does everywhere but on the buttons, which Tab passes.
    void focusOrderOfEachTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("order");
        // Each order ends on its first control, so the check also proves the cycle closes. Both
        // buttons sit inside each tab's cycle.
        QTest::newRow("first") << 0 << QStringList{"cboSqLevel",   "cboTot",        "cboAPO",
                                                   "cboScanModes", "cboKeyLock",    "cboVoxLevel",
                                                   "cboVoxDelay",  "Command1",      "Command2",
                                                   "chkVoxInt",    "CboScramblerG", "cboSqLevel"};
        QTest::newRow("second") << 1 << QStringList{"cboBattSave", "Command1",     "Command2",
                                                    "cboBeepTone", "cboRogerTone", "cboLamp",
                                                    "cboChDis",    "cboMsgMode",   "txtPoweronmsg",
                                                    "chkPassword", "chkRecStop",   "cboBattSave"};
    }
    void focusOrderOfEachTab() {
        QFETCH(int, tab);
        QFETCH(QStringList, order);
        QVERIFY(open());
        tabs()->setCurrentIndex(tab);
        // The walk starts on whatever has the focus after the tab switch.
        QStringList visited{focusName()};
        for (int i = 1; i < order.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            const bool button = qobject_cast<QPushButton*>(focus) != nullptr;
            // On a button, Tab is sent instead of Return to move on.
            QTest::keyClick(focus, button ? Qt::Key_Tab : Qt::Key_Return);
            visited << focusName();
        }
        QCOMPARE(visited, order);
        // The dialog must still be open after the whole walk, and no prompt may have been raised.
        QVERIFY(f_.dialog->isVisible());
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    void pinBoxTakesItsPlaceInTheOrderWhenEnabled() {
        QVERIFY(open());
        showSecondTab();
        // With the password ticked, the PIN box joins the order between the message and the
        // password box.
        QTest::keyClick(password(), Qt::Key_Space);
        message()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(message(), Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtPasswordpin"));
        QTest::keyClicks(pin(), "1234");
        // Four digits allow Return to move on to the password box.
        QTest::keyClick(pin(), Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("chkPassword"));
    }

    void enteringATextBoxSelectsItsText() {
        const std::vector<Byte> stored{'O', 'R', 'V', 0xFF};
        for (std::size_t i = 0; i < stored.size(); ++i)
            image_.write(0xCA4 + Address(i), stored[i]);
        QVERIFY(open());
        showSecondTab();
        list("cboMsgMode")->setFocus(Qt::TabFocusReason);
        // Tab from the mode list enters the message and selects its stored "ORV".
        QTest::keyClick(list("cboMsgMode"), Qt::Key_Tab);
        QCOMPARE(message()->selectedText(), QStringLiteral("ORV"));

        // The focus is moved away first, so the mouse click below is a real entry into the
        // message.
        batterySave()->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(message(), Qt::LeftButton);
        QCOMPARE(message()->selectedText(), QStringLiteral("ORV"));
        QTest::keyClicks(message(), "q");
        // The typed 'q' replaces the selection and is raised to 'Q'.
        QCOMPARE(message()->text(), QStringLiteral("Q"));
    }

    // From any control, a list included: Ctrl+Tab and Ctrl+PgDn show the next tab, Ctrl+Shift+Tab
    // and Ctrl+PgUp the one before, and no list changes on the way.
    void controlKeysSwitchTabsFromAnyControl_data() {
        QTest::addColumn<QString>("from"); // on the first tab
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // Forward keys come from ctrl, backward keys from ctrlShift. Lists, a check box and a
        // button are all covered.
        QTest::newRow("Ctrl+Tab from a list") << "cboTot" << int(Qt::Key_Tab) << ctrl;
        QTest::newRow("Ctrl+PgDn from a list") << "cboAPO" << int(Qt::Key_PageDown) << ctrl;
        QTest::newRow("Ctrl+PgUp from a list") << "cboSqLevel" << int(Qt::Key_PageUp) << ctrl;
        QTest::newRow("Ctrl+Shift+Tab from a list")
            << "cboVoxLevel" << int(Qt::Key_Backtab) << ctrlShift;
        QTest::newRow("Ctrl+Tab from a check box") << "chkVoxInt" << int(Qt::Key_Tab) << ctrl;
        QTest::newRow("Ctrl+PgDn from a button") << "Command2" << int(Qt::Key_PageDown) << ctrl;
    }
    void controlKeysSwitchTabsFromAnyControl() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QVERIFY(open());
        QWidget* control = find(qPrintable(from));
        control->setFocus(Qt::TabFocusReason);
        // Records every list's entry before the keys, so the test can prove that no list took
        // them.
        QList<int> positions;
        for (QComboBox* combo : f_.dialog->findChildren<QComboBox*>())
            positions << combo->currentIndex();

        // The key goes to the control itself, so a focused list sees it before the tabs do.
        QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(tabs()->currentIndex(), 1); // two tabs: forward and back both reach the second
        QCOMPARE(focusName(), QStringLiteral("cboBattSave"));
        // The focus path must carry the new tab's title, so a screen reader announces the tab that
        // was switched to.
        QCOMPARE(pageHeardWithFocus(), QStringLiteral("Optional Features2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(tabs()->currentIndex(), 0);
        QCOMPARE(focusName(), QStringLiteral("cboSqLevel"));
        QCOMPARE(pageHeardWithFocus(), QStringLiteral("Optional Features1"));

        QList<int> after;
        for (QComboBox* combo : f_.dialog->findChildren<QComboBox*>())
            after << combo->currentIndex();
        // Both switches left every list on its old entry.
        QCOMPARE(after, positions);
    }

    // The wheel over a list that has no focus changes nothing; with the focus it chooses.
    void theWheelTurnsOnlyTheFocusedList() {
        QVERIFY(open());
        QComboBox* timeOut = list("cboTot");
        QCOMPARE(focusName(), QStringLiteral("cboSqLevel"));
        // The wheel is turned over the time-out list while the focus is in the squelch list.
        turnWheel(timeOut, 1);
        // The list still shows "3min " and the focus has not moved.
        QCOMPARE(timeOut->currentText(), QStringLiteral("3min "));
        QCOMPARE(focusName(), QStringLiteral("cboSqLevel"));

        timeOut->setFocus(Qt::TabFocusReason);
        turnWheel(timeOut, 1);
        // With the focus, one step moves the list from "3min " to "4min ".
        QCOMPARE(timeOut->currentText(), QStringLiteral("4min "));
    }

    void entryPointReportsWhetherOkStored() {
        AppState state;
        state.image = newImage();
        for (const bool ok : {false, true}) {
            // The single-shot timer fires once the dialog's modal loop runs. It finds the active
            // modal dialog and closes it with OK or with Esc.
            QTimer::singleShot(0, this, [ok] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog);
                QCOMPARE(dialog->objectName(), QStringLiteral("frmOptFeatures"));
                if (ok)
                    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
                else
                    QTest::keyClick(dialog, Qt::Key_Escape);
            });
            // editOptionalFeatures returns true only when the dialog was closed with OK. It
            // returns false on Esc.
            QCOMPARE(editOptionalFeatures(nullptr, state, f_.prompter), ok);
        }
        // After one Esc and one OK, the scrambler byte still holds a new image's 0x06.
        QCOMPARE(int(state.image.read(0xFF2)), 0x06);
    }

  private:
    // Used only to move the focus off the message box before it is entered again by mouse.
    QComboBox* batterySave() const { return list("cboBattSave"); }
};

ORVEL_QTEST_MAIN(OptionalFeaturesDialogTest)
#include "optional_features_dialog_test.moc"
