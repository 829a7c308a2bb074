// SPDX-License-Identifier: GPL-3.0-or-later
// Editing in the window as in a spreadsheet. Undo and Redo: every kind of change of the image
// is one step that gives back the image before it byte for byte and makes it again; the
// steps' names; the modified state following the history; New and Open starting a fresh one.
// Find, and the rows' own menu.

#include "datafile/container.h"
#include "file_io.h"
#include "image/channel_cells.h"
#include "image/channel_record.h"
#include "image/default_image.h"
#include "mainwindow/main_window.h"
#include "qt_test_main.h"
#include "text/string_table.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

using namespace orvel;
using orvel::testing::WindowFixture;

namespace {

// Exercises MainWindow's undo history through the actions a user takes. kChanges lists one change
// of each kind, made through the grid, the menus, the panel lists or a modal dialog;
// everyChangeIsUndoneAndRedoneByteForByte applies each one to a freshly opened five-channel file,
// then undoes and redoes it, comparing image, band, title, modified state and grid. Modal dialogs
// are driven by inDialog, which must be called before the command that opens the dialog. Questions
// and file dialogs are answered by the WindowFixture's scripted prompter and file dialogs, queued
// ahead. Other tests cover step names, language, no-op changes, the saved state, New and Open,
// Find, the name column and the menus.
struct Change {
    const char* name;
    // Receives the test object, which serves as the context for inDialog's timer, and the window
    // to act on.
    std::function<void(QObject& test, MainWindow& window)> apply;
    // The change asks one question, answered Ok, and replaces the data: what it leaves counts
    // as unchanged, as after a read; undoing it gives back the opened file, unchanged too.
    bool replacesTheData = false;
    // Messages the change shows besides, each answered Ok.
    int messages = 0;
};

// Once the modal dialog called name is up, act on it.
void inDialog(QObject& test, const char* name, std::function<void(QWidget&)> act) {
    // A zero timer waits for the event loop, and the loop first runs inside the modal dialog
    // opened after this call, so the action must be queued before the dialog's command is
    // triggered; with the test object as context, the call is dropped if that object is gone.
    QTimer::singleShot(0, &test, [name, act] {
        QWidget* dialog = QApplication::activeModalWidget();
        // Fails when no modal dialog, or a different one, is up; QVERIFY returns only from this
        // lambda, so act is then skipped.
        QVERIFY(dialog && dialog->objectName() == QLatin1String(name));
        act(*dialog);
    });
}

template <typename T> T* child(QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    // qFatal ends the run at once, so a renamed widget is reported by its name rather than through
    // a null pointer.
    if (!found)
        qFatal("no %s", name);
    return found;
}

QTableWidget* grid(MainWindow& w) {
    return child<QTableWidget>(w, "msgMemChannel");
}
void trigger(MainWindow& w, const char* name) {
    child<QAction>(w, name)->trigger();
}
void goToRow(MainWindow& w, int channel) {
    // Channels count from 1 and rows from 0; column 1 is the receive frequency.
    grid(w)->setCurrentCell(channel - 1, 1, QItemSelectionModel::ClearAndSelect);
}

// The first digit opens the frequency editor; the rest goes into it.
void typeIntoCell(MainWindow& w, int channel, const char* text) {
    goToRow(w, channel);
    grid(w)->setFocus();
    // Sent to the grid, where the digit opens the editor; text must have at least one character.
    QTest::keyClick(grid(w), text[0]);
    auto* editor = child<QLineEdit>(w, "txtMemChannel");
    QTest::keyClicks(editor, QLatin1String(text + 1));
    // Return checks and stores the value.
    QTest::keyClick(editor, Qt::Key_Return);
}

const Change kChanges[] = {
    {"grid: RX of a new channel", [](QObject&, MainWindow& w) { typeIntoCell(w, 12, "145.5"); }},
    {"grid: RX of a channel in use", [](QObject&, MainWindow& w) { typeIntoCell(w, 2, "150"); }},
    {"grid: TX power",
     [](QObject&, MainWindow& w) {
         // Row 1 is channel 2; column 5's editor is the cboPowerScan list, opened by Return and
         // closed by Return once index 0 is set.
         grid(w)->setCurrentCell(1, 5, QItemSelectionModel::ClearAndSelect);
         grid(w)->setFocus();
         QTest::keyClick(grid(w), Qt::Key_Return);
         auto* editor = child<QComboBox>(w, "cboPowerScan");
         editor->setCurrentIndex(0);
         QTest::keyClick(editor, Qt::Key_Return);
     }},
    {"Paste",
     [](QObject&, MainWindow& w) {
         goToRow(w, 1);
         trigger(w, "mnuMemCH_Copy");
         // Channel 20 is empty, so the paste fills an unused row.
         goToRow(w, 20);
         trigger(w, "mnuMemCH_Paste");
     }},
    {"Clear",
     [](QObject&, MainWindow& w) {
         goToRow(w, 3);
         trigger(w, "mnuMemCH_Clear");
     }},
    {"Delete",
     [](QObject&, MainWindow& w) {
         goToRow(w, 2);
         trigger(w, "mnuMemCH_Delete");
     }},
    {"Insert",
     [](QObject&, MainWindow& w) {
         goToRow(w, 1);
         trigger(w, "mnuMemCH_Insert");
     }},
    {"Move Up with Alt+Up",
     [](QObject&, MainWindow& w) {
         goToRow(w, 3);
         grid(w)->setFocus();
         // Shift+Down extends the selection to channels 3 and 4, so Alt+Up moves two rows as one
         // step.
         QTest::keyClick(grid(w), Qt::Key_Down, Qt::ShiftModifier);
         QTest::keyClick(grid(w), Qt::Key_Up, Qt::AltModifier);
     }},
    {"Move Down",
     [](QObject&, MainWindow& w) {
         goToRow(w, 5);
         trigger(w, "mnuEdit_MoveDown");
     }},
    {"Sort by Frequency",
     [](QObject&, MainWindow& w) {
         goToRow(w, 1);
         grid(w)->setFocus();
         // Selects every row, so the sort has more than one row to reorder.
         QTest::keyClick(grid(w), Qt::Key_A, Qt::ControlModifier);
         trigger(w, "mnuEdit_SortByFrequency");
     }},
    {"VFO panel: step",
     [](QObject&, MainWindow& w) { child<QComboBox>(w, "cboVfoStep")->setCurrentIndex(3); }},
    {"main switch",
     [](QObject&, MainWindow& w) { child<QComboBox>(w, "CboSet")->setCurrentIndex(0); }},
    {"channel dialog",
     [](QObject& test, MainWindow& w) {
         // The dialog's action is queued first; then the central widget's Command2 opens the
         // dialog for the current row, channel 4.
         goToRow(w, 4);
         inDialog(test, "frmMrEdit", [](QWidget& dialog) {
             auto* name = child<QLineEdit>(dialog, "TxtChName");
             name->setFocus();
             QTest::keyClicks(name, "rpt");
             QTest::mouseClick(child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
         });
         QTest::mouseClick(child<QPushButton>(*w.centralWidget(), "Command2"), Qt::LeftButton);
     }},
    {"optional features",
     [](QObject& test, MainWindow& w) {
         inDialog(test, "frmOptFeatures", [](QWidget& dialog) {
             auto* squelch = child<QComboBox>(dialog, "cboSqLevel");
             // Moves to the next squelch entry, wrapping after the last, so the value always
             // changes.
             squelch->setCurrentIndex((squelch->currentIndex() + 1) % squelch->count());
             child<QPushButton>(dialog, "Command1")->click();
         });
         trigger(w, "mnuEdit_OptFeatures");
     }},
    {"VFO dialog",
     [](QObject& test, MainWindow& w) {
         inDialog(test, "frmVfoEdit", [](QWidget& dialog) {
             child<QCheckBox>(dialog, "ChkVfoVox")->toggle();
             child<QPushButton>(dialog, "Command1")->click();
         });
         // The panel's Command1 (More) opens the VFO dialog.
         QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
     }},
    {"model information: another band",
     [](QObject& test, MainWindow& w) {
         inDialog(test, "frmModelInfo", [](QWidget& dialog) {
             // Entry 4 is a model on another band, which asks one question and replaces the data.
             child<QComboBox>(dialog, "cboModelType")->setCurrentIndex(4);
             QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
         });
         trigger(w, "mnuModel_Info");
     },
     true},
    {"embedded message",
     [](QObject& test, MainWindow& w) {
         inDialog(test, "frmEmbMsg", [](QWidget& dialog) {
             auto* box = child<QLineEdit>(dialog, "txtMsg");
             // Selects the old text so the typing replaces it.
             box->selectAll();
             QTest::keyClicks(box, "Orvel");
             QTest::keyClick(box, Qt::Key_Return);
         });
         trigger(w, "mnuEdit_EmbMsg");
     }},
    {"memory map",
     [](QObject& test, MainWindow& w) {
         inDialog(test, "frmMemoryMap", [](QWidget& dialog) {
             auto* map = child<QTableWidget>(dialog, "msgMemory");
             // Cell (0, 3) is the byte at 0x003; the digit 5 opens the editor and the 0 follows,
             // giving 0x50.
             map->setCurrentCell(0, 3);
             map->setFocus();
             QTest::keyClick(map, '5');
             auto* editor = child<QLineEdit>(dialog, "txtMemory");
             QTest::keyClick(editor, '0');
             QTest::keyClick(editor, Qt::Key_Return);
             child<QPushButton>(dialog, "cmdOK")->click();
         });
         QHeaderView* header = grid(w)->horizontalHeader();
         // A right click with Ctrl+Alt in the middle of the first header section opens the memory
         // map.
         QTest::mouseClick(header->viewport(), Qt::RightButton,
                           Qt::ControlModifier | Qt::AltModifier,
                           QPoint(header->sectionSize(0) / 2, header->height() / 2));
     },
     false, 1}, // 0x50 at 0x003 puts the VFO above the band: the panel corrects it and says so
};

} // namespace

class WindowEditingTest : public QObject {
    Q_OBJECT

    WindowFixture f_;

    // A shown window on 400-470 MHz with channels 1-5 in use, from 435 MHz down to 431 MHz.
    MainWindow& start() {
        // Builds the window, then writes the data file into the fixture's directory and opens it
        // through Open, with the file dialog answered by that path.
        MainWindow& w = f_.start();
        QByteArray file = dataFileWithChannels();
        const QString path = f_.dir.filePath(QStringLiteral("five.dat"));
        QFile f(path);
        // QVERIFY returns from the function it is in, and start must return a reference, so the
        // check is wrapped in a lambda.
        [&] { QVERIFY(f.open(QIODevice::WriteOnly)); }();
        f.write(file);
        f.close();
        f_.fileDialogs.answerNext(path);
        trigger(w, "mnuFile_Open");
        w.show();
        w.activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
        return w;
    }
    static QByteArray dataFileWithChannels() {
        MemoryImage image;
        image.write(0xD06, '1');
        image.write(0xD07, 2);
        buildDefaultImage(image, {400, 470});
        // Channel ch gets 436 - ch followed by .0125 MHz: 435.0125 for channel 1, down to 431.0125
        // for channel 5.
        for (int ch = 1; ch <= 5; ++ch)
            commitChannelRx(image, {400, 470}, ch, std::to_string(436 - ch) + ".0125");
        const Bytes bytes = writeDataFile(image);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    QAction* action(const char* name) { return child<QAction>(*f_.window, name); }

  private slots:
    void init() { f_.reset(); }
    void cleanup() { f_.finish(); }

    void everyChangeIsUndoneAndRedoneByteForByte_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kChanges)); ++i)
            QTest::newRow(kChanges[i].name) << i;
    }
    void everyChangeIsUndoneAndRedoneByteForByte() {
        QFETCH(int, index);
        MainWindow& w = start();
        // A freshly opened file has no step to undo.
        QVERIFY(!action("mnuEdit_Undo")->isEnabled());
        const MemoryImage before = w.state().image;
        const BandLimits bandBefore = w.state().bandLimits;
        const QString titleBefore = w.windowTitle();

        const bool replaces = kChanges[index].replacesTheData;
        // One Ok for the question of a change that replaces the data and one for each further
        // message, all queued before the change.
        if (replaces)
            f_.prompter.answerNext(PromptAnswer::Ok);
        for (int i = 0; i < kChanges[index].messages; ++i)
            f_.prompter.answerNext(PromptAnswer::Ok);
        kChanges[index].apply(*this, w);
        const MemoryImage after = w.state().image;
        const BandLimits bandAfter = w.state().bandLimits;
        // A change that altered nothing would add no step, so the image must differ.
        QVERIFY(after != before);
        QVERIFY(action("mnuEdit_Undo")->isEnabled());

        action("mnuEdit_Undo")->trigger();
        QVERIFY(w.state().image == before);
        QCOMPARE(w.state().bandLimits, bandBefore);
        QCOMPARE(w.windowTitle(), titleBefore);
        QVERIFY(!w.state().isModified()); // the opened file as it is
        // Only one step was recorded, so nothing is left to undo.
        QVERIFY(!action("mnuEdit_Undo")->isEnabled());
        QVERIFY(action("mnuEdit_Redo")->isEnabled());

        action("mnuEdit_Redo")->trigger();
        QVERIFY(w.state().image == after);
        QCOMPARE(w.state().bandLimits, bandAfter);
        // After Redo, a change that replaces the data counts as unchanged, as after a read.
        QCOMPARE(w.state().isModified(), !replaces);
        // What the grid shows is the image, both ways.
        for (int ch = 1; ch <= kChannelCount; ++ch)
            QCOMPARE(grid(w)->item(ch - 1, 1)->text(),
                     QString::fromStdString(channelGridRow(w.state().image, ch)[GridColumn::Rx]));
    }

    void theStepsAreNamedInTheMenu() {
        MainWindow& w = start();
        // With nothing to undo, the item carries no step name.
        QCOMPARE(action("mnuEdit_Undo")->text(), QStringLiteral("&Undo"));
        goToRow(w, 1);
        trigger(w, "mnuMemCH_Copy");
        goToRow(w, 9);
        trigger(w, "mnuMemCH_Paste");
        QCOMPARE(action("mnuEdit_Undo")->text(), QStringLiteral("&Undo Paste 1 Channel"));
        // The toolbar action gives the same name without the ampersand.
        QCOMPARE(action("Undo")->toolTip(), QStringLiteral("Undo Paste 1 Channel"));
        typeIntoCell(w, 9, "440");
        QCOMPARE(action("mnuEdit_Undo")->text(), QStringLiteral("&Undo Edit Channel 9"));
        action("mnuEdit_Undo")->trigger();
        // Undo moved the edit step over to Redo and made Paste the next Undo again.
        QCOMPARE(action("mnuEdit_Redo")->text(), QStringLiteral("&Redo Edit Channel 9"));
        QCOMPARE(action("mnuEdit_Undo")->text(), QStringLiteral("&Undo Paste 1 Channel"));
        QCOMPARE(action("mnuEdit_Undo")->shortcut(), QKeySequence(QKeySequence::Undo));
        // Redo has two keys, in this order.
        QCOMPARE(action("mnuEdit_Redo")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                      QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    }

    // Steps recorded in English are named in Chinese after the switch, and back again.
    void theStepsFollowALanguageSwitch() {
        MainWindow& w = start();
        goToRow(w, 1);
        trigger(w, "mnuMemCH_Copy");
        goToRow(w, 9);
        trigger(w, "mnuMemCH_Paste");
        typeIntoCell(w, 9, "440");
        action("mnuEdit_Undo")->trigger();
        // mnuLanC switches to Chinese and the step names are rebuilt in it; mnuLanE below switches
        // back.
        action("mnuLanC")->trigger();
        QCOMPARE(action("mnuEdit_Undo")->text(), QStringLiteral("撤销(&U) 粘贴1 个信道"));
        QCOMPARE(action("Undo")->toolTip(), QStringLiteral("撤销 粘贴1 个信道"));
        QVERIFY(action("mnuEdit_Redo")->text().endsWith(QStringLiteral(" 编辑信道 9")));
        action("mnuLanE")->trigger();
        QCOMPARE(action("mnuEdit_Undo")->text(), QStringLiteral("&Undo Paste 1 Channel"));
        QCOMPARE(action("mnuEdit_Redo")->text(), QStringLiteral("&Redo Edit Channel 9"));
    }

    // A dialog's OK without edits, Move Up on row 1 and a sort of one row change nothing: no
    // step.
    void aChangeThatAltersNothingAddsNoStep() {
        MainWindow& w = start();
        inDialog(*this, "frmEmbMsg", [](QWidget& dialog) {
            // Return accepts the dialog with its text untouched.
            QTest::keyClick(child<QLineEdit>(dialog, "txtMsg"), Qt::Key_Return);
        });
        trigger(w, "mnuEdit_EmbMsg");
        goToRow(w, 1);
        // Row 1 cannot move up, and with one row selected the sort reorders nothing.
        trigger(w, "mnuEdit_MoveUp");
        trigger(w, "mnuEdit_SortByName");
        QVERIFY(!action("mnuEdit_Undo")->isEnabled());
    }

    // Back at what was saved, the file is not modified and closing asks nothing.
    void undoingBackToTheSavedFileLeavesItUnmodified() {
        MainWindow& w = start();
        typeIntoCell(w, 7, "440");
        const QString saved = f_.dir.filePath(QStringLiteral("saved.dat"));
        f_.fileDialogs.answerNext(saved);
        // Save As makes the state after the first edit the saved one.
        trigger(w, "mnuFile_SaveAs");
        typeIntoCell(w, 8, "441");
        QVERIFY(w.state().isModified());
        // Back at the saved state, not at the opened one.
        action("mnuEdit_Undo")->trigger();
        QVERIFY(!w.state().isModified());
        QVERIFY(w.close()); // no question: the scripted prompter fails on one
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    // The model information makes the file name "Untitled"; Undo gives the name back with the
    // data (and Redo takes it away again), so Save writes the opened file without asking for
    // a name.
    void undoingTheModelInformationGivesBackTheFileName() {
        MainWindow& w = start();
        const QString opened = w.state().fileName;
        const QString titleBefore = w.windowTitle();
        // Looked up by name, so the test does not depend on the entry's place in the table.
        const Change& modelInformation =
            *std::find_if(std::begin(kChanges), std::end(kChanges), [](const Change& c) {
                return QByteArray(c.name).startsWith("model information");
            });
        // Answers the question the change asks before it replaces the data.
        f_.prompter.answerNext(PromptAnswer::Ok);
        modelInformation.apply(*this, w);
        const QString untitledTitle = w.windowTitle();
        QVERIFY(untitledTitle.endsWith(QStringLiteral("[File Name: Untitled]")));

        action("mnuEdit_Undo")->trigger();
        QCOMPARE(w.state().fileName, opened);
        QCOMPARE(w.windowTitle(), titleBefore);
        action("mnuEdit_Redo")->trigger();
        QCOMPARE(w.windowTitle(), untitledTitle);
        // Leaves the opened file's name in place, so Save below writes to that file.
        action("mnuEdit_Undo")->trigger();

        typeIntoCell(w, 7, "440");
        trigger(w, "mnuFile_Save"); // no file dialog: the scripted one fails on one
        QVERIFY(!w.state().isModified());
        const ReadFileResult saved = readWholeFile(opened);
        // The file on disk holds exactly the data file of the current image.
        QVERIFY(std::get<FileBytes>(saved) == writeDataFile(w.state().image));
    }

    void newAndOpenStartAFreshHistory() {
        MainWindow& w = start();
        typeIntoCell(w, 7, "440");
        // Answers the question New asks about the unsaved edit.
        f_.prompter.answerNext(PromptAnswer::Ok);
        trigger(w, "mnuFile_New");
        QVERIFY(!action("mnuEdit_Undo")->isEnabled());
        // The toolbar's Undo action follows the menu's.
        QVERIFY(!action("Undo")->isEnabled());
        typeIntoCell(w, 7, "440");
        f_.prompter.answerNext(PromptAnswer::No); // discard the edit
        f_.fileDialogs.answerNext(f_.dir.filePath(QStringLiteral("five.dat")));
        trigger(w, "mnuFile_Open");
        QVERIFY(!action("mnuEdit_Undo")->isEnabled());
        QVERIFY(!action("mnuEdit_Redo")->isEnabled());
    }

    void findSelectsTheNextMatchingRow() {
        MainWindow& w = start();
        // Channel 4, at 432.0125 MHz, gets a name to be found by.
        writeChannelName(w.state().image, 4, "RPT1");
        goToRow(w, 1);
        const auto answer = [this](const char* text) {
            f_.prompter.answerTextNext(QLatin1String(text));
        };
        // The answer is queued before Find shows its prompt.
        answer("433");
        trigger(w, "mnuEdit_Find");
        QCOMPARE(grid(w)->currentRow(), 2); // channel 3, 433.01250
        answer("rpt");
        trigger(w, "mnuEdit_Find");
        QCOMPARE(grid(w)->currentRow(), 3);                                 // channel 4 by its name
        QCOMPARE(f_.prompter.askedText.last().text, QStringLiteral("433")); // the last search
        // The search prompt takes free text and offers no list of choices.
        QVERIFY(!f_.prompter.askedText.last().choices);
        QCOMPARE(action("mnuEdit_Find")->shortcut(), QKeySequence(QKeySequence::Find));

        answer("43");
        trigger(w, "mnuEdit_Find");
        QCOMPARE(grid(w)->currentRow(), 4); // the next one after channel 4
        trigger(w, "mnuEdit_FindNext");     // F3: 5, then round to 1
        QCOMPARE(grid(w)->currentRow(), 0);
        QCOMPARE(action("mnuEdit_FindNext")->shortcut(), QKeySequence(Qt::Key_F3));

        answer("999");
        // Ok for the message that nothing matches.
        f_.prompter.answerNext(PromptAnswer::Ok);
        trigger(w, "mnuEdit_Find");
        QCOMPARE(grid(w)->currentRow(), 0);
        QCOMPARE(f_.prompter.asked.last().text, QStringLiteral("No channel matches \"999\"."));

        f_.prompter.answerTextNext(std::nullopt); // a cancelled search moves nothing
        trigger(w, "mnuEdit_Find");
        QCOMPARE(grid(w)->currentRow(), 0);
        // Find asked five times; FindNext asked nothing.
        QCOMPARE(f_.prompter.askedText.size(), 5);
    }

    // Off at first; shown, it carries the names, edits them with the dialog's rules as one
    // step, and is remembered for the next start.
    void theNameColumn() {
        MainWindow& w = start();
        QCOMPARE(grid(w)->columnCount(), 7);
        writeChannelName(w.state().image, 2, "RPT1");
        writeChannelName(w.state().image, 9, "NOCH"); // an empty channel shows no name
        // Showing the column adds it as the eighth.
        trigger(w, "mnuView_NameColumn");
        QCOMPARE(grid(w)->columnCount(), 8);
        QCOMPARE(grid(w)->horizontalHeaderItem(7)->text(), QStringLiteral("Name"));
        QCOMPARE(grid(w)->item(1, 7)->text(), QStringLiteral("RPT1"));
        QCOMPARE(grid(w)->item(8, 7)->text(), QString());

        const MemoryImage before = w.state().image;
        grid(w)->setCurrentCell(2, 7, QItemSelectionModel::ClearAndSelect);
        grid(w)->setFocus();
        QTest::keyClick(grid(w), Qt::Key_Return);
        auto* editor = child<QLineEdit>(w, "txtMemName");
        QVERIFY(editor->isVisible());
        // Typed in lower case, stored in upper case: ab- becomes AB-.
        QTest::keyClicks(editor, "ab-");
        editor->insert(QStringLiteral("é")); // refused, as a sixth character is
        // 1 and 2 fill the five characters; the x would be a sixth and is refused.
        QTest::keyClicks(editor, "12x");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(readChannelName(w.state().image, 3)),
                 QStringLiteral("AB-12"));
        QCOMPARE(grid(w)->item(2, 7)->text(), QStringLiteral("AB-12"));
        QCOMPARE(action("mnuEdit_Undo")->text(), QStringLiteral("&Undo Edit Channel 3"));
        action("mnuEdit_Undo")->trigger();
        // The name edit was a single step.
        QVERIFY(w.state().image == before);
        QCOMPARE(grid(w)->item(2, 7)->text(), QString());

        // Enter and Enter again without typing writes nothing.
        grid(w)->setCurrentCell(1, 7, QItemSelectionModel::ClearAndSelect);
        // Undo stays disabled afterwards, because the earlier step was undone and nothing new was
        // recorded.
        QTest::keyClick(grid(w), Qt::Key_Return);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!action("mnuEdit_Undo")->isEnabled());

        w.state().takeSnapshot(); // the names written above are not the question here
        QVERIFY(w.close());
        // The next start opens a new window, which must show the column again without being told
        // to.
        f_.window.reset();
        MainWindow& again = start();
        QVERIFY(action("mnuView_NameColumn")->isChecked());
        QCOMPARE(grid(again)->columnCount(), 8);
    }

    // The Edit menu's channel commands are those of the rows' menu and the toolbar, with the
    // keys the grid handles.
    void theEditMenuRunsTheChannelCommands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Copy, Paste") << "Paste" << QKeySequence(QStringLiteral("Ctrl+V"));
        QTest::newRow("Clear") << "Clear" << QKeySequence();
        QTest::newRow("Delete") << "Delete" << QKeySequence(QStringLiteral("Ctrl+D"));
        QTest::newRow("Insert") << "Insert" << QKeySequence(QStringLiteral("Ctrl+I"));
    }
    void theEditMenuRunsTheChannelCommands() {
        QFETCH(QString, command);
        QFETCH(QKeySequence, keys);
        MainWindow& w = start();
        const MemoryImage before = w.state().image;
        // Runs the command on channel 2 from the menu given by its prefix; for Paste it first
        // copies channel 2 and moves to the empty channel 20.
        const auto run = [&](const QString& menu) {
            goToRow(w, 2);
            if (command == u"Paste") {
                child<QAction>(w, qPrintable(menu + QStringLiteral("_Copy")))->trigger();
                goToRow(w, 20);
            }
            child<QAction>(w, qPrintable(menu + u'_' + command))->trigger();
        };
        run(QStringLiteral("mnuEdit"));
        const MemoryImage byEditMenu = w.state().image;
        QVERIFY(byEditMenu != before);
        // Back to the opened data, so the second run starts from the same image.
        action("mnuEdit_Undo")->trigger();
        run(QStringLiteral("mnuMemCH"));
        // The rows' menu command leaves the same bytes as the Edit menu's.
        QVERIFY(w.state().image == byEditMenu);

        QAction* item = child<QAction>(w, qPrintable(QStringLiteral("mnuEdit_") + command));
        QCOMPARE(item->shortcut(), keys);
        // The item that owns the shortcut sits in the Edit menu itself.
        QVERIFY(child<QMenu>(w, "mnuEdit")->actions().contains(item));
        QCOMPARE(action("mnuEdit_Copy")->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    }

    // The grid keeps its keys while the Edit menu shows them: Ctrl+C copies the selected rows
    // once, Ctrl+V pastes them once.
    void theGridKeepsItsKeys() {
        MainWindow& w = start();
        // Nothing has been copied yet, so Paste is unavailable.
        QVERIFY(!action("mnuEdit_Paste")->isEnabled());
        goToRow(w, 1);
        grid(w)->setFocus();
        QTest::keyClick(grid(w), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid(w), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(action("mnuEdit_Paste")->isEnabled());
        goToRow(w, 40);
        // Channel 40 is empty, and the two copied channels go there.
        QTest::keyClick(grid(w), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(action("mnuEdit_Undo")->text(), QStringLiteral("&Undo Paste 2 Channels"));
        action("mnuEdit_Undo")->trigger();
        QVERIFY(!action("mnuEdit_Undo")->isEnabled()); // one step: the paste ran once
    }

    void theRowsMenuOffersTheChannelCommands() {
        MainWindow& w = start();
        goToRow(w, 2);
        // A keyboard context menu event, like the one the Menu key sends, aimed at the grid's
        // viewport.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                grid(w)->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(grid(w)->viewport(), &event);
        auto* menu = child<QMenu>(w, "mnuRows");
        QVERIFY(menu->isVisible());
        QStringList names;
        for (QAction* item : menu->actions())
            names << item->objectName();
        // The empty names are the separators.
        QCOMPARE(names, (QStringList{"mnuMemCH_Copy", "mnuMemCH_Paste", "mnuMemCH_Clear",
                                     "mnuMemCH_Delete", "mnuMemCH_Insert", "",
                                     "mnuRows_EditChannel", "", "mnuEdit_Undo", "mnuEdit_Redo", "",
                                     "mnuEdit_MoveUp", "mnuEdit_MoveDown"}));
        menu->close();
        // Deletes the current row, channel 2; the used channels after it move up, so channel 5
        // becomes empty and the current row stays on row 1.
        child<QAction>(w, "mnuMemCH_Delete")->trigger();
        QVERIFY(isChannelEmpty(w.state().image, 5)); // channels 3-5 moved up
        QCOMPARE(grid(w)->currentRow(), 1);
    }
};

ORVEL_QTEST_MAIN(WindowEditingTest)
#include "window_editing_test.moc"
