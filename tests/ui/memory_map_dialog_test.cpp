// SPDX-License-Identifier: GPL-3.0-or-later
// The memory map as a user meets it: the grid of 4096 bytes, the keys that open and drive its
// in-place editor, the address label, and what OK and Cancel leave in the image.

#include "app_state.h"
#include "dialog_fixture.h"
#include "image/default_image.h"
#include "input_events.h"
#include "qt_test_main.h"
#include "service/memory_map_dialog.h"
#include "text/string_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace orvel;
using orvel::testing::DialogFixture;
using orvel::testing::Insertion;

namespace {

// A default image with a recognisable pattern in the last rows, which no radio write sends.
MemoryImage sampleImage() {
    // Sets the same two bytes that the model info test's newImage writes for band index 2, then
    // builds the default image for the 400-470 edges on top of them.
    MemoryImage image;
    image.write(0xD06, '2');
    image.write(0xD07, 2);
    buildDefaultImage(image, {400, 470});
    // Fills the last two rows, 0xFE0 to 0xFFF, with a*7 cast to Byte.
    // okWritesBackExactlyWhatIsShown recomputes the same values to check that OK does not alter
    // them.
    for (Address a = 0xFE0; a <= 0xFFF; ++a)
        image.write(a, static_cast<Byte>(a * 7));
    // 0x0F forces a leading zero in the cell text ("0F"), which refusedTextKeepsTheByte relies on.
    image.write(0x7F5, 0x0F);
    // 0xA0 at row 0x0A, column 5 gives a cell that starts with a letter and ends in zero. Most
    // tests use it as their starting cell.
    image.write(0x0A5, 0xA0);
    return image;
}

} // namespace

// Drives MemoryMapDialog through its object names, over a fresh copy of sampleImage for each test.
// Cells are addressed as row*16 + column.
class MemoryMapDialogTest : public QObject {
    Q_OBJECT

    MemoryImage image_;
    // Owns the dialog under test. open() hands it image_, and the tests compare image_ afterwards
    // to see what OK or Cancel wrote back.
    DialogFixture<MemoryMapDialog> f_;

    // Marked nodiscard so that every test wraps the call in QVERIFY and stops if the dialog did
    // not open.
    [[nodiscard]] bool open() { return f_.open(image_); }
    QTableWidget* grid() const { return f_.dialog->findChild<QTableWidget*>("msgMemory"); }
    QLineEdit* editor() const { return f_.dialog->findChild<QLineEdit*>("txtMemory"); }
    QLabel* address() const { return f_.dialog->findChild<QLabel*>("lblAddr"); }
    QPushButton* button(const char* name) const { return f_.dialog->findChild<QPushButton*>(name); }
    // Maps an address to its cell: 0x0A5 is row 10, column 5.
    QString cell(Address a) const { return grid()->item(a / 16, a % 16)->text(); }
    // Inverse of cell(): row 0x7F, column 0xF gives 0x7FF.
    Address current() const { return grid()->currentRow() * 16 + grid()->currentColumn(); }
    // Focuses the grid before moving, so that later key clicks on the grid reach it as a user's
    // keys would.
    void goTo(Address a) {
        grid()->setFocus(Qt::OtherFocusReason);
        grid()->setCurrentCell(a / 16, a % 16);
    }

  private slots:
    // A new image per test, so that edits stored by one test's OK never leak into the next.
    void init() {
        f_.reset();
        image_ = sampleImage();
    }
    void cleanup() { f_.finish(); }

    // Checks the layout (256 rows of 16 columns, hex headers), every cell against the image, and
    // the state right after opening: no editor shown and the current cell at 0.
    void showsEveryByteInHex() {
        QVERIFY(open());
        QCOMPARE(f_.dialog->objectName(), QStringLiteral("frmMemoryMap"));
        QCOMPARE(f_.dialog->windowTitle(), QStringLiteral("Memory Map"));
        QCOMPARE(grid()->rowCount(), 256);
        QCOMPARE(grid()->columnCount(), 16);
        QCOMPARE(grid()->horizontalHeaderItem(0)->text(), QStringLiteral("0"));
        QCOMPARE(grid()->horizontalHeaderItem(10)->text(), QStringLiteral("A"));
        QCOMPARE(grid()->horizontalHeaderItem(15)->text(), QStringLiteral("F"));
        // Row headers name the high two hex digits of the address: row 10 covers 0x0A0 to 0x0AF.
        QCOMPARE(grid()->verticalHeaderItem(0)->text(), QStringLiteral("00_"));
        QCOMPARE(grid()->verticalHeaderItem(10)->text(), QStringLiteral("0A_"));
        QCOMPARE(grid()->verticalHeaderItem(255)->text(), QStringLiteral("FF_"));
        // Each cell must be the byte as two upper-case hex digits, zero-padded: 0x0F shows "0F",
        // never "f".
        for (Address a = 0; a < 4096; ++a)
            QCOMPARE(cell(a),
                     QStringLiteral("%1").arg(image_.read(a), 2, 16, QChar(u'0')).toUpper());
        QCOMPARE(cell(0x7F5), QStringLiteral("0F"));
        QCOMPARE(cell(0x0A5), QStringLiteral("A0"));
        QVERIFY(!editor()->isVisible());
        // Before any move the label reads "0000", not the "00_0" form that moves produce.
        QCOMPARE(address()->text(), QStringLiteral("0000"));
        QCOMPARE(current(), 0);
        QCOMPARE(button("cmdOK")->text(), QStringLiteral("&OK"));
        QCOMPARE(button("cmdCancel")->text(), QStringLiteral("&Cancel"));
        // The header row and sixteen rows fit without scrolling.
        const QRect row15 = grid()->visualItemRect(grid()->item(15, 0));
        // Row 15 must end inside the viewport; otherwise rows 0 to 15 would need a scroll.
        QVERIFY(row15.bottom() <= grid()->viewport()->height());
    }

    // The label joins the row header and the column digit: 0x0A5 reads "0A_5", and Right moves to
    // "0A_6".
    void theAddressFollowsTheCurrentCell() {
        QVERIFY(open());
        goTo(0x0A5);
        QCOMPARE(address()->text(), QStringLiteral("0A_5"));
        QTest::keyClick(grid(), Qt::Key_Right);
        QCOMPARE(address()->text(), QStringLiteral("0A_6"));
        goTo(0xFFF);
        QCOMPARE(address()->text(), QStringLiteral("FF_F"));
    }

    // Enter, on either keyboard, opens the editor with the cell's text all selected. A hex digit
    // or letter opens it holding just that character, upper-cased, with the cursor after it.
    void keysThatOpenTheEditor_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selected");
        QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "A0" << true;
        QTest::newRow("keypad enter")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "A0" << true;
        QTest::newRow("digit") << int(Qt::Key_7) << 0 << "7" << false;
        QTest::newRow("keypad digit") << int(Qt::Key_3) << int(Qt::KeypadModifier) << "3" << false;
        QTest::newRow("letter") << int(Qt::Key_C) << 0 << "C" << false;
        QTest::newRow("shifted letter") << int(Qt::Key_F) << int(Qt::ShiftModifier) << "F" << false;
    }
    // Starting from 0x0A5 ("A0"), each row's key must open the editor focused, with the expected
    // text and selection.
    void keysThatOpenTheEditor() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, selected);
        QVERIFY(open());
        goTo(0x0A5);
        QTest::keyClick(grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(editor()->isVisible());
        QVERIFY(editor()->hasFocus());
        QCOMPARE(editor()->text(), text);
        QCOMPARE(editor()->hasSelectedText(), selected);
        if (!selected)
            QCOMPARE(editor()->cursorPosition(), 1);
        // Over the cell.
        const QRect rect = grid()->visualItemRect(grid()->item(0x0A, 5));
        // The rectangle is mapped from viewport coordinates into dialog coordinates, so this holds
        // only if the editor is placed over the cell as a child of the dialog.
        QCOMPARE(editor()->geometry(),
                 QRect(grid()->viewport()->mapTo(f_.dialog.get(), rect.topLeft()), rect.size()));
    }

    // G and Z lie outside hex, and space and minus are not digits: none of them open the editor or
    // change the byte.
    void otherKeysDoNotOpenIt() {
        QVERIFY(open());
        goTo(0x0A5);
        for (const Qt::Key key : {Qt::Key_G, Qt::Key_Z, Qt::Key_Space, Qt::Key_Minus})
            QTest::keyClick(grid(), key);
        QVERIFY(!editor()->isVisible());
        QCOMPARE(cell(0x0A5), QStringLiteral("A0"));
    }

    // The editor opens on mouse release at row 2, column 3, which is address 0x023, with the
    // cell's text selected as Enter would leave it.
    void aMouseReleaseOpensTheEditor() {
        QVERIFY(open());
        const QRect rect = grid()->visualItemRect(grid()->item(2, 3));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(editor()->isVisible());
        QCOMPARE(current(), 0x023);
        QCOMPARE(editor()->selectedText(), cell(0x023));
    }

    // "g" and "-" are dropped and "a" is upper-cased, giving "A". After "b9" the box is full, so
    // "9" is lost, giving "AB". A pasted "1f" replaces the selection as "1F", and Backspace leaves
    // "1".
    void theEditorHoldsTwoHexDigits() {
        QVERIFY(open());
        goTo(0x100);
        QTest::keyClick(grid(), Qt::Key_Return);
        QTest::keyClicks(editor(), QStringLiteral("g-a"));
        QCOMPARE(editor()->text(), QStringLiteral("A"));
        QTest::keyClicks(editor(), QStringLiteral("b9"));
        QCOMPARE(editor()->text(), QStringLiteral("AB"));
        editor()->selectAll();
        testing::insertText(editor(), Insertion::ShiftInsert, QStringLiteral("1f"));
        QCOMPARE(editor()->text(), QStringLiteral("1F"));
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QCOMPARE(editor()->text(), QStringLiteral("1"));
    }

    // A key or a text the editor cannot hold is refused as a whole: the selected byte stays,
    // and Enter stores it unchanged instead of "FF".
    void refusedTextKeepsTheByte_data() {
        // Each text breaks the two-hex-digit rule in its own way: a non-hex character, a "0x"
        // prefix, a third digit, or a CJK ideograph from an input method.
        QTest::addColumn<Insertion>("source");
        QTest::addColumn<QString>("text");
        QTest::newRow("typed x") << Insertion::Typed << "x";
        QTest::newRow("typed point") << Insertion::Typed << ".";
        QTest::newRow("Shift+Insert noise") << Insertion::ShiftInsert << "0x5A";
        QTest::newRow("Shift+Insert three digits") << Insertion::ShiftInsert << "5A5";
        QTest::newRow("dropped noise") << Insertion::Drop << "zz";
        QTest::newRow("input method noise") << Insertion::InputMethod << QStringLiteral("\u4E94");
    }
    // The whole of "0F" is selected, so an accepted insertion would replace it. The text staying
    // "0F", the cell staying "0F", and the image after OK equal to sampleImage show the refusal
    // reached nothing.
    void refusedTextKeepsTheByte() {
        QFETCH(Insertion, source);
        QFETCH(QString, text);
        QVERIFY(open());
        goTo(0x7F5);
        QTest::keyClick(grid(), Qt::Key_Return); // "0F", all of it selected
        testing::insertText(editor(), source, text);
        QCOMPARE(editor()->text(), QStringLiteral("0F"));
        QTest::keyClick(editor(), Qt::Key_Return);
        QCOMPARE(cell(0x7F5), QStringLiteral("0F"));
        button("cmdOK")->click();
        QCOMPARE(image_, sampleImage());
    }

    // A single digit is padded on the left ("a" stores "0A"), and an empty editor stores "FF".
    // Enter moves to the next address, wrapping 0x7FF to 0x800, except at 0xFFF, which has no next
    // cell.
    void enterStoresAndMovesOn_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("to");
        QTest::newRow("one digit") << 0x100 << "a"
                                   << "0A" << 0x101;
        QTest::newRow("two digits") << 0x100 << "5e"
                                    << "5E" << 0x101;
        QTest::newRow("emptied") << 0x100 << ""
                                 << "FF" << 0x101;
        QTest::newRow("last column to the next row") << 0x7FF << "1"
                                                     << "01" << 0x800;
        QTest::newRow("last cell stays") << 0xFFF << "c3"
                                         << "C3" << 0xFFF;
    }
    // Enter opens the editor with the text selected, and Backspace empties it, so the typed string
    // is the whole new value.
    void enterStoresAndMovesOn() {
        QFETCH(int, from);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, to);
        QVERIFY(open());
        goTo(from);
        QTest::keyClick(grid(), Qt::Key_Return);
        QTest::keyClick(editor(), Qt::Key_Backspace); // clears the selected text
        QTest::keyClicks(editor(), typed);
        QTest::keyClick(editor(), Qt::Key_Return);
        QCOMPARE(cell(from), stored);
        QVERIFY(!editor()->isVisible());
        QVERIFY(grid()->hasFocus());
        QCOMPARE(current(), to);
        // Enter is consumed by the editor; it is not passed on as the dialog's default button.
        QVERIFY(f_.dialog->isVisible()); // Enter did not close the window
    }

    // Each stored Enter moves one address on, and the next key typed on the grid reopens the
    // editor there. The cells end as 0x7FE "01", 0x7FF "23" and 0x800 "04", and the current cell
    // is 0x801, shown as "80_1".
    void typingAcrossCells() {
        QVERIFY(open());
        goTo(0x7FE);
        QTest::keyClicks(grid(), QStringLiteral("1"));
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClicks(grid(), QStringLiteral("2")); // the editor takes the next key
        QTest::keyClicks(editor(), QStringLiteral("3"));
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClicks(grid(), QStringLiteral("4"));
        QTest::keyClick(editor(), Qt::Key_Return);
        QCOMPARE(cell(0x7FE), QStringLiteral("01"));
        QCOMPARE(cell(0x7FF), QStringLiteral("23"));
        QCOMPARE(cell(0x800), QStringLiteral("04"));
        QCOMPARE(address()->text(), QStringLiteral("80_1"));
    }

    // Losing focus, whether by Tab or by focus moving to OK, closes the editor and stores its
    // text. An emptied editor stores "FF". Only the grid changes: image_ is written by OK alone.
    void leavingTheEditorStoresItsText() {
        QVERIFY(open());
        goTo(0x200);
        QTest::keyClick(grid(), Qt::Key_Return);
        QTest::keyClick(editor(), Qt::Key_Delete);
        QTest::keyClick(editor(), Qt::Key_Tab);
        QVERIFY(!editor()->isVisible());
        QCOMPARE(cell(0x200), QStringLiteral("FF"));
        QCOMPARE(current(), 0x200); // only Enter moves on

        goTo(0x201);
        QTest::keyClicks(grid(), QStringLiteral("7"));
        button("cmdOK")->setFocus(Qt::MouseFocusReason);
        QVERIFY(!editor()->isVisible());
        QCOMPARE(cell(0x201), QStringLiteral("07"));
        QVERIFY(image_ == sampleImage()); // the image waits for OK
    }

    // Escape closes the editor without storing. The cell keeps "A0", and the grid keeps focus and
    // its current cell.
    void escapePutsTheTextBack() {
        QVERIFY(open());
        goTo(0x0A5);
        QTest::keyClicks(grid(), QStringLiteral("1"));
        QTest::keyClick(editor(), Qt::Key_Escape);
        QVERIFY(!editor()->isVisible());
        QVERIFY(grid()->hasFocus());
        QVERIFY(f_.dialog->isVisible()); // Escape in the editor does not close the window
        QCOMPARE(cell(0x0A5), QStringLiteral("A0"));
        QCOMPARE(current(), 0x0A5);
    }

    // Scrolling 20 rows moves the cell out from under the editor. The edit is dropped rather than
    // stored.
    void scrollingDropsTheEdit() {
        QVERIFY(open());
        goTo(0x0A5);
        QTest::keyClicks(grid(), QStringLiteral("1"));
        grid()->verticalScrollBar()->setValue(grid()->verticalScrollBar()->value() + 20);
        QVERIFY(!editor()->isVisible());
        QCOMPARE(cell(0x0A5), QStringLiteral("A0"));
    }

    // With no edits, OK must leave every byte as it was, including the patterned last rows.
    void okWritesBackExactlyWhatIsShown() {
        QVERIFY(open());
        QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QVERIFY(image_ == sampleImage());
        for (Address a = 0xFE0; a <= 0xFFF; ++a)
            QCOMPARE(image_.read(a), static_cast<Byte>(a * 7));
    }

    // Three edits: 0x000 takes "9" (0x09), 0xFFF takes "ab" (0xAB), and 0xFE0 is emptied and left
    // open. OK must store the open editor first, so 0xFE0 becomes 0xFF.
    void okWritesTheEditedBytes() {
        QVERIFY(open());
        goTo(0x000);
        QTest::keyClicks(grid(), QStringLiteral("9"));
        QTest::keyClick(editor(), Qt::Key_Return);
        goTo(0xFFF);
        QTest::keyClicks(grid(), QStringLiteral("a"));
        QTest::keyClicks(editor(), QStringLiteral("b"));
        QTest::keyClick(editor(), Qt::Key_Return);
        goTo(0xFE0);
        QTest::keyClick(grid(), Qt::Key_Return);
        QTest::keyClick(editor(), Qt::Key_Backspace); // left open: OK stores it first
        QTest::mouseClick(button("cmdOK"), Qt::LeftButton);

        MemoryImage expected = sampleImage();
        expected.write(0x000, 0x09);
        expected.write(0xFFF, 0xAB);
        expected.write(0xFE0, 0xFF);
        QVERIFY(image_ == expected);
    }

    // editMemoryMap runs the dialog modally, so the edits are queued with singleShot(0) and run
    // inside its event loop. Cell (1, 2) is address 0x012, and "e" stores 0x0E. Cancel must return
    // false and leave state.image alone, so the OK pass starts from the same byte.
    void editMemoryMapReportsTheOutcome() {
        AppState state;
        state.image = image_;
        for (const bool ok : {false, true}) {
            QTimer::singleShot(0, this, [ok] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                auto* grid = dialog->findChild<QTableWidget*>("msgMemory");
                grid->setCurrentCell(1, 2);
                QTest::keyClicks(grid, QStringLiteral("e"));
                QTest::keyClick(dialog->findChild<QLineEdit*>("txtMemory"), Qt::Key_Return);
                QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel"),
                                  Qt::LeftButton);
            });
            QCOMPARE(editMemoryMap(nullptr, state), ok);
            QCOMPARE(state.image.read(0x012), ok ? Byte(0x0E) : image_.read(0x012));
        }
    }
};

// Expands to the test program's main, which runs every private slot of MemoryMapDialogTest.
ORVEL_QTEST_MAIN(MemoryMapDialogTest)
#include "memory_map_dialog_test.moc"
