// SPDX-License-Identifier: GPL-3.0-or-later
// The broadcast-radio dialog as a user meets it: the grid of 25 presets with its in-place
// editor, the clamps and the raster, the selected channel, and what OK, Cancel and Esc leave
// in the image.

#include "app_state.h"
#include "dialog_fixture.h"
#include "dialogs/broadcast_dialog.h"
#include "image/default_image.h"
#include "image_bytes.h"
#include "input_events.h"
#include "qt_test_main.h"
#include "text/string_table.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

using namespace orvel;
using namespace orvel::testing;

namespace {

// Start of the preset table in the image. Each of the 25 channels takes four bytes from here, so
// the table ends at 0xA03.
constexpr Address kTable = 0x9A0;

// Channel numbers count from 1. Channel 1 maps to 0x9A0, channel 7 to 0x9A0 + 24 = 0x9B8, and
// channel 25 to 0x9A0 + 96 = 0xA00.
constexpr Address channelAddress(int channel) {
    return kTable + 4 * (channel - 1);
}

// Builds a fresh default image with the limits {400, 470}. Every slot starts from it through init,
// so no slot sees what an earlier one wrote.
MemoryImage newImage() {
    MemoryImage image;
    buildDefaultImage(image, {400, 470});
    return image;
}

} // namespace

// Each slot opens the dialog through the fixture on image_, drives it with synthetic keys and
// clicks, and then checks the grid, the messages the fixture's prompter recorded and the bytes
// left in image_.
class BroadcastDialogTest : public QObject {
    Q_OBJECT

    MemoryImage image_;
    // The fixture owns the dialog and a recording prompter. answerNext queues the reply to the
    // next message, and asked keeps every message shown so the slots can compare them.
    DialogFixture<BroadcastDialog> f_;

    // The result is marked nodiscard so that each slot wraps it in QVERIFY and stops at once when
    // the dialog does not open.
    [[nodiscard]] bool open() { return f_.open(image_, f_.prompter); }

    // Controls are looked up by object name on every call, because the fixture builds a new dialog
    // for each slot.
    QTableWidget* grid() const { return f_.dialog->findChild<QTableWidget*>("MSRadioGrid"); }
    QLineEdit* editor() const { return f_.dialog->findChild<QLineEdit*>("txtRadio"); }
    QComboBox* channelList() const { return f_.dialog->findChild<QComboBox*>("cboRadioCh"); }
    QPushButton* button(const char* name) const { return f_.dialog->findChild<QPushButton*>(name); }
    // Column 0 holds the channel number and column 1 the frequency text, so channel n lives in row
    // n - 1, column 1.
    QString cellText(int channel) const { return grid()->item(channel - 1, 1)->text(); }
    // Gathers the 25 frequency texts in channel order so that one compare covers the whole column,
    // with empty strings for unused channels.
    QStringList frequencyColumn() const {
        QStringList texts;
        for (int c = 1; c <= 25; ++c)
            texts << cellText(c);
        return texts;
    }
    // The point is in viewport coordinates, which is what a click sent to the grid's viewport
    // needs.
    QPoint cellCentre(int channel, int column = 1) const {
        return grid()->visualItemRect(grid()->item(channel - 1, column)).center();
    }
    // The cell's rectangle in the dialog's coordinates.
    QRect cellInDialog(int channel) const {
        // visualItemRect gives viewport coordinates. Mapping its top-left corner into the dialog
        // lets the rectangle be compared with the editor's geometry.
        const QRect rect = grid()->visualItemRect(grid()->item(channel - 1, 1));
        return {grid()->viewport()->mapTo(f_.dialog.get(), rect.topLeft()), rect.size()};
    }
    void clickCell(int channel, int column = 1) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(channel, column));
    }
    void goToChannel(int channel) {
        // The grid takes the focus first so that later key clicks reach it. Then the frequency
        // column of the channel's row becomes current.
        grid()->setFocus(Qt::OtherFocusReason);
        grid()->setCurrentCell(channel - 1, 1);
    }
    void verifyOutOfRangeMessages(int count) {
        // Checks the count and also that each message is the same out-of-range warning with one OK
        // button, so an extra or different prompt fails.
        QCOMPARE(f_.prompter.asked.size(), count);
        for (const Prompt& prompt : f_.prompter.asked) {
            QCOMPARE(prompt.text, QStringLiteral("Frequency is out of range."));
            QCOMPARE(prompt.title, QStringLiteral("Orvel"));
            QCOMPARE(prompt.icon, PromptIcon::Exclamation);
            QCOMPARE(prompt.buttons, PromptButtons::Ok);
        }
    }

  private slots:
    void init() {
        // The fixture is reset before the image is rebuilt, so each slot opens a new dialog on an
        // untouched image.
        f_.reset();
        image_ = newImage();
    }
    void cleanup() { f_.finish(); }

    void newImageOpensEmptyAndOkKeepsIt() {
        // Keeps a copy taken before opening, so the compare after OK shows that the dialog writes
        // back exactly what it read.
        const MemoryImage before = image_;
        QVERIFY(open());

        QCOMPARE(f_.dialog->objectName(), QStringLiteral("frmRadio"));
        QCOMPARE(f_.dialog->windowTitle(), QStringLiteral("Radio"));
        QVERIFY(!(f_.dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f_.dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f_.dialog->findChild<QGroupBox*>("Frame1")->title(),
                 QStringLiteral("RadioChannel"));
        QCOMPARE(f_.dialog->findChild<QLabel*>("Label1")->text(), QStringLiteral("Channel"));
        QCOMPARE(channelList()->count(), 25);
        QCOMPARE(channelList()->itemText(0), QStringLiteral("CH1"));
        QCOMPARE(channelList()->itemText(24), QStringLiteral("CH25"));
        QCOMPARE(channelList()->currentIndex(), 0);
        QCOMPARE(grid()->rowCount(), 25);
        QCOMPARE(grid()->horizontalHeaderItem(0)->text(), QStringLiteral("RadioCH"));
        QCOMPARE(grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Frequency(MHz)"));
        // The number column reads 1 to 25 in row order.
        for (int c = 1; c <= 25; ++c)
            QCOMPARE(grid()->item(c - 1, 0)->text(), QString::number(c));
        // A default image has every slot erased, so every frequency cell starts empty.
        QCOMPARE(frequencyColumn(), QStringList(25, QString()));
        // The editor exists from the start but stays hidden until a cell is edited.
        QVERIFY(!editor()->isVisible());
        QCOMPARE(button("Command1")->text(), QStringLiteral("&OK"));
        QCOMPARE(button("Command2")->text(), QStringLiteral("&Cancel"));

        QTest::mouseClick(button("Command1"), Qt::LeftButton);

        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(image_, before); // table 0xFF, channel 1 selected (0xC98 = 0)
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    void handMadeImageOpensWithItsFallbacks() {
        writeBytes(image_, channelAddress(1), {0x00, 0x00, 0x85, 0x08});  // 88.5
        writeBytes(image_, channelAddress(2), {0x00, 0x75, 0x79, 0x10});  // 107.975
        writeBytes(image_, channelAddress(3), {0x00, 0x00, 0x00, 0x00});  // 0: empty
        writeBytes(image_, channelAddress(4), {0x00, 0x5F, 0x97, 0x09});  // not BCD
        writeBytes(image_, channelAddress(25), {0x00, 0x50, 0x12, 0x10}); // 101.25
        // A selection of 30 lies past the 25 entries of the channel list, so the dialog falls back
        // to CH1.
        image_.write(0xC98, 30);
        const MemoryImage before = image_;
        QVERIFY(open());

        QCOMPARE(channelList()->currentText(), QStringLiteral("CH1"));
        QStringList expected(25, QString());
        expected[0] = "88.50000";
        expected[1] = "107.97500";
        expected[3] = "0.09975"; // the leading digits 0 9 9 7 5
        expected[24] = "101.25000";
        QCOMPARE(frequencyColumn(), expected);

        QTest::mouseClick(button("Command1"), Qt::LeftButton);

        // The out-of-range selection, read as 30, is written back as index 0.
        QCOMPARE(int(image_.read(0xC98)), 0);
        // Eight bytes cover channels 1 and 2, which OK writes back unchanged.
        QCOMPARE(bytesAt(image_, channelAddress(1), 8), bytesAt(before, channelAddress(1), 8));
        // The all-zero channel, shown as empty, is stored erased as 0xFF in all four bytes.
        QCOMPARE(bytesAt(image_, channelAddress(3), 4), QList<int>(4, 0xFF));
        // OK does not keep the original bytes of channel 4. The bytes expected here differ from
        // the ones written before opening.
        QCOMPARE(bytesAt(image_, channelAddress(4), 4), (QList<int>{0x75, 0x99, 0x00, 0x00}));
        QCOMPARE(bytesAt(image_, channelAddress(25), 4), (QList<int>{0x00, 0x50, 0x12, 0x10}));
        // 0xA04 = 0x9A0 + 4 × 25 is the first byte past channel 25's slot. The compare pins what
        // lies there after OK.
        QCOMPARE(bytesAt(image_, 0xA04, 4), (QList<int>{0x00, 0x00, 0x75, 0x08}));
    }

    // Each row gives what is typed into channel 7, what the cell shows after Return, whether a
    // warning appears, and the four bytes OK stores.
    void typedFrequencyIsCheckedAndStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("outOfRange");
        QTest::addColumn<QList<int>>("stored");

        QTest::newRow("88.5") << "88.5"
                              << "88.50000" << false << QList<int>{0x00, 0x00, 0x85, 0x08};
        // Values above the band top are clamped to 107.975 and values below its bottom to 70. Each
        // clamp shows one warning.
        QTest::newRow("too high") << "110"
                                  << "107.97500" << true << QList<int>{0x00, 0x75, 0x79, 0x10};
        QTest::newRow("too low") << "65"
                                 << "70.00000" << true << QList<int>{0x00, 0x00, 0x00, 0x07};
        QTest::newRow("zero") << "0"
                              << "70.00000" << true << QList<int>{0x00, 0x00, 0x00, 0x07};
        // The raster here is 5 kHz. 100.0026 is 0.0024 below 100.005 and 0.0026 above 100.000, so
        // it goes up; 100.0024 goes down by the same rule.
        QTest::newRow("rounds up") << "100.0026"
                                   << "100.00500" << false << QList<int>{0x00, 0x05, 0x00, 0x10};
        QTest::newRow("rounds down") << "100.0024"
                                     << "100.00000" << false << QList<int>{0x00, 0x00, 0x00, 0x10};
        QTest::newRow("highest") << "107.975"
                                 << "107.97500" << false << QList<int>{0x00, 0x75, 0x79, 0x10};
        // The first 8 opens the editor. The letter, comma, minus and space are then refused key by
        // key, leaving 88.5.
        QTest::newRow("other keys dropped")
            << "8a8,-.5 "
            << "88.50000" << false << QList<int>{0x00, 0x00, 0x85, 0x08};
    }
    void typedFrequencyIsCheckedAndStored() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, outOfRange);
        QFETCH(QList<int>, stored);
        const MemoryImage before = image_;
        QVERIFY(open());
        goToChannel(7);

        QTest::keyClicks(grid(), typed.left(1)); // a digit on the grid opens the editor
        QVERIFY(editor()->isVisible());
        QVERIFY(editor()->hasFocus());
        // The rest of the text goes to the editor, which already holds the first digit with the
        // cursor after it.
        QTest::keyClicks(editor(), typed.mid(1));
        QVERIFY(f_.prompter.asked.isEmpty());
        if (outOfRange)
            f_.prompter.answerNext(PromptAnswer::Ok);
        QTest::keyClick(editor(), Qt::Key_Return);

        QVERIFY(!editor()->isVisible());
        // Leaving the editor with Return hands the focus back to the grid.
        QVERIFY(grid()->hasFocus());
        QCOMPARE(cellText(7), shown);
        verifyOutOfRangeMessages(outOfRange ? 1 : 0);
        QCOMPARE(image_, before); // nothing is written before OK

        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(bytesAt(image_, channelAddress(7), 4), stored);
        // The neighbouring channels stay erased, so OK writes only channel 7's four bytes.
        QCOMPARE(bytesAt(image_, channelAddress(6), 4), QList<int>(4, 0xFF));
        QCOMPARE(bytesAt(image_, channelAddress(8), 4), QList<int>(4, 0xFF));
        // Counting again after OK shows that the commit on Return already settled the entry and OK
        // asks nothing more.
        verifyOutOfRangeMessages(outOfRange ? 1 : 0);
    }

    // Every way of opening must place the editor over channel 5, the current cell, holding its
    // text fully selected.
    void editorOpensOverTheCurrentCell_data() {
        QTest::addColumn<QString>("openBy");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("keypad Enter") << "keypad Enter";
        QTest::newRow("click on the cell") << "cell";
        QTest::newRow("click on the title row") << "title";
        QTest::newRow("click on a channel number") << "number"; // never the current cell
    }
    void editorOpensOverTheCurrentCell() {
        QFETCH(QString, openBy);
        writeBytes(image_, channelAddress(5), {0x00, 0x00, 0x85, 0x08});
        QVERIFY(open());
        goToChannel(5);

        if (openBy == QLatin1String("Enter")) {
            QTest::keyClick(grid(), Qt::Key_Return);
        } else if (openBy == QLatin1String("keypad Enter")) {
            QTest::keyClick(grid(), Qt::Key_Enter, Qt::KeypadModifier);
        } else if (openBy == QLatin1String("cell")) {
            clickCell(5);
        } else if (openBy == QLatin1String("number")) {
            // Clicking channel 11's number column still leaves the editor over channel 5, and the
            // current column stays the frequency column.
            clickCell(11, 0);
        } else {
            // The click on the title row lands 5 pixels into the first section, the channel-number
            // header.
            QHeaderView* header = grid()->horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        }

        QVERIFY(editor()->isVisible());
        QVERIFY(editor()->hasFocus());
        QCOMPARE(editor()->text(), QStringLiteral("88.50000"));
        // The whole text is selected, so typing replaces the frequency.
        QCOMPARE(editor()->selectedText(), QStringLiteral("88.50000"));
        const QRect cell = cellInDialog(5);
        const QRect placed = editor()->geometry();
        QCOMPARE(placed.top(), cell.top());
        QCOMPARE(placed.height(), cell.height());
        QCOMPARE(placed.right(), cell.right());
        // The editor shares the cell's top, height and right edge, but starts 1 to 5 pixels right
        // of the cell's left edge.
        QVERIFY(placed.left() > cell.left() && placed.left() < cell.left() + 6);
        QCOMPARE(grid()->currentColumn(), 1);
    }

    void clickingAnotherCellCommitsAndMovesTheEditor() {
        QVERIFY(open());
        clickCell(2);
        QVERIFY(editor()->isVisible());
        // 120 is above the 107.975 top, so the next commit will warn.
        QTest::keyClicks(editor(), "120");

        f_.prompter.answerNext(PromptAnswer::Ok);
        // Clicking channel 9 first commits channel 2, showing the warning answered above, and then
        // opens the editor over channel 9.
        clickCell(9);

        QCOMPARE(cellText(2), QStringLiteral("107.97500"));
        verifyOutOfRangeMessages(1);
        QVERIFY(editor()->isVisible());
        QCOMPARE(editor()->geometry().top(), cellInDialog(9).top());
        // Channel 9 is empty, so the editor opens with no text.
        QCOMPARE(editor()->text(), QString());
    }

    void digitKeyStartsTheEditorWithThatDigit() {
        writeBytes(image_, channelAddress(1), {0x00, 0x00, 0x85, 0x08});
        QVERIFY(open());
        goToChannel(1);
        // The digit goes into the new editor instead of selecting the old text, and the cursor
        // sits after it.
        QTest::keyClick(grid(), Qt::Key_9);
        QCOMPARE(editor()->text(), QStringLiteral("9"));
        QVERIFY(!editor()->hasSelectedText());
        QCOMPARE(editor()->cursorPosition(), 1);
        QTest::keyClicks(editor(), "9.1");
        // Tab commits as Return does: 9 followed by 9.1 makes 99.1, shown with five decimals.
        QTest::keyClick(editor(), Qt::Key_Tab);
        QCOMPARE(cellText(1), QStringLiteral("99.10000"));
    }

    void otherKeysOnTheGridDoNothing() {
        QVERIFY(open());
        goToChannel(4);
        // None of these keys opens the editor or moves the current row. The grid does not search
        // its rows by typed text.
        QTest::keyClicks(grid(), "a.x-");
        QVERIFY(!editor()->isVisible());
        QCOMPARE(grid()->currentRow(), 3);
        // After the refused keys the grid still answers its arrow keys.
        QTest::keyClick(grid(), Qt::Key_Down);
        QCOMPARE(grid()->currentRow(), 4);
    }

    void emptyingACellErasesTheChannel() {
        writeBytes(image_, channelAddress(3), {0x00, 0x00, 0x85, 0x08});
        QVERIFY(open());
        clickCell(3);
        QCOMPARE(editor()->selectedText(), QStringLiteral("88.50000"));
        // Backspace deletes the selected text, leaving the editor empty.
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QTest::keyClick(editor(), Qt::Key_Return);
        // An empty entry clears the cell without a warning, unlike 0, which is clamped to 70.
        QCOMPARE(cellText(3), QString());
        QVERIFY(f_.prompter.asked.isEmpty());

        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        // The cleared channel is stored erased.
        QCOMPARE(bytesAt(image_, channelAddress(3), 4), QList<int>(4, 0xFF));
    }

    // Enter, a refused key, Enter: the cell keeps its frequency. Pasted or dropped text
    // passes the same filter.
    void aRefusedInsertionLeavesTheCellAsItWas_data() {
        QTest::addColumn<Insertion>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<int>>("stored");
        // A single refused x, whichever way it arrives, leaves channel 1 at 88.5.
        for (const Insertion way : kEveryInsertion)
            QTest::newRow(insertionName(way)) << way << "x"
                                              << "88.50000" << QList<int>{0x00, 0x00, 0x85, 0x08};
        // A pasted sentence that contains a frequency is refused whole. A bare frequency replaces
        // the selection and is stored as 99.1.
        QTest::newRow("pasted sentence") << Insertion::ShiftInsert << "FM 99.1 MHz"
                                         << "88.50000" << QList<int>{0x00, 0x00, 0x85, 0x08};
        QTest::newRow("pasted frequency") << Insertion::ShiftInsert << "99.1"
                                          << "99.10000" << QList<int>{0x00, 0x00, 0x91, 0x09};
    }
    void aRefusedInsertionLeavesTheCellAsItWas() {
        QFETCH(Insertion, way);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QList<int>, stored);
        writeBytes(image_, channelAddress(1), {0x00, 0x00, 0x85, 0x08});
        QVERIFY(open());
        goToChannel(1);
        QTest::keyClick(grid(), Qt::Key_Return);
        // The editor opened by Return holds 88.50000 fully selected, so an accepted insertion
        // replaces it.
        QCOMPARE(editor()->selectedText(), QStringLiteral("88.50000"));

        insertText(editor(), way, text);
        QTest::keyClick(editor(), Qt::Key_Return);

        QCOMPARE(cellText(1), shown);
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(bytesAt(image_, channelAddress(1), 4), stored);
    }

    // The message shown when the editor is left takes the release of the click on OK; the
    // press alone finishes after the message.
    void okPressedAfterAnOutOfRangeEntryFinishesAfterTheMessage() {
        QVERIFY(open());
        clickCell(25);
        // 60 is under the 70 bottom, so leaving the editor warns once and stores 70.
        QTest::keyClicks(editor(), "60");
        f_.prompter.answerNext(PromptAnswer::Ok);

        // Only the press is sent. The warning takes the release, and the dialog still closes
        // accepted.
        QTest::mousePress(button("Command1"), Qt::LeftButton);
        QCoreApplication::processEvents();

        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        verifyOutOfRangeMessages(1);
        // 0xA00 is channel 25's slot (0x9A0 + 4 × 24), holding 70 in the same layout as the data
        // rows above.
        QCOMPARE(bytesAt(image_, 0xA00, 4), (QList<int>{0x00, 0x00, 0x00, 0x07}));
    }

    // A wheel over the channel list changes nothing until the list has the focus.
    void theWheelTurnsTheChannelListOnlyWithTheFocus() {
        QVERIFY(open());
        // Without the focus, the wheel leaves CH1 selected.
        turnWheel(channelList(), 1);
        QCOMPARE(channelList()->currentIndex(), 0);
        channelList()->setFocus(Qt::TabFocusReason);
        turnWheel(channelList(), 1);
        QCOMPARE(channelList()->currentIndex(), 1);
    }

    void okCommitsAnOpenEditor() {
        QVERIFY(open());
        clickCell(25);
        QTest::keyClicks(editor(), "60");
        f_.prompter.answerNext(PromptAnswer::Ok);

        // A single click on OK commits the open editor, with its warning, and then closes the
        // dialog.
        QTest::mouseClick(button("Command1"), Qt::LeftButton);

        QVERIFY(!f_.dialog->isVisible());
        verifyOutOfRangeMessages(1);
        // Eight bytes from 0xA00: channel 25 at 70, then the four bytes past the table, unchanged.
        QCOMPARE(bytesAt(image_, 0xA00, 8),
                 (QList<int>{0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x75, 0x08}));
    }

    void selectedChannelIsStored() {
        QVERIFY(open());
        channelList()->setFocus(Qt::TabFocusReason);
        // End jumps to the last entry, CH25 at index 24. Up then moves to index 23.
        QTest::keyClick(channelList(), Qt::Key_End);
        QCOMPARE(channelList()->currentText(), QStringLiteral("CH25"));
        QTest::keyClick(channelList(), Qt::Key_Up);
        QTest::keyClick(channelList(), Qt::Key_Return); // Enter moves on, as Tab does
        QVERIFY(!channelList()->hasFocus());
        QVERIFY(f_.dialog->isVisible());

        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        // The stored value is the zero-based index of the selected entry, so CH24 gives 23.
        QCOMPARE(int(image_.read(0xC98)), 23);
    }

    void cancelAndEscStoreNothing_data() {
        QTest::addColumn<bool>("esc");
        QTest::addColumn<bool>("editorOpen");
        QTest::newRow("Cancel") << false << false;
        QTest::newRow("Cancel with the editor open") << false << true;
        QTest::newRow("Esc") << true << false;
        QTest::newRow("Esc with the editor open") << true << true;
    }
    void cancelAndEscStoreNothing() {
        QFETCH(bool, esc);
        QFETCH(bool, editorOpen);
        // Channel 2 gets a frequency so that an editor opened over it has text to replace.
        writeBytes(image_, channelAddress(2), {0x00, 0x00, 0x85, 0x08});
        const MemoryImage before = image_;
        QVERIFY(open());
        // Channel 1 is committed with 99 and the selection is moved to index 12. Neither change
        // may reach the image.
        clickCell(1);
        QTest::keyClicks(editor(), "99");
        QTest::keyClick(editor(), Qt::Key_Return);
        channelList()->setCurrentIndex(12);
        if (editorOpen) {
            clickCell(2);
            QTest::keyClicks(editor(), "101");
        }

        // With the editor open, Esc goes to the editor itself and still closes the whole dialog.
        if (esc)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(button("Command2"), Qt::LeftButton);

        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(f_.dialog->result(), int(QDialog::Rejected));
        // Neither the committed cell nor the changed selection reaches the image.
        QCOMPARE(image_, before);
    }

    void entryPointReportsWhetherOkStored() {
        AppState state;
        state.image = newImage();
        // 40 is past the 25 entries, so an accepted dialog stores 0 while a refused one leaves 40.
        state.image.write(0xC98, 40);
        // Refusing comes first, so the image still holds 40 when OK is tried.
        for (const bool ok : {false, true}) {
            // A zero-time timer fires inside the entry point's modal loop, where the dialog is the
            // active modal widget.
            QTimer::singleShot(0, this, [ok] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog);
                QCOMPARE(dialog->objectName(), QStringLiteral("frmRadio"));
                if (ok)
                    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
                else
                    QTest::keyClick(dialog, Qt::Key_Escape);
            });
            // The entry point returns true only when OK closed the dialog.
            QCOMPARE(editBroadcastChannels(nullptr, state, f_.prompter), ok);
            QCOMPARE(int(state.image.read(0xC98)), ok ? 0 : 40);
        }
    }
};

ORVEL_QTEST_MAIN(BroadcastDialogTest)
#include "broadcast_dialog_test.moc"
