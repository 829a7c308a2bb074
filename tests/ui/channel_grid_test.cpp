// SPDX-License-Identifier: GPL-3.0-or-later
// The channel grid as a user meets it: keys and clicks on the table and its three editors,
// what the rows show and what lands in the image, and the whole-channel commands.

#include "image/channel_cells.h"
#include "image/channel_commands.h"
#include "image/channel_edit.h"
#include "image/channel_record.h"
#include "image/default_image.h"
#include "input_events.h"
#include "mainwindow/channel_grid.h"
#include "qt_test_main.h"
#include "scripted_prompter.h"
#include "text/string_table.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

using namespace orvel;
using orvel::testing::Insertion;
using orvel::testing::ScriptedPrompter;
using orvel::testing::turnWheel;

namespace {
// A Qt Test suite that drives a ChannelGrid through simulated keys, mouse clicks, drag events and
// clipboard contents, then checks both the texts in its table and the bytes it leaves in the
// shared memory image. Qt Test runs init() before each test function: it resets the language, the
// AppState, the default UHF image, the scripted prompter and the edit history, clears the
// clipboard and builds a fresh shown window through start(). cleanup() then destroys the window
// and fails the test if a queued prompt answer went unused. The helpers take 1-based channel
// numbers and convert them to 0-based table rows; table column 0 holds the number and columns 1 to
// 6 hold the data. Expected rows are often taken from channelGridRow, which reads the image, so
// the widget is compared with what the image holds rather than with fixed strings.
constexpr BandLimits kUhf{400, 470};
// The texts of data columns 1 to 6 for a channel that is not in use, in the shape that row()
// returns.
const QStringList kEmptyRow{"", "", "", "", "", ""};

// How whereAnEditorOpens triggers an editor; the data table stores it as an int, and the test
// switch reads it back.
enum Action { PressEnter, ClickCell, TypeDigit, TypeKeypadDigit, TypeKeypadDecimal };
} // namespace

// The fixture for all tests: each private slot is a test, each *_data slot feeds rows to the slot
// of the same name, and the helper methods share the members below.
class ChannelGridTest : public QObject {
    Q_OBJECT

    AppState state_;
    // Built from state_, which is declared before it, so the reference is valid at construction.
    // init() therefore resets state_ by assignment and never replaces the object that history_
    // refers to.
    EditHistory history_{state_};
    // Passed by reference to every grid. Tests queue answers with answerNext before an action that
    // asks, and they read the questions from asked.
    ScriptedPrompter prompter_;
    // Owns the window. The layout, the grid and other_ become its children, so host_.reset() in
    // cleanup() destroys them all; grid_ and other_ do not own anything.
    std::unique_ptr<QWidget> host_;
    ChannelGrid* grid_ = nullptr;
    QLineEdit* other_ = nullptr; // another control of the window, to take the focus

    // A window with the grid and one more control, shown and active so that focus moves.
    void start() {
        // A fresh window for each test, so no editor, selection or focus carries over from an
        // earlier test.
        host_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host_.get());
        grid_ = new ChannelGrid(state_, prompter_, history_);
        other_ = new QLineEdit;
        layout->addWidget(grid_);
        layout->addWidget(other_);
        host_->resize(700, 500);
        host_->show();
        // The window must become active, or setFocus calls and the focus-out that commits an
        // editor would not happen.
        host_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host_.get()));
        // Key clicks sent to the table reach it as the focused widget, and later tests can move
        // the focus away from it or from an open editor.
        table()->setFocus();
    }
    // Channels 1-10 in use: 401.0125 ... 410.0125 MHz, even ones on Low power and scanned, and
    // every channel named after its number.
    void useTenChannels() {
        // Names go into all kChannelCount channels, empty ones included, so tests can check that
        // names stay with the channel number while records are moved, cleared or pasted.
        for (int ch = 1; ch <= kChannelCount; ++ch)
            writeChannelName(state_.image, ch, "N" + std::to_string(ch));
        for (int ch = 1; ch <= 10; ++ch) {
            // Channel ch gets RX (400 + ch).0125 MHz: channel 1 becomes "401.0125", which the grid
            // shows as "401.01250", and channel 10 becomes "410.0125".
            commitChannelRx(state_.image, kUhf, ch, std::to_string(400 + ch) + ".0125");
            if (ch % 2 == 0) {
                // Power 0 is what the grid shows as "Low".
                commitChannelPower(state_.image, ch, 0);
                commitChannelScan(state_.image, ch, true);
            }
        }
        // The image was written directly, not through the grid, so the rows are reloaded to show
        // it.
        grid_->refreshFromImage();
    }

    // Looked up by object name. The three editors are built only when first opened, so their
    // lookups return null before that.
    QTableWidget* table() { return grid_->findChild<QTableWidget*>("msgMemChannel"); }
    QLineEdit* textEditor() { return grid_->findChild<QLineEdit*>("txtMemChannel"); }
    QComboBox* toneEditor() { return grid_->findChild<QComboBox*>("cboQtDqt"); }
    QComboBox* powerScanEditor() { return grid_->findChild<QComboBox*>("cboPowerScan"); }
    // An editor exists once it has been opened.
    QWidget* openEditor() {
        // Returns the first of the three editors that is visible. A built but closed editor is
        // hidden, so this tells an open editor from one that only exists.
        for (QWidget* editor :
             {static_cast<QWidget*>(textEditor()), static_cast<QWidget*>(toneEditor()),
              static_cast<QWidget*>(powerScanEditor())})
            if (editor && editor->isVisible())
                return editor;
        return nullptr;
    }
    // channel is 1-based; column is the table column, where 0 holds the channel number.
    QString cell(int channel, int column) { return table()->item(channel - 1, column)->text(); }
    // What row channel shows when it shows the image.
    QStringList channelTexts(int channel) {
        QStringList texts;
        // The six data texts that the image encodes for this channel, computed apart from the
        // widget.
        for (const std::string& text : channelGridRow(state_.image, channel).cells)
            texts << QString::fromStdString(text);
        return texts;
    }
    QStringList row(int channel) {
        QStringList texts;
        // Columns 1 to 6 only, so the result lines up with kEmptyRow and channelTexts.
        for (int c = 1; c <= 6; ++c)
            texts << cell(channel, c);
        return texts;
    }
    void goTo(int channel, int column) {
        // ClearAndSelect leaves this one cell selected, which matters for the commands that act on
        // every selected row.
        table()->setCurrentCell(channel - 1, column, QItemSelectionModel::ClearAndSelect);
    }
    QPoint cellCentre(int channel, int column) {
        // In viewport coordinates, which is why the clicks below are sent to table()->viewport().
        return table()->visualItemRect(table()->item(channel - 1, column)).center();
    }
    void leftClick(int channel, int column) {
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cellCentre(channel, column));
    }
    void enter(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }
    void ctrl(QWidget* widget, char key) { QTest::keyClick(widget, key, Qt::ControlModifier); }
    // x is the grid's current channel, 1-based (the initial QPoint(1, 1) matches the table's row
    // 0), and y is the column.
    QPoint current() { return {grid_->currentRow(), grid_->currentColumn()}; }
    // The low two bits of byte 12 of the channel's record. The tests read 0 as Low, 1 as Mid and 2
    // as High.
    int power(int channel) { return state_.image.read(channelRecord(channel) + 12) & 0x03; }

  private slots:
    void init() {
        orvel::setLanguage(Language::English);
        // Assigned in place so that history_, which holds a reference to state_, keeps pointing at
        // the live state.
        state_ = AppState();
        state_.bandLimits = kUhf;
        buildDefaultImage(state_.image, kUhf);
        prompter_ = ScriptedPrompter();
        // Empties the undo history left by the previous test, since history_ outlives each window.
        history_.startFresh();
        QGuiApplication::clipboard()->clear(); // what an earlier test copied
        // Builds the grid last, over the state that was just reset.
        start();
    }
    void cleanup() {
        // Destroys the grid before the next init() builds another over the same state_, prompter_
        // and history_.
        host_.reset();
        orvel::setLanguage(Language::English);
        // An answer queued for a question that never came is left over and fails the test here.
        QVERIFY(prompter_.allAnswersUsed());
    }

    void layoutAndHelpIds() {
        // One row per channel, and seven columns: the number followed by six data columns.
        QCOMPARE(table()->rowCount(), 128);
        QCOMPARE(table()->columnCount(), 7);
        const QStringList headers{"CH",     "RX Freq",  "TX Freq", "Decode",
                                  "Encode", "TX Power", "Scan"};
        for (int c = 0; c < 7; ++c)
            QCOMPARE(table()->horizontalHeaderItem(c)->text(), headers[c]);
        QCOMPARE(cell(128, 0), QStringLiteral("128"));
        QCOMPARE(grid_->title(), QStringLiteral("Memory Channel"));
        QVERIFY(!textEditor() && !toneEditor() && !powerScanEditor()); // built when first opened
        // A fresh grid starts on channel 1's RX column, not on the number column.
        QCOMPARE(current(), QPoint(1, 1));

        for (int c = 1; c <= 6; ++c) {
            // The help id is 7006 plus the column: RX (1) gives 7007 and Scan (6) gives 7012.
            goTo(4, c);
            QCOMPARE(table()->property("helpId").toInt(), 7006 + c);
        }
        // The number column never becomes the current cell, by key or by click: a click on a
        // number moves the current cell to that row, in its column.
        goTo(4, 2);
        // From column 2, the first Left reaches column 1 and the second stops there.
        QTest::keyClick(table(), Qt::Key_Left);
        QTest::keyClick(table(), Qt::Key_Left);
        QCOMPARE(current(), QPoint(4, 1));
        // A click on the number cell of row 9 (column 0).
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cellCentre(9, 0));
        QCOMPARE(current(), QPoint(9, 1));
    }

    // The cells of a column are drawn alike, also once their text has changed: the channel
    // numbers centred on the button colours, frequencies and tones to the right, power and
    // scan centred, all of them on the table's own colours.
    void theCellsOfAColumnAreDrawnAlike() {
        goTo(7, 1);
        // A digit typed on the table opens the text editor holding that digit; keyClicks then
        // types the rest, and Enter commits.
        QTest::keyClick(table(), '4');
        QTest::keyClicks(textEditor(), "35.0125");
        enter(textEditor());
        // The stored frequency is shown with five decimals.
        QCOMPARE(cell(7, 1), QStringLiteral("435.01250"));

        const QAbstractItemModel* model = table()->model();
        // Reads role data straight from the model, so it checks what the items carry rather than
        // what is drawn.
        const auto look = [&](int channel, int column, int role) {
            return model->data(model->index(channel - 1, column), role);
        };
        const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        // Indexed by table column 0 to 6: the number, RX, TX, Decode, Encode, TX Power and Scan.
        const QList<Qt::Alignment> alignments{centred, right,   right,  right,
                                              right,   centred, centred};
        const QPalette palette = table()->palette();
        // Channel 1 is unchanged, channel 7 was just edited, and channel 128 is the last row.
        for (const int ch : {1, 7, 128}) {
            for (int c = 0; c < 7; ++c)
                QCOMPARE(look(ch, c, Qt::TextAlignmentRole).value<Qt::Alignment>(), alignments[c]);
            QCOMPARE(look(ch, 0, Qt::ForegroundRole).value<QBrush>(), palette.buttonText());
            QCOMPARE(look(ch, 0, Qt::BackgroundRole).value<QBrush>(), palette.button());
            for (int c = 1; c < 7; ++c) {
                // No foreground or background data means these cells fall back to the table's
                // palette.
                QVERIFY(!look(ch, c, Qt::ForegroundRole).isValid());
                QVERIFY(!look(ch, c, Qt::BackgroundRole).isValid());
            }
        }
    }

    // The window builds its grid after the starting image: the rows show it without a refresh,
    // and on screen it is the grid that was filled after it was built.
    void aGridBuiltOverAnImageShowsItAtOnce() {
        useTenChannels();
        // Channel 3's TX differs from its RX, so at least one row shows two different frequencies.
        commitChannelTx(state_.image, kUhf, 3, "415");
        QWidget window; // both grids in one window, neither with the focus
        // Built over a state that already holds channels, with no refreshFromImage call
        // afterwards.
        auto* built = new ChannelGrid(state_, prompter_, history_);
        auto* builtTable = built->findChild<QTableWidget*>("msgMemChannel");
        // Channels 11 and 128 are empty, so empty rows are checked as well.
        for (const int ch : {1, 2, 3, 10, 11, 128}) {
            QStringList texts;
            for (int c = 1; c <= 6; ++c)
                texts << builtTable->item(ch - 1, c)->text();
            QCOMPARE(texts, channelTexts(ch));
        }
        // The table's own indexes are 0-based: row 0 is channel 1, and column 1 is RX.
        QCOMPARE(builtTable->currentRow(), 0);
        QCOMPARE(builtTable->currentColumn(), 1);

        AppState empty;
        empty.bandLimits = kUhf;
        buildDefaultImage(empty.image, kUhf);
        // The second grid starts over a default image; the filled image is then put into its state
        // and the rows are refreshed. The two grids reach the same image by different paths.
        auto* filled = new ChannelGrid(empty, prompter_, history_);
        empty.image = state_.image;
        filled->refreshFromImage();
        auto* layout = new QHBoxLayout(&window);
        auto* focus = new QLineEdit;
        // Both grids and a line edit share one window, and the line edit takes the focus, so
        // neither grid is drawn with focus.
        for (QWidget* widget : {static_cast<QWidget*>(built), static_cast<QWidget*>(filled),
                                static_cast<QWidget*>(focus)})
            layout->addWidget(widget);
        window.resize(1500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        focus->setFocus();
        // Equal sizes are needed first, or the grabbed images could not match.
        QCOMPARE(built->size(), filled->size());
        // The two grids are compared pixel by pixel.
        QCOMPARE(built->grab().toImage(), filled->grab().toImage());
    }

    void typingOnAnEmptyRowCreatesTheChannel() {
        goTo(7, 2);
        // Channel 7 is empty, so the digit opens the text editor and moves the current cell from
        // TX to RX, as the next two checks show.
        QTest::keyClick(table(), '4');
        QCOMPARE(openEditor(), textEditor());
        QCOMPARE(current(), QPoint(7, 1));
        QCOMPARE(textEditor()->text(), QStringLiteral("4"));
        // 7007 is the help id of the RX column.
        QCOMPARE(textEditor()->property("helpId").toInt(), 7007);
        QTest::keyClicks(textEditor(), "35.0125");
        enter(textEditor());

        // On a new channel TX follows RX, both tones are None, power is High and scan is off.
        QCOMPARE(row(7), QStringList({"435.01250", "435.01250", "None", "None", "High", "no"}));
        const Address rec = channelRecord(7);
        const QList<Byte> rx{state_.image.read(rec), state_.image.read(rec + 1),
                             state_.image.read(rec + 2), state_.image.read(rec + 3)};
        // Bytes 0 to 3 of the record hold the RX value written for 435.0125 MHz, checked as they
        // are.
        QCOMPARE(rx, QList<Byte>({0x50, 0x12, 0x50, 0x43}));
        // The power bits of byte 12 are 2, which is High.
        QCOMPARE(state_.image.read(rec + 12), Byte{0x02});
        QCOMPARE(state_.image.read(rec + 13) & 0x0F, 1); // 6.25 kHz raster
        QVERIFY(!isChannelEmpty(state_.image, 7));
        QVERIFY(!isChannelScanned(state_.image, 7));
        // Enter commits and moves one column to the right, and the editor closes with the focus
        // back on the table.
        QCOMPARE(current(), QPoint(7, 2));
        QVERIFY(!openEditor());
        QVERIFY(table()->hasFocus());
        // Creating a channel by typing asks nothing.
        QVERIFY(prompter_.asked.isEmpty());
    }

    // inUse decides whether channels 1 to 10 exist. An empty editor name means no editor may open,
    // and text is the editor's text or current entry.
    void whereAnEditorOpens_data() {
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("editor"); // "" when none opens
        QTest::addColumn<int>("columnAfter");
        QTest::addColumn<QString>("text");
        // On an empty row, Enter or a click on any data column opens the RX editor; a digit opens
        // it only in the RX or TX column, so on Decode nothing opens and the column stays 3.
        QTest::newRow("Enter on Decode of an empty row")
            << false << 3 << int(PressEnter) << "txtMemChannel" << 1 << "";
        QTest::newRow("click on Scan of an empty row")
            << false << 6 << int(ClickCell) << "txtMemChannel" << 1 << "";
        QTest::newRow("digit on Decode of an empty row")
            << false << 3 << int(TypeDigit) << "" << 3 << "";
        // On a channel, a digit in TX starts the editor with that digit, while a digit on Power
        // opens nothing.
        QTest::newRow("digit on TX of a channel")
            << true << 2 << int(TypeDigit) << "txtMemChannel" << 2 << "4";
        QTest::newRow("digit on Power of a channel")
            << true << 5 << int(TypeDigit) << "" << 5 << "";
        QTest::newRow("keypad digit on RX")
            << false << 1 << int(TypeKeypadDigit) << "txtMemChannel" << 1 << "5";
        QTest::newRow("keypad decimal on RX")
            << false << 1 << int(TypeKeypadDecimal) << "txtMemChannel" << 1 << ".";
        // Enter on a tone or power cell opens the matching list showing the stored entry; Enter on
        // RX of a channel opens the text editor with the full frequency.
        QTest::newRow("Enter on Encode of a channel")
            << true << 4 << int(PressEnter) << "cboQtDqt" << 4 << "None";
        QTest::newRow("click on TX Power of a channel")
            << true << 5 << int(ClickCell) << "cboPowerScan" << 5 << "High";
        QTest::newRow("Enter on RX of a channel")
            << true << 1 << int(PressEnter) << "txtMemChannel" << 1 << "401.01250";
    }
    void whereAnEditorOpens() {
        QFETCH(bool, inUse);
        QFETCH(int, column);
        QFETCH(int, action);
        if (inUse)
            useTenChannels();
        // Channel 1 when channels 1 to 10 exist, otherwise empty channel 12. Channel 12 is empty
        // in both cases, which the last check relies on.
        const int channel = inUse ? 1 : 12;
        goTo(channel, column);
        switch (action) {
        case PressEnter:
            enter(table());
            break;
        case ClickCell:
            leftClick(channel, column);
            break;
        case TypeDigit:
            QTest::keyClick(table(), '4');
            break;
        case TypeKeypadDigit:
            QTest::keyClick(table(), Qt::Key_5, Qt::KeypadModifier);
            break;
        case TypeKeypadDecimal: // a keypad that types a comma in this locale still gives a point
            QTest::sendKeyEvent(QTest::Click, table(), Qt::Key_Comma, QStringLiteral(","),
                                Qt::KeypadModifier);
            break;
        }
        QFETCH(QString, editor);
        QWidget* open = openEditor();
        QCOMPARE(open ? open->objectName() : QString(), editor);
        // Compared with the columnAfter value of the current data row.
        QTEST(grid_->currentColumn(), "columnAfter");
        if (open) {
            QVERIFY(open->hasFocus());
            // The open editor carries the help id of the column it edits.
            QCOMPARE(open->property("helpId").toInt(), 7006 + grid_->currentColumn());
            // Placed over the current cell.
            const QRect rect =
                table()->visualItemRect(table()->item(channel - 1, grid_->currentColumn()));
            // The editor's top-left corner and the cell's top-left corner are both mapped into
            // grid coordinates before they are compared.
            QCOMPARE(open->mapTo(grid_, QPoint(0, 0)),
                     table()->viewport()->mapTo(grid_, rect.topLeft()));
            // The text editor is compared by its text and the lists by their current entry.
            QTEST(open == textEditor() ? textEditor()->text()
                                       : static_cast<QComboBox*>(open)->currentText(),
                  "text");
        }
        QVERIFY(isChannelEmpty(state_.image, 12)); // opening writes nothing
    }

    void frequenciesAreClampedAndSnappedSilently_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        // Out-of-band RX goes to the nearest edge: 474 and 470 both become 469.99500, and 120
        // becomes 400.00000, so the upper limit itself is not stored.
        QTest::newRow("RX above the band") << 1 << "474"
                                           << "469.99500"
                                           << "469.99500";
        QTest::newRow("RX at the upper edge") << 1 << "470"
                                              << "469.99500"
                                              << "469.99500";
        QTest::newRow("RX below the band") << 1 << "120"
                                           << "400.00000"
                                           << "400.00000";
        // 435.0031 lies 1.9 kHz from 435.005 and 3.1 kHz from 435.000, and 435.005 is chosen. For
        // 435.0025, 435.000 and 435.005 are both 2.5 kHz away, and the row expects 435.005.
        QTest::newRow("RX nearer 5 kHz") << 1 << "435.0031"
                                         << "435.00500"
                                         << "435.00500";
        QTest::newRow("RX tie goes to 5 kHz") << 1 << "435.0025"
                                              << "435.00500"
                                              << "435.00500";
        // 435.00625 lies on the 6.25 kHz raster and is kept exactly.
        QTest::newRow("RX on 6.25 kHz") << 1 << "435.00625"
                                        << "435.00625"
                                        << "435.00625";
        // TX is snapped onto the raster of channel 1's RX, 401.0125. So 480 becomes 469.99375, the
        // highest 6.25 kHz step below 470, and 405.003 becomes 405.00000 (3 kHz away, against 3.25
        // kHz to 405.00625).
        QTest::newRow("TX above the band") << 2 << "480"
                                           << "401.01250"
                                           << "469.99375";
        QTest::newRow("TX below the band") << 2 << "3"
                                           << "401.01250"
                                           << "400.00000";
        QTest::newRow("TX onto the RX raster") << 2 << "405.003"
                                               << "401.01250"
                                               << "405.00000";
    }
    void frequenciesAreClampedAndSnappedSilently() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        // TX rows need a channel, so they use channel 1; RX rows create empty channel 20.
        if (column == 2) {
            useTenChannels();
            goTo(1, 2);
        } else {
            goTo(20, 1);
        }
        // Enter opens the text editor with its contents selected, so the typed text replaces them.
        enter(table());
        QTest::keyClicks(textEditor(), typed);
        enter(textEditor());
        const int channel = column == 2 ? 1 : 20;
        // In the TX rows, RX keeps 401.01250; only TX is clamped or snapped.
        QTEST(cell(channel, 1), "rx");
        QTEST(cell(channel, 2), "tx");
        // What the row shows is what the image holds.
        QCOMPARE(QString::fromStdString(channelGridRow(state_.image, channel)[GridColumn::Tx]),
                 cell(channel, 2));
        // Clamping and snapping are silent: no prompt.
        QVERIFY(prompter_.asked.isEmpty());
    }

    void zeroOrNothingErasesOnlyFromTheRxColumn_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("clear"); // Backspace instead of typing 0
        QTest::newRow("RX 0") << 1 << false;
        QTest::newRow("RX cleared") << 1 << true;
        QTest::newRow("TX 0") << 2 << false;
        QTest::newRow("TX cleared") << 2 << true;
    }
    // 0 or an emptied editor: in TX the edit is dropped, and in RX the channel is erased.
    void zeroOrNothingErasesOnlyFromTheRxColumn() {
        QFETCH(int, column);
        QFETCH(bool, clear);
        useTenChannels();
        const QStringList before = row(9);
        // A snapshot of the image, so the TX case can prove that nothing was written.
        const MemoryImage imageBefore = state_.image;
        goTo(9, column);
        enter(table());
        if (clear)
            QTest::keyClick(textEditor(), Qt::Key_Backspace);
        else
            QTest::keyClick(textEditor(), '0');
        enter(textEditor());
        if (column == 2) {
            QCOMPARE(row(9), before);
            QVERIFY(state_.image == imageBefore);
            return;
        }
        QCOMPARE(row(9), kEmptyRow);
        QCOMPARE(state_.image.read(0xCB1) & 1, 1); // empty
        QCOMPARE(state_.image.read(0xCC1) & 1, 1); // not scanned
        // The RX erase leaves every byte of the record at 0xFF except byte 13, which is 0x0F.
        Block erased;
        erased.fill(0xFF);
        erased[13] = 0x0F;
        QCOMPARE(state_.image.readBlock(9), erased);
        // The name is stored outside the record and survives the erase.
        QCOMPARE(QString::fromStdString(readChannelName(state_.image, 9)), QStringLiteral("N9"));
    }

    void leavingAnEmptyRxEditorStillErases() {
        // The row looks the same, but the record takes the erased form of the grid.
        goTo(3, 4);
        // A click on Decode of empty channel 3 opens the RX text editor, with nothing typed.
        leftClick(3, 4);
        QCOMPARE(openEditor(), textEditor());
        // In the default image byte 13 of this record is 0x00, so any change to it comes from the
        // commit below.
        QVERIFY(state_.image.read(channelRecord(3) + 13) == 0x00);
        // Moving the focus commits the empty editor, which writes the erased form, byte 13
        // included.
        other_->setFocus();
        QVERIFY(!openEditor());
        QCOMPARE(row(3), kEmptyRow);
        QCOMPARE(state_.image.read(channelRecord(3) + 13), Byte{0x0F});
    }

    void escapeRestoresAndWritesNothing() {
        useTenChannels();
        const MemoryImage before = state_.image;
        goTo(2, 2);
        enter(table());
        // The editor opened with "402.01250" selected, so "44" replaces it.
        QTest::keyClicks(textEditor(), "44");
        QCOMPARE(textEditor()->text(), QStringLiteral("44"));
        // Escape closes the editor, restores the cell's text and leaves the current cell and the
        // focus on the table.
        QTest::keyClick(textEditor(), Qt::Key_Escape);
        QVERIFY(!openEditor());
        QCOMPARE(cell(2, 2), QStringLiteral("402.01250"));
        QVERIFY(state_.image == before);
        QCOMPARE(current(), QPoint(2, 2));
        QVERIFY(table()->hasFocus());
        // Nothing left to validate afterwards either.
        grid_->commitPendingEdit();
        QVERIFY(state_.image == before);
    }

    // The editor holds at most nine characters and takes only digits and one point. Typing at full
    // length is refused, and text typed over a selection replaces it.
    void theEditorHoldsNineCharactersAndOnlyFrequencyCharacters() {
        useTenChannels();
        enter(table()); // row 1, RX "401.01250", all of it selected
        QTest::keyClick(textEditor(), Qt::Key_End);
        // The text is already nine characters long, so the '7' at the end is refused.
        QTest::keyClick(textEditor(), '7');
        QCOMPARE(textEditor()->text(), QStringLiteral("401.01250"));
        QTest::keyClick(textEditor(), Qt::Key_Left, Qt::ShiftModifier); // select the last "0"
        QTest::keyClick(textEditor(), '7');
        QCOMPARE(textEditor()->text(), QStringLiteral("401.01257"));
        // Backspace removes the '7'. Of "a,-5x", only the '5' gets through, bringing the length
        // back to nine.
        QTest::keyClick(textEditor(), Qt::Key_Backspace);
        QTest::keyClicks(textEditor(), "a,-5x");
        QCOMPARE(textEditor()->text(), QStringLiteral("401.01255"));
        QTest::keyClick(textEditor(), Qt::Key_Home);
        // Deleting the first character makes room, so the '9' typed at the start is accepted.
        QTest::keyClick(textEditor(), Qt::Key_Delete);
        QCOMPARE(textEditor()->text(), QStringLiteral("01.01255"));
        QTest::keyClick(textEditor(), '9');
        QCOMPARE(textEditor()->text(), QStringLiteral("901.01255"));
    }

    // Pasted, dropped and input-method text passes the same filter as typed keys: what the
    // editor cannot hold is refused as a whole and the cell keeps its text.
    void textFromEverySourceIsFiltered_data() {
        QTest::addColumn<Insertion>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rx"); // after Enter
        // Channel 1's RX before the insertion. When the text is refused, Enter commits this
        // unchanged.
        const QString kept = QStringLiteral("401.01250");
        const QString noise = QStringLiteral("FM 146.52 simplex");
        QTest::newRow("Shift+Insert noise") << Insertion::ShiftInsert << noise << kept;
        QTest::newRow("dropped noise") << Insertion::Drop << noise << kept;
        QTest::newRow("input method noise") << Insertion::InputMethod << noise << kept;
        // Ten characters exceed the editor's nine and are refused whole, not cut short.
        QTest::newRow("ten characters") << Insertion::ShiftInsert << "435.012500" << kept;
        // A comma is refused here even though a keypad comma key types a point.
        QTest::newRow("a comma") << Insertion::InputMethod << "435,5" << kept;
        // Accepted text replaces the selection and is committed with five decimals.
        QTest::newRow("Shift+Insert a frequency")
            << Insertion::ShiftInsert << "435.5" << QStringLiteral("435.50000");
        QTest::newRow("input method a frequency")
            << Insertion::InputMethod << "435.5" << QStringLiteral("435.50000");
    }
    void textFromEverySourceIsFiltered() {
        QFETCH(Insertion, source);
        QFETCH(QString, text);
        useTenChannels();
        enter(table()); // row 1, RX "401.01250", all of it selected
        testing::insertText(textEditor(), source, text);
        enter(textEditor());
        QTEST(cell(1, 1), "rx");
        // Whether refused or accepted, the channel stays in use.
        QVERIFY(!isChannelEmpty(state_.image, 1));
    }

    // An open list left for another window keeps its entry under a passing wheel; with the
    // focus back, the wheel turns it.
    void anOpenListTurnsOnlyWithTheFocus() {
        useTenChannels();
        goTo(1, 3);
        enter(table());
        // Column 3 is Decode, and channel 1's entry 0 is None.
        QCOMPARE(openEditor(), toneEditor());
        QCOMPARE(toneEditor()->currentIndex(), 0);
        // Another window takes the activation while the list stays open.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QCOMPARE(openEditor(), toneEditor());

        // A wheel step over the list while its window is inactive leaves the entry as it was.
        turnWheel(toneEditor(), 1);
        QCOMPARE(toneEditor()->currentIndex(), 0);

        // Back in the window the list has the focus again, and the same wheel step moves it to
        // entry 1.
        host_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host_.get()));
        QVERIFY(toneEditor()->hasFocus());
        turnWheel(toneEditor(), 1);
        QCOMPARE(toneEditor()->currentIndex(), 1);
        enter(toneEditor());
        // Enter commits entry 1's text to the cell.
        QCOMPARE(cell(1, 3), toneEditor()->itemText(1));
    }

    void toneEditorCommitsTheChosenEntryAndMovesRight() {
        useTenChannels();
        goTo(1, 3);
        enter(table());
        QCOMPARE(openEditor(), toneEditor());
        // The list has 265 entries, with None first.
        QCOMPARE(toneEditor()->count(), 265);
        QCOMPARE(toneEditor()->currentText(), QStringLiteral("None"));
        QCOMPARE(toneEditor()->itemText(52), QStringLiteral("D023N"));
        toneEditor()->setCurrentIndex(52);
        enter(toneEditor());
        QCOMPARE(cell(1, 3), QStringLiteral("D023N"));
        // Decode is stored in bytes 8 and 9 of the record, and the encode test below uses bytes 10
        // and 11. The values for D023N are checked as they are.
        QCOMPARE(state_.image.read(channelRecord(1) + 8), Byte{0x01});
        QCOMPARE(state_.image.read(channelRecord(1) + 9), Byte{0x01});
        // Enter in Decode commits and moves right to Encode.
        QCOMPARE(current(), QPoint(1, 4));
        QVERIFY(table()->hasFocus());

        // A stored code past the list's end matches no entry; leaving without a choice keeps it.
        state_.image.write(channelRecord(1) + 10, 0x02);
        state_.image.write(channelRecord(1) + 11, 0xFA);
        grid_->refreshRow(1);
        QCOMPARE(cell(1, 4), QStringLiteral("[02 FA]"));
        goTo(1, 4);
        enter(table());
        // With no matching entry, the list opens with no current index (-1).
        QCOMPARE(toneEditor()->currentIndex(), -1);
        // Enter without a choice keeps the stored bytes and still moves right to TX Power.
        enter(toneEditor());
        QCOMPARE(cell(1, 4), QStringLiteral("[02 FA]"));
        QCOMPARE(state_.image.read(channelRecord(1) + 11), Byte{0xFA});
        QCOMPARE(current(), QPoint(1, 5));
    }

    void powerAndScanEditors() {
        useTenChannels();
        // Sets the two power bits to 1, which the grid shows as Mid.
        state_.image.writeBits(channelRecord(3) + 12, 0x03, 1); // Mid
        grid_->refreshRow(3);
        QCOMPARE(cell(3, 5), QStringLiteral("Mid"));
        goTo(3, 5);
        enter(table());
        QCOMPARE(openEditor(), powerScanEditor());
        // The power list offers only Low and High, so a channel on Mid opens on High, and Enter
        // stores 2.
        QCOMPARE(powerScanEditor()->count(), 2);
        QCOMPARE(powerScanEditor()->itemText(0), QStringLiteral("Low"));
        QCOMPARE(powerScanEditor()->currentText(), QStringLiteral("High"));
        enter(powerScanEditor());
        QCOMPARE(power(3), 2);
        QCOMPARE(cell(3, 5), QStringLiteral("High"));
        // From TX Power, Enter moves right to Scan.
        QCOMPARE(current(), QPoint(3, 6));

        // The Scan column reuses the same combo, now filled with no and yes.
        enter(table());
        QCOMPARE(powerScanEditor()->itemText(0), QStringLiteral("no"));
        QCOMPARE(powerScanEditor()->itemText(1), QStringLiteral("yes"));
        QCOMPARE(powerScanEditor()->currentText(), QStringLiteral("no"));
        // 7012 is 7006 plus 6, the Scan column.
        QCOMPARE(powerScanEditor()->property("helpId").toInt(), 7012);
        QTest::keyClick(powerScanEditor(), Qt::Key_Down);
        enter(powerScanEditor());
        QVERIFY(isChannelScanned(state_.image, 3));
        QCOMPARE(cell(3, 6), QStringLiteral("yes"));
        // Enter in Scan wraps to the next channel's RX column.
        QCOMPARE(current(), QPoint(4, 1));

        // Channel 4 is even, so it is on Low; Down moves to High, and Enter stores 2.
        goTo(4, 5); // Low
        enter(table());
        QCOMPARE(powerScanEditor()->currentText(), QStringLiteral("Low"));
        QTest::keyClick(powerScanEditor(), Qt::Key_Down);
        enter(powerScanEditor());
        QCOMPARE(power(4), 2);
    }

    void enterInTheLastScanCellStaysOnTheLastRow() {
        // A channel on the last row, where Enter in Scan has no next row to wrap to.
        commitChannelRx(state_.image, kUhf, 128, "440");
        grid_->refreshFromImage();
        goTo(128, 6);
        enter(table());
        QCOMPARE(openEditor(), powerScanEditor());
        enter(powerScanEditor());
        // The current cell stays on channel 128's Scan column.
        QCOMPARE(current(), QPoint(128, 6));
        QCOMPARE(cell(128, 6), QStringLiteral("no"));
    }

    void losingTheFocusValidates_data() {
        QTest::addColumn<int>("column");
        QTest::newRow("text editor") << 1;
        QTest::newRow("tone editor") << 4;
        QTest::newRow("power editor") << 5;
    }
    // For each editor, a focus change alone commits what it shows to both the cell and the image.
    void losingTheFocusValidates() {
        QFETCH(int, column);
        useTenChannels();
        goTo(2, column);
        enter(table());
        QWidget* editor = openEditor();
        QVERIFY(editor);
        QString expected;
        if (column == 1) {
            QTest::keyClicks(textEditor(), "402");
            // Typed "402" is stored on channel 2's raster as 402.00000.
            expected = QStringLiteral("402.00000");
        } else {
            auto* combo = static_cast<QComboBox*>(editor);
            combo->setCurrentIndex(1); // "67.0" / "High"
            expected = combo->currentText();
        }
        other_->setFocus();
        QVERIFY(!openEditor());
        QCOMPARE(cell(2, column), expected);
        // cells[0] is column 1, so cells[column - 1] matches the edited column.
        QCOMPARE(QString::fromStdString(channelGridRow(state_.image, 2).cells[column - 1]),
                 expected);
        QVERIFY(other_->hasFocus()); // the focus stays where the user put it
    }

    void commitPendingEditValidatesAndFocusesTheGrid() {
        useTenChannels();
        goTo(5, 2);
        enter(table());
        QTest::keyClicks(textEditor(), "406");
        // Commits TX "406" without Enter.
        grid_->commitPendingEdit();
        QVERIFY(!openEditor());
        // The typed "406" is shown and stored as 406.00000.
        QCOMPARE(cell(5, 2), QStringLiteral("406.00000"));
        QCOMPARE(QString::fromStdString(channelGridRow(state_.image, 5)[GridColumn::Tx]),
                 QStringLiteral("406.00000"));
        QVERIFY(table()->hasFocus());
        QCOMPARE(current(), QPoint(5, 2)); // no move, unlike Enter

        // With no editor open it leaves the focus alone.
        other_->setFocus();
        grid_->commitPendingEdit();
        // With no editor open, the call does nothing and the focus stays on the other widget.
        QVERIFY(other_->hasFocus());
    }

    void aScrollFinishesTheEdit() {
        useTenChannels();
        goTo(3, 1);
        enter(table());
        QTest::keyClicks(textEditor(), "433");
        // Moving the scroll bar by 20 closes the editor and commits "433" for channel 3's RX.
        table()->verticalScrollBar()->setValue(table()->verticalScrollBar()->value() + 20);
        QVERIFY(!openEditor());
        QCOMPARE(cell(3, 1), QStringLiteral("433.00000"));
    }

    void commandKeysInAnEditorCommitFirst() {
        useTenChannels();
        // Channels 3 and 4 both on Low; channel 3's editor is set to High, then Ctrl+D. The
        // commit must reach channel 3 before it goes, not the channel that takes its place.
        commitChannelPower(state_.image, 3, 0);
        grid_->refreshFromImage();
        goTo(3, 5);
        enter(table());
        QTest::keyClick(powerScanEditor(), Qt::Key_Down);
        QCOMPARE(powerScanEditor()->currentText(), QStringLiteral("High"));
        // Ctrl+D in the open power list first commits High to channel 3 and then deletes it.
        // Channel 4 moves up into row 3 and still shows Low, so the commit did not land on it.
        ctrl(powerScanEditor(), 'D');
        QVERIFY(!openEditor());
        QCOMPARE(cell(3, 1), QStringLiteral("404.01250"));
        QCOMPARE(cell(3, 5), QStringLiteral("Low"));
        QCOMPARE(power(3), 0);

        // Ctrl+C in the text editor copies the row as just edited.
        goTo(5, 1);
        enter(table());
        QTest::keyClicks(textEditor(), "455");
        // Ctrl+C in the text editor commits "455" to channel 5 before copying the row.
        ctrl(textEditor(), 'C');
        QCOMPARE(cell(5, 1), QStringLiteral("455.00000"));
        QVERIFY(grid_->canPaste());
        goTo(30, 3);
        // The paste goes into channel 30 even though the current cell is in column 3.
        ctrl(table(), 'V');
        QCOMPARE(row(30), row(5));
        // The whole record matches, not just the shown texts.
        QCOMPARE(state_.image.readBlock(30), state_.image.readBlock(5));
    }

    void copyAndPaste() {
        useTenChannels();
        // Records every change of paste availability, with the new state as its argument.
        QSignalSpy available(grid_, &ChannelGrid::pasteAvailableChanged);

        // Paste before any Copy does nothing.
        goTo(20, 2);
        const MemoryImage untouched = state_.image;
        // Paste with nothing copied leaves the image, the row and the current cell as they were.
        ctrl(table(), 'V');
        QVERIFY(state_.image == untouched);
        QCOMPARE(row(20), kEmptyRow);
        QCOMPARE(current(), QPoint(20, 2));

        // Copy on an empty row does nothing either.
        ctrl(table(), 'C');
        QVERIFY(available.isEmpty());
        QVERIFY(!grid_->canPaste());
        QCOMPARE(current(), QPoint(20, 2));

        // Channel 6 is even, so it is on Low and scanned.
        goTo(6, 4); // Low, scanned
        ctrl(table(), 'C');
        QCOMPARE(available.size(), 1);
        QCOMPARE(available.at(0).at(0).toBool(), true);
        // Copy moves the current cell to the row's RX column.
        QCOMPARE(current(), QPoint(6, 1));
        const QStringList copied = row(6);
        const Block copiedRecord = state_.image.readBlock(6);
        // Clearing the source after the copy shows that the paste uses what was copied, not what
        // channel 6 now holds.
        grid_->clearChannel(); // the clipboard keeps what was copied

        // Channel 3 is not scanned before the paste and is scanned after it, so the scan flag
        // travels with the pasted channel, while each target keeps its own name.
        for (int target : {20, 3}) { // onto an empty row, and over a channel (not scanned)
            goTo(target, 5);
            ctrl(table(), 'V');
            QCOMPARE(row(target), copied);
            QCOMPARE(state_.image.readBlock(target), copiedRecord);
            QVERIFY(!isChannelEmpty(state_.image, target));
            QVERIFY(isChannelScanned(state_.image, target));
            QCOMPARE(QString::fromStdString(readChannelName(state_.image, target)),
                     QStringLiteral("N%1").arg(target));
            QCOMPARE(current(), QPoint(target, 1));
        }

        // Availability drops to false, and a later pasteChannel writes nothing.
        grid_->forgetClipboard();
        QCOMPARE(available.last().at(0).toBool(), false);
        QVERIFY(!grid_->canPaste());
        goTo(40, 1);
        grid_->pasteChannel();
        QCOMPARE(row(40), kEmptyRow);
    }

    void clearEmptiesTheRowForGood() {
        useTenChannels();
        goTo(4, 3);
        grid_->clearChannel();
        QCOMPARE(row(4), kEmptyRow);
        Block erased;
        erased.fill(0xFF);
        // Clear leaves every byte of the record at 0xFF, unlike the RX erase, which sets byte 13
        // to 0x0F.
        QCOMPARE(state_.image.readBlock(4), erased);
        QVERIFY(isChannelEmpty(state_.image, 4));
        QVERIFY(!isChannelScanned(state_.image, 4));
        // Clear does not shift the rows: channel 5 keeps its place.
        QCOMPARE(row(5)[0], QStringLiteral("405.01250"));
        // After the language switch the empty row still shows empty strings.
        orvel::setLanguage(Language::Chinese);
        grid_->applyLanguage();
        grid_->refreshFromImage();
        QCOMPARE(row(4), kEmptyRow);
    }

    void deleteAndInsertShiftTheRows_data() {
        QTest::addColumn<char>("key");
        QTest::addColumn<int>("at");
        // For each of rows 1 to 12, the channel that row showed before the command, or 0 for an
        // empty row. For example, deleting row 3 moves channels 4 to 10 up and empties row 10;
        // inserting at row 10 leaves row 10 empty and moves channel 10 to row 11.
        QTest::addColumn<QList<int>>(
            "shows"); // per row 1-12: the channel it showed before (0 empty)
        QTest::newRow("delete row 3")
            << 'D' << 3 << QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0};
        QTest::newRow("delete row 1")
            << 'D' << 1 << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0};
        QTest::newRow("insert row 3")
            << 'I' << 3 << QList<int>{1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 0};
        QTest::newRow("insert row 10")
            << 'I' << 10 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 0};
    }
    void deleteAndInsertShiftTheRows() {
        QFETCH(char, key);
        QFETCH(int, at);
        QFETCH(QList<int>, shows);
        useTenChannels();
        QList<QStringList> before;
        for (int ch = 1; ch <= 12; ++ch)
            before << row(ch);
        goTo(at, 2);
        ctrl(table(), key);
        for (int ch = 1; ch <= 12; ++ch) {
            const int source = shows[ch - 1];
            QCOMPARE(row(ch), source ? before[source - 1] : kEmptyRow);
            QCOMPARE(isChannelEmpty(state_.image, ch), source == 0);
            // Names stay with the channel number while the records move.
            QCOMPARE(QString::fromStdString(readChannelName(state_.image, ch)),
                     QStringLiteral("N%1").arg(ch));
        }
        // Rows past 12 stay empty in both directions.
        for (int ch = 13; ch <= 128; ++ch)
            QCOMPARE(row(ch), kEmptyRow);
        QVERIFY(prompter_.asked.isEmpty()); // channel 128 was empty
    }

    void deleteOnTheLastRowErasesIt() {
        commitChannelRx(state_.image, kUhf, 128, "440");
        grid_->refreshFromImage();
        goTo(128, 1);
        // On the last row there is nothing below to move up, so channel 128 is simply erased.
        grid_->deleteChannel();
        QCOMPARE(row(128), kEmptyRow);
        QVERIFY(isChannelEmpty(state_.image, 128));
    }

    void insertAsksBeforeTheLastChannelFallsOff() {
        useTenChannels();
        commitChannelRx(state_.image, kUhf, 128, "440");
        grid_->refreshFromImage();
        const MemoryImage before = state_.image;
        const QStringList row3 = row(3);

        goTo(3, 1);
        // The first insert is refused: the question is asked and nothing changes.
        prompter_.answerNext(PromptAnswer::No);
        ctrl(table(), 'I');
        QCOMPARE(prompter_.asked.size(), 1);
        const Prompt& question = prompter_.asked[0];
        // The question's text, title, buttons, default answer and icon are all fixed.
        QCOMPARE(question.text, QStringLiteral("CH overflow\nLast channel will be deleted."));
        QCOMPARE(question.title, QStringLiteral("Orvel"));
        QCOMPARE(question.buttons, PromptButtons::YesNo);
        QCOMPARE(question.defaultAnswer, PromptAnswer::No);
        QCOMPARE(question.icon, PromptIcon::Exclamation);
        QVERIFY(state_.image == before);
        QCOMPARE(row(3), row3);
        QCOMPARE(cell(128, 1), QStringLiteral("440.00000"));

        // Accepted this time: row 3 is empty, the old channel 3 moves to row 4, channel 10 moves
        // to row 11, and channel 128 falls off.
        prompter_.answerNext(PromptAnswer::Yes);
        ctrl(table(), 'I');
        QCOMPARE(prompter_.asked.size(), 2);
        QCOMPARE(row(3), kEmptyRow);
        QCOMPARE(row(4), row3);
        QCOMPARE(cell(11, 1), QStringLiteral("410.01250"));
        QCOMPARE(row(128), kEmptyRow);
        QVERIFY(isChannelEmpty(state_.image, 128));

        // Channel 128 is now empty, so nothing in use falls off and no question is asked.
        goTo(128, 1); // now empty: no question
        grid_->insertChannel();
        QCOMPARE(prompter_.asked.size(), 2);
    }

    // ---- several rows ----

    void rowsAreSelectedWithShiftCtrlAndTheMouse() {
        useTenChannels();
        goTo(3, 2);
        // Two Shift+Down presses select channels 3 to 5, and the Ctrl+click adds channel 9.
        QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          cellCentre(9, 1));
        QVERIFY(!openEditor()); // a click that extends the selection opens no editor
        // Clear applies to every selected row and leaves the others untouched.
        grid_->clearChannel();
        for (int ch = 1; ch <= 10; ++ch)
            QCOMPARE(isChannelEmpty(state_.image, ch), ch == 3 || ch == 4 || ch == 5 || ch == 9);

        // Ctrl+A selects all rows, so the clear empties all channels.
        QTest::keyClick(table(), Qt::Key_A, Qt::ControlModifier);
        grid_->clearChannel();
        for (int ch = 1; ch <= kChannelCount; ++ch)
            QVERIFY(isChannelEmpty(state_.image, ch));
    }

    void deleteOnSelectedRowsIsSingleDeletesFromTheBottomUp() {
        useTenChannels();
        // The expected image deletes channels 8, 4 and 3 one at a time, bottom row first, so each
        // deletion leaves the rows still to be deleted in place.
        MemoryImage expected = state_.image;
        for (int ch : {8, 4, 3})
            orvel::deleteChannel(expected, ch);
        goTo(3, 1);
        QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
        // Rows 3 and 4 by Shift, plus row 8 by Ctrl+click on its TX cell.
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          cellCentre(8, 2));
        ctrl(table(), 'D');
        QVERIFY(state_.image == expected);
        for (int ch = 1; ch <= 12; ++ch)
            QCOMPARE(row(ch), channelTexts(ch));
    }

    // Copy takes empty rows along; Paste writes them from the current row down and asks
    // before it overwrites channels in use or runs past channel 128.
    void severalRowsAreCopiedAndPasted() {
        useTenChannels();
        goTo(9, 1);
        QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier); // 9, 10 and empty 11
        ctrl(table(), 'C');
        QVERIFY(grid_->canPaste());
        std::vector<Block> copied;
        // The records of channels 9, 10 and 11, the last one empty.
        for (int ch : {9, 10, 11})
            copied.push_back(state_.image.readBlock(ch));

        goTo(2, 1); // over 2, 3, 4: all in use
        const MemoryImage before = state_.image;
        prompter_.answerNext(PromptAnswer::No);
        // The three rows would overwrite channels 2, 3 and 4, all in use, so the message counts 3.
        // Answering No keeps the image.
        ctrl(table(), 'V');
        QCOMPARE(prompter_.asked.last().text,
                 QStringLiteral("Channels in use that will be overwritten: 3\nContinue?"));
        QCOMPARE(prompter_.asked.last().defaultAnswer, PromptAnswer::No);
        QVERIFY(state_.image == before);

        prompter_.answerNext(PromptAnswer::Yes);
        ctrl(table(), 'V');
        // The accepted paste is one undo step for all three rows.
        QCOMPARE(history_.stack().undoText(), QStringLiteral("Paste 3 Channels"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(state_.image.readBlock(2 + i), copied[i]);
        // Channel 4 receives the empty row that was copied from channel 11.
        QVERIFY(isChannelEmpty(state_.image, 4));
        QCOMPARE(row(4), kEmptyRow);
        QCOMPARE(row(2), row(9));

        // From channel 127, only two of the three rows fit. The question counts the one left out,
        // and channel 128 gets the second copied record, channel 10's.
        goTo(127, 1); // two fit, one is left out; 127 and 128 are empty
        prompter_.answerNext(PromptAnswer::Yes);
        ctrl(table(), 'V');
        QCOMPARE(prompter_.asked.last().text,
                 QStringLiteral("Channels left out after channel 128: 1\nContinue?"));
        QCOMPARE(state_.image.readBlock(128), copied[1]);
    }

    void insertOnSelectedRowsCountsWhatFallsOff() {
        useTenChannels();
        commitChannelRx(state_.image, kUhf, 127, "440");
        commitChannelRx(state_.image, kUhf, 128, "441");
        grid_->refreshFromImage();
        goTo(2, 1);
        // Channels 2 to 4 are selected, so three empty rows are inserted. Of the channels pushed
        // past 128, only 127 and 128 are in use, so the message counts 2.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
        const MemoryImage before = state_.image;
        prompter_.answerNext(PromptAnswer::No);
        ctrl(table(), 'I');
        QCOMPARE(prompter_.asked.last().text,
                 QStringLiteral("CH overflow\nChannels in use that will be deleted: 2"));
        QVERIFY(state_.image == before);
        prompter_.answerNext(PromptAnswer::Yes);
        ctrl(table(), 'I');
        MemoryImage expected = before;
        // The reference image inserts three channels at 2 directly.
        insertChannels(expected, 2, 3);
        QVERIFY(state_.image == expected);
        // Channel 2 is moved to row 5 by the three inserted rows.
        QCOMPARE(cell(5, 1), QStringLiteral("402.01250"));
    }

    // Selected rows dragged onto another row land in front of it (or after it, in its lower
    // half), as one block; a drag from somewhere else is not taken. The drop events are sent
    // here by hand: offscreen, a drag started with the mouse ends at once (see below; the
    // whole gesture, drop included, runs in grid_drag_test.cpp).
    void rowsAreDraggedToAnotherPlace() {
        useTenChannels();
        MemoryImage expected = state_.image;
        // The expected result of moving channels 2 and 3 in front of channel 8.
        moveChannelsTo(expected, {2, 3}, 8);
        selectRows(2, 3);
        // Sends a drag-enter and then a drop at channel's row, offset dy pixels from the centre of
        // its RX cell; a negative dy hits the upper half of the row.
        const auto drop = [this](const QByteArray& token, int channel, int dy) {
            auto* data = new QMimeData; // the event does not own it
            data->setData(QStringLiteral("application/x-orvel-grid-rows"), token);
            const QRect rect = table()->visualItemRect(table()->item(channel - 1, 1));
            const QPoint at(rect.center().x(), rect.center().y() + dy);
            // The enter event comes first so that the view accepts the drag before the drop
            // arrives.
            QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(table()->viewport(), &enter);
            QDropEvent event(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(table()->viewport(), &event);
            delete data;
        };
        const MemoryImage before = state_.image;
        // A token that is not the table's own leaves the image as it was.
        drop("elsewhere", 8, -2);
        QVERIFY(state_.image == before);
        // The token is the table's address in decimal, the same value that the drag gesture
        // carries.
        drop(QByteArray::number(quintptr(table())), 8, -2); // upper half of row 8
        QVERIFY(state_.image == expected);
        QCOMPARE(row(6), channelTexts(6));
        // Dropped in front of channel 8, the two rows land at 6 and 7, because the two rows taken
        // out from above shift everything up.
        QCOMPARE(current(), QPoint(6, 1)); // the moved rows stay selected: 6 and 7
        QCOMPARE(cell(6, 1), QStringLiteral("402.01250"));

        // A positive offset hits the lower half of row 9, so the rows land after it.
        moveChannelsTo(expected, {6, 7}, 10); // lower half of row 9
        drop(QByteArray::number(quintptr(table())), 9, 2);
        QVERIFY(state_.image == expected);
    }

    // The mouse gesture that drags rows: a press on a selected cell and a move past the drag
    // distance start a drag that carries this table's rows. Offscreen, the platform ends every
    // drag at once without a drop (where dropped rows land is checked above); the release that
    // follows opens no editor and changes nothing.
    void pressingOnSelectedRowsAndMovingStartsADrag_data() {
        // Rows 4 to last are selected. The press is on row last, which is selected.
        QTest::addColumn<int>("last"); // rows 4 to last are selected
        QTest::newRow("two rows") << 5;
        QTest::newRow("the current row alone") << 4;
    }
    void pressingOnSelectedRowsAndMovingStartsADrag() {
        QFETCH(int, last);
        useTenChannels();
        selectRows(4, last);
        const MemoryImage before = state_.image;
        const QPoint from = cellCentre(last, 1);
        QTest::mousePress(table()->viewport(), Qt::LeftButton, {}, from);
        // The two moves cross the platform's drag distance in two steps.
        const QPoint pastDragDistance(0, QApplication::startDragDistance() + 1);
        QTest::mouseMove(table()->viewport(), from + pastDragDistance / 2);
        QTest::mouseMove(table()->viewport(), from + pastDragDistance);

        // The drag object stays the table's child until the event loop runs again.
        const auto* drag = table()->findChild<QDrag*>();
        QVERIFY(drag);
        // The drag carries the table's address as its token, which the drop checks.
        QCOMPARE(drag->mimeData()->data(QStringLiteral("application/x-orvel-grid-rows")),
                 QByteArray::number(quintptr(table())));
        QTest::mouseRelease(table()->viewport(), Qt::LeftButton, {}, cellCentre(8, 1));
        // Lets the ended drag be cleaned up before the checks.
        QCoreApplication::processEvents();
        QVERIFY(!openEditor());
        QVERIFY(state_.image == before);
        // The selection the drag began with is left as it was.
        QCOMPARE(selectedRows(), rowRange(4, last));
    }

    // A press on a row that is not selected and a move select the rows passed over, as before
    // rows could be dragged; no drag starts.
    void pressingElsewhereAndMovingSelectsRows() {
        useTenChannels();
        // Row 8 is selected, so the press on row 2 falls outside the selection.
        goTo(8, 1);
        QTest::mousePress(table()->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
        for (int ch = 3; ch <= 4; ++ch)
            QTest::mouseMove(table()->viewport(), cellCentre(ch, 1));
        QVERIFY(!table()->findChild<QDrag*>());
        QTest::mouseRelease(table()->viewport(), Qt::LeftButton, {}, cellCentre(4, 1));
        // The drag from 2 to 4 selects rows 2 to 4 and starts no drag.
        QCOMPARE(selectedRows(), rowRange(2, 4));
        QVERIFY(!openEditor());
    }

    // ---- the system clipboard ----

    // Channels as the channel dialog stores them, with tones, power, scan and names; channel 3
    // has TX stop set and keeps a transmit frequency of its own.
    void useDialogChannels() {
        for (int ch = 2; ch <= 4; ++ch) {
            ChannelEdit edit;
            edit.inUse = true;
            // 440.00625 MHz lies on the 6.25 kHz raster only.
            edit.receive = frequencyFromMHz(440) + (ch == 2 ? 625 : ch * 2500);
            // Channel 3's TX is 500000 steps above its RX, 445.075 MHz.
            edit.transmit = edit.receive + (ch == 3 ? 500000 : 0);
            // Tone squelch, a transmitted tone alone, and a DCS code both ways.
            edit.encode = toneCodeFromPosition(ch == 4 ? 70 : ch * 10);
            edit.decode = toneCodeFromPosition(ch == 3 ? 0 : ch == 4 ? 70 : ch * 10);
            edit.power = ch == 2 ? 0 : record::kPowerHigh;
            edit.narrow = ch == 3;
            edit.txStop = ch == 3;
            edit.scanned = ch != 4;
            edit.raster = ch == 2 ? Raster::Khz6_25 : Raster::Khz5;
            edit.name = "RPT" + std::to_string(ch) + "A";
            storeChannelEdit(state_.image, ch, edit);
        }
        grid_->refreshFromImage();
    }
    // The rows with a selected cell, by channel.
    QList<int> selectedRows() {
        QList<int> rows;
        for (int ch = 1; ch <= kChannelCount; ++ch)
            for (int c = 1; c < table()->columnCount(); ++c)
                if (table()->item(ch - 1, c)->isSelected()) {
                    rows << ch;
                    break;
                }
        return rows;
    }
    static QList<int> rowRange(int first, int last) {
        QList<int> rows;
        for (int ch = first; ch <= last; ++ch)
            rows << ch;
        return rows;
    }
    void selectRows(int first, int last) {
        // Starts on first and extends one row down with each Shift+Down until last.
        goTo(first, 1);
        for (int ch = first; ch < last; ++ch)
            QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
    }
    // The clipboard takes ownership of the QMimeData. Only plain text goes in, as a spreadsheet
    // would put it back.
    void putTextOnTheClipboard(const QString& text) {
        auto* data = new QMimeData;
        data->setText(text);
        QGuiApplication::clipboard()->setMimeData(data);
    }

    // The channel numbers select whole rows, as a spreadsheet's row numbers do; no editor opens.
    void theChannelNumbersSelectRows() {
        const MemoryImage before = state_.image;
        QWidget* cells = table()->viewport();
        // A click on the number cell selects all six data cells of row 3.
        QTest::mouseClick(cells, Qt::LeftButton, {}, cellCentre(3, 0));
        QCOMPARE(selectedRows(), rowRange(3, 3));
        for (int c = 1; c <= 6; ++c)
            QVERIFY(table()->item(2, c)->isSelected());
        QTest::mouseClick(cells, Qt::LeftButton, Qt::ShiftModifier, cellCentre(6, 0));
        QCOMPARE(selectedRows(), rowRange(3, 6));
        // Ctrl+click adds row 9 and makes it the current row.
        QTest::mouseClick(cells, Qt::LeftButton, Qt::ControlModifier, cellCentre(9, 0));
        QCOMPARE(selectedRows(), rowRange(3, 6) << 9);
        QCOMPARE(current(), QPoint(9, 1));
        QVERIFY(!openEditor());

        // A drag over the numbers, down and back up again past where it started.
        QTest::mousePress(cells, Qt::LeftButton, {}, cellCentre(12, 0));
        QTest::mouseMove(cells, cellCentre(14, 0));
        QCOMPARE(selectedRows(), rowRange(12, 14));
        // Dragging down to row 14 and back to row 10 leaves rows 10 to 12 selected: the selection
        // spans the press row and the row under the pointer.
        QTest::mouseMove(cells, cellCentre(10, 0));
        QTest::mouseRelease(cells, Qt::LeftButton, {}, cellCentre(10, 0));
        QCOMPARE(selectedRows(), rowRange(10, 12));
        QVERIFY(!openEditor());
        QVERIFY(state_.image == before); // selecting changes nothing

        // A click in the data columns keeps its rules: the cell alone, and its editor.
        leftClick(5, 1);
        QCOMPARE(selectedRows(), rowRange(5, 5));
        QVERIFY(openEditor());
    }

    // Three rows selected by their numbers copy as three rows.
    void rowsSelectedByTheirNumbersAreCopied() {
        useDialogChannels();
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cellCentre(2, 0));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(4, 0));
        ctrl(table(), 'C');
        // Copied rows are joined with CRLF; the split drops empty pieces, such as one after a
        // final CRLF.
        const QStringList lines =
            QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4); // the header and the three rows
        for (int ch = 2; ch <= 4; ++ch)
            QVERIFY(lines[ch - 1].startsWith(QStringLiteral("%1\tRPT%1A\t").arg(ch)));
    }

    void copiedRowsGoThroughASpreadsheetAndBack() {
        useDialogChannels();
        selectRows(2, 4);
        ctrl(table(), 'C');
        const QString text = QGuiApplication::clipboard()->text();
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        // A header line comes first, then one line per row with six-decimal frequencies.
        QVERIFY(lines[0].startsWith(QStringLiteral("Location\tName\tFrequency\t")));
        QVERIFY(lines[2].startsWith(QStringLiteral("3\tRPT3A\t440.075000\t")));

        // Text alone, so the paste must read the channels back from the text.
        putTextOnTheClipboard(text); // as a spreadsheet gives it back: text alone
        goTo(60, 1);
        ctrl(table(), 'V');
        for (int i = 0; i < 3; ++i) {
            // The records, scan flags, names and shown rows of 60 to 62 equal those of 2 to 4.
            QCOMPARE(state_.image.readBlock(60 + i), state_.image.readBlock(2 + i));
            QCOMPARE(isChannelScanned(state_.image, 60 + i), isChannelScanned(state_.image, 2 + i));
            QCOMPARE(QString::fromStdString(readChannelName(state_.image, 60 + i)),
                     QString::fromStdString(readChannelName(state_.image, 2 + i)));
            QCOMPARE(row(60 + i), row(2 + i));
        }
        // Channels 60 to 62 were empty, so nothing is asked.
        QVERIFY(prompter_.asked.isEmpty());
    }

    void pastedTextFollowsTheImportRules() {
        useTenChannels();
        // Comma-separated text with LF line ends; the 999.0 MHz row lies outside the band.
        putTextOnTheClipboard(QStringLiteral("Location,Frequency\n1,441.0\n2,999.0\n3,442.5\n"));
        goTo(20, 1);
        // Answers the message that lists the row that cannot be stored.
        prompter_.answerNext(PromptAnswer::Ok); // the row that cannot be stored
        ctrl(table(), 'V');
        QCOMPARE(cell(20, 1), QStringLiteral("441.00000"));
        // The refused row does not take a channel, so 442.5 lands on 21, right after 441.0.
        QCOMPARE(cell(21, 1), QStringLiteral("442.50000")); // the refused row took no channel
        QCOMPARE(row(22), kEmptyRow);
        QCOMPARE(prompter_.asked.size(), 1);
        QVERIFY(prompter_.asked[0].text.startsWith(
            QStringLiteral("These rows cannot be stored:\nLine 3:")));

        // Over channels in use it asks first.
        goTo(1, 1);
        const MemoryImage before = state_.image;
        prompter_.answerNext(PromptAnswer::No);
        // Pasting at channel 1 would overwrite channels 1 and 2, both in use, so the message
        // counts 2; No keeps the image.
        ctrl(table(), 'V');
        QCOMPARE(prompter_.asked.last().text,
                 QStringLiteral("Channels in use that will be overwritten: 2\nContinue?"));
        QVERIFY(state_.image == before);
    }

    // Ctrl+V pastes what the clipboard holds now, never a channel copied before: text that is
    // no channel list is not pasted, and the message says why.
    void pasteTakesOnlyWhatTheClipboardHoldsNow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pastedRx"); // row 30's RX Freq after Ctrl+V, if pasted
        // Text in the grid's own six columns, or with a header that merely contains Freq, is
        // refused. Rows in Copy's column order are accepted even without a header.
        QTest::newRow("the grid's columns")
            << QStringLiteral("446.52000\t446.52000\tNone\tNone\tHigh\tYes\r\n") << QString();
        QTest::newRow("a header that says Freq")
            << QStringLiteral("Freq\tName\r\n446.52\tA\r\n") << QString();
        QTest::newRow("rows in Copy's columns without their header")
            << QStringLiteral("5\tA\t440.500000\t\t0.000000\r\n") << QStringLiteral("440.50000");
    }
    void pasteTakesOnlyWhatTheClipboardHoldsNow() {
        QFETCH(QString, text);
        QFETCH(QString, pastedRx);
        useTenChannels();
        goTo(6, 1);
        // Copying channel 6 first shows that the earlier Copy is not what gets pasted.
        ctrl(table(), 'C');
        putTextOnTheClipboard(text);
        const MemoryImage before = state_.image;
        goTo(30, 1);
        // Only a refused paste shows a message, which needs an answer.
        if (pastedRx.isEmpty())
            prompter_.answerNext(PromptAnswer::Ok);
        ctrl(table(), 'V');
        if (!pastedRx.isEmpty()) {
            QCOMPARE(cell(30, 1), pastedRx);
            QVERIFY(prompter_.asked.isEmpty());
            return;
        }
        QVERIFY(state_.image == before);
        QCOMPARE(row(30), kEmptyRow);
        QCOMPARE(prompter_.asked.size(), 1);
        QCOMPARE(prompter_.asked[0].text, localText(Text::NothingPastedNotAList));
    }

    // Once the clipboard holds nothing the earlier Copy is gone too; other data than text is
    // not pasted either, and the message says so.
    void aClipboardWithoutChannelsOrTextPastesNothing() {
        useTenChannels();
        goTo(6, 1);
        ctrl(table(), 'C');
        const MemoryImage before = state_.image;
        // Clearing the clipboard drops the copy of channel 6 too: the paste writes nothing and
        // asks nothing.
        QGuiApplication::clipboard()->clear();
        goTo(30, 1);
        ctrl(table(), 'V');
        QVERIFY(prompter_.asked.isEmpty());

        auto* picture = new QMimeData;
        picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
        QGuiApplication::clipboard()->setMimeData(picture);
        // Data without text cannot be pasted, and Ctrl+V says so.
        QVERIFY(!grid_->canPaste());
        prompter_.answerNext(PromptAnswer::Ok);
        ctrl(table(), 'V');
        QCOMPARE(prompter_.asked.size(), 1);
        QCOMPARE(prompter_.asked[0].text, localText(Text::NothingToPaste));
        QVERIFY(state_.image == before);
        QCOMPARE(row(30), kEmptyRow);
    }

    // Another window reads the records exactly, empty rows and stored oddities included.
    void anotherWindowPastesTheRecordsExactly() {
        useTenChannels();
        // An odd value in byte 14 of channel 5, which must reach the other grid as it is.
        state_.image.write(channelRecord(5) + 14, 0x5A);
        // Rows 4 to 12 are nine rows; 11 and 12 are empty.
        selectRows(4, 12);
        ctrl(table(), 'C');

        AppState other;
        other.bandLimits = kUhf;
        buildDefaultImage(other.image, kUhf);
        EditHistory otherHistory(other);
        // A second grid over its own state and history, never shown; only the prompter is shared.
        ChannelGrid otherGrid(other, prompter_, otherHistory);
        // It sees the copy made in the first grid through the system clipboard.
        QVERIFY(otherGrid.canPaste());
        // Table row 99 is channel 100, so the nine rows land on channels 100 to 108.
        otherGrid.findChild<QTableWidget*>("msgMemChannel")->setCurrentCell(99, 1);
        otherGrid.pasteChannel();
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(other.image.readBlock(100 + i), state_.image.readBlock(4 + i));
            QCOMPARE(isChannelEmpty(other.image, 100 + i), isChannelEmpty(state_.image, 4 + i));
        }
    }

    void languageSwitchShowsTheRowsInTheNewLanguage() {
        useTenChannels();
        goTo(5, 4);
        // Builds the tone editor in English, then closes it without a change.
        enter(table()); // the tone editor, built in English
        QTest::keyClick(toneEditor(), Qt::Key_Escape);
        orvel::setLanguage(Language::Chinese);
        // The texts of the rows, headers and editors follow the new language once it is applied
        // and the rows are reloaded.
        grid_->applyLanguage();
        grid_->refreshFromImage();
        QCOMPARE(row(1),
                 QStringList({"401.01250", "401.01250", localText(Text::None),
                              localText(Text::None), localText(Text::High), localText(Text::No)}));
        QCOMPARE(cell(1, 3), QStringLiteral("无"));
        QCOMPARE(table()->horizontalHeaderItem(0)->text(), QStringLiteral("信道"));
        QCOMPARE(toneEditor()->itemText(0), QStringLiteral("无"));
        // After the switch the current cell is channel 1's RX column.
        QCOMPARE(current(), QPoint(1, 1));

        // The editors read and write in the new language too.
        goTo(2, 6);
        enter(table());
        // Channel 2 is even, so it is scanned; Up moves to the first entry, and Enter stores scan
        // off.
        QCOMPARE(powerScanEditor()->currentText(), QStringLiteral("是"));
        QTest::keyClick(powerScanEditor(), Qt::Key_Up);
        enter(powerScanEditor());
        QVERIFY(!isChannelScanned(state_.image, 2));
        QCOMPARE(cell(2, 6), QStringLiteral("否"));
    }

    void theHeaderGesture_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("held");
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("opens");
        const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        // Only the right button with exactly Ctrl+Alt, on the CH section, opens the memory map.
        // Another button, an extra or missing modifier, or another section does not.
        QTest::newRow("right, Ctrl+Alt, CH") << Qt::RightButton << ctrlAlt << 0 << true;
        QTest::newRow("right alone, CH")
            << Qt::RightButton << Qt::KeyboardModifiers{} << 0 << false;
        QTest::newRow("right, Ctrl+Alt+Shift, CH")
            << Qt::RightButton << (ctrlAlt | Qt::ShiftModifier) << 0 << false;
        QTest::newRow("right, Ctrl, CH")
            << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << false;
        QTest::newRow("right, Ctrl+Alt, RX Freq") << Qt::RightButton << ctrlAlt << 1 << false;
        QTest::newRow("middle, Ctrl+Alt, CH") << Qt::MiddleButton << ctrlAlt << 0 << false;
        QTest::newRow("left, Ctrl+Alt, CH") << Qt::LeftButton << ctrlAlt << 0 << false;
    }
    void theHeaderGesture() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, held);
        QFETCH(int, section);
        QSignalSpy opened(grid_, &ChannelGrid::memoryMapRequested);
        QHeaderView* header = table()->horizontalHeader();
        // The centre of the section's header cell, in header viewport coordinates.
        const QPoint spot(header->sectionViewportPosition(section) +
                              header->sectionSize(section) / 2,
                          header->height() / 2);
        QTest::mouseClick(header->viewport(), button, held, spot);
        QTEST(opened.size() == 1, "opens");
        // Header clicks build no editor and leave the current cell alone.
        QVERIFY(!textEditor() && !toneEditor() && !powerScanEditor()); // built when first opened
        QCOMPARE(current(), QPoint(1, 1));
    }

    void otherButtonsOnTheCellsDoNothing() {
        useTenChannels();
        QSignalSpy opened(grid_, &ChannelGrid::memoryMapRequested);
        // The same gesture on a data cell sends no request and opens no editor.
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
            QTest::mouseClick(table()->viewport(), button, Qt::ControlModifier | Qt::AltModifier,
                              cellCentre(5, 3));
        QVERIFY(opened.isEmpty());
        QVERIFY(!textEditor() && !toneEditor() && !powerScanEditor()); // built when first opened
        QCOMPARE(current(), QPoint(1, 1));
    }

    void otherButtonsOverTheTextEditorShowTheChannelMenu() {
        QMenu menu;
        menu.addAction(QStringLiteral("&Copy"));
        int shown = 0;
        // The menu closes on the next event-loop turn after each showing, so the click returns,
        // and shown counts the showings.
        connect(&menu, &QMenu::aboutToShow, &menu, [&] {
            ++shown;
            QTimer::singleShot(0, &menu, &QMenu::close);
        });
        // The grid shows this menu for clicks with other buttons on its text editor.
        grid_->setEditorPopupMenu(&menu);
        useTenChannels();
        enter(table());
        QCOMPARE(openEditor(), textEditor());
        // A left click shows no menu; right and middle clicks show it, and the editor stays open.
        QTest::mouseClick(textEditor(), Qt::LeftButton);
        QCOMPARE(shown, 0);
        QTest::mouseClick(textEditor(), Qt::RightButton);
        QCOMPARE(shown, 1);
        QTest::mouseClick(textEditor(), Qt::MiddleButton);
        QCOMPARE(shown, 2);
        QCOMPARE(openEditor(), textEditor());
        // The editor's own context menu is turned off, and its text is unchanged.
        QCOMPARE(textEditor()->contextMenuPolicy(), Qt::PreventContextMenu);
        QCOMPARE(textEditor()->text(), QStringLiteral("401.01250"));
    }
};

// The test program's entry point for ChannelGridTest.
ORVEL_QTEST_MAIN(ChannelGridTest)
#include "channel_grid_test.moc"
