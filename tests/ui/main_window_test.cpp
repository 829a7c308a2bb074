// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a user meets it: start-up from the stored settings, the file commands
// with their questions, the language and port menus, and closing.

#include "backups.h"
#include "datafile/container.h"
#include "image/channel_cells.h"
#include "image/channel_edit.h"
#include "image/default_image.h"
#include "image/frequency.h"
#include "input_events.h"
#include "mainwindow/main_window.h"
#include "mainwindow/tool_pictures.h"
#include "qt_test_main.h"
#include "text/string_table.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

using namespace orvel;
using orvel::testing::turnWheel;
using orvel::testing::WindowFixture;

// Each test starts from a reset fixture whose scripted prompter, file dialogs and print dialogs
// answer in the order queued. A test therefore queues every answer before the action that asks.
// Afterwards it checks what was asked through prompter.asked, askedText and the dialogs' records.
class MainWindowTest : public QObject {
    Q_OBJECT

    WindowFixture f_;

    QString settingsPath() const { return f_.settingsPath(); }
    QString path(const char* name) const { return f_.path(QLatin1String(name)); }

    // Clears the settings file first, so that only the given keys exist. The QSettings object is
    // destroyed when the call returns, which writes the keys before a window is started.
    void writeSettings(const QMap<QString, QVariant>& values) {
        QSettings raw(settingsPath(), QSettings::IniFormat);
        raw.clear();
        for (auto it = values.begin(); it != values.end(); ++it)
            raw.setValue(it.key(), it.value());
    }
    MainWindow& start() { return f_.start(); }
    // findChild returns null when no action has that object name.
    QAction* action(const char* name) {
        return f_.window->findChild<QAction*>(QLatin1String(name));
    }
    QString vfoText(const char* name) {
        return f_.window->findChild<QLineEdit*>(QLatin1String(name))->text();
    }
    MainWindow& startShown() { return f_.startShown(); }
    QLineEdit* vfoBox(const char* name) {
        return f_.window->findChild<QLineEdit*>(QLatin1String(name));
    }
    // An empty MemoryImage stands for a file that cannot be opened or read as a data file, so a
    // comparison with expected values fails instead of crashing.
    MemoryImage imageInFile(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        const DataFileReadResult read = readDataFile(
            std::span(reinterpret_cast<const Byte*>(bytes.constData()), std::size_t(bytes.size())));
        const auto* data = std::get_if<DataFile>(&read);
        return data ? data->image : MemoryImage{};
    }
    // A file counts as a PDF when its first four bytes are "%PDF".
    static bool isPdf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) && f.read(4) == "%PDF";
    }
    // Closes the window and reports whether it closed.
    bool closeWindow() { return f_.window->close(); }
    void writeFile(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The bytes of a data file for the given band with channel 3 set to rx. They are returned
    // rather than written, so a test can store them under any name.
    QByteArray dataFileWithChannel(BandLimits limits, const char* rx) {
        MemoryImage image;
        image.write(0xD06, '2');
        image.write(0xD07, 2);
        buildDefaultImage(image, limits);
        commitChannelRx(image, limits, 3, rx);
        const Bytes bytes = writeDataFile(image);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }

  private slots:
    void init() { f_.reset(); }
    void cleanup() { f_.finish(); }

    // With no settings file the window starts on 134-176 MHz, on port 1, in English and
    // unmodified, without asking anything. It also writes these starting values into the settings.
    void firstStartCreatesTheDefaultSettings() {
        MainWindow& w = start();
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Orvel [Orvel: 134-176 MHz] [File Name: Untitled]"));
        QCOMPARE(vfoText("txtVfoFreq0"), QStringLiteral("134.00000"));
        QCOMPARE(vfoText("txtVfoFreq1"), QStringLiteral("5.00000"));
        QVERIFY(action("mnuCOM_COM1")->isChecked());
        QVERIFY(action("mnuLanE")->isChecked());
        QCOMPARE(action("mnuFile")->text(), QStringLiteral("&File"));
        QVERIFY(!w.state().isModified());
        QVERIFY(!action("mnuEdit_Deviation")->isVisible());
        QVERIFY(!action("mnuMemCH_Paste")->isEnabled());
        QVERIFY(f_.prompter.asked.isEmpty());

        QSettings raw(settingsPath(), QSettings::IniFormat);
        QCOMPARE(raw.value(QStringLiteral("Lastmodel")).toInt(), 49);
        QCOMPARE(raw.value(QStringLiteral("LastModel2")).toInt(), 0);
        QCOMPARE(raw.value(QStringLiteral("ComPort")).toInt(), 1);
        QCOMPARE(raw.value(QStringLiteral("Language")).toInt(), 0);
    }

    // Each row gives the four stored values and what the window must show: the band in the title,
    // which of the four port items is checked (0 for none), and whether Chinese is active.
    // Language 2 comes out as English. Band index 9 under model 50 comes out as 400-470 MHz.
    void storedSettingsAtStart_data() {
        QTest::addColumn<int>("lastModel");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("checkedPort");
        QTest::addColumn<bool>("chinese");
        const QString uhf = QStringLiteral("Orvel [Orvel: 400-470 MHz] [File Name: Untitled]");
        QTest::newRow("language 2 is English")
            << 49 << 0 << 1 << 2
            << QStringLiteral("Orvel [Orvel: 134-176 MHz] [File Name: Untitled]") << 1 << false;
        QTest::newRow("port 7 marks no port")
            << 49 << 0 << 7 << 0
            << QStringLiteral("Orvel [Orvel: 134-176 MHz] [File Name: Untitled]") << 0 << false;
        QTest::newRow("unknown band index") << 50 << 9 << 3 << 1 << uhf << 3 << true;
        QTest::newRow("band 4") << 50 << 4 << 2 << 0
                                << QStringLiteral(
                                       "Orvel [Orvel: 430-520 MHz] [File Name: Untitled]")
                                << 2 << false;
    }
    // The stored port is kept in state even when no menu item matches it, as the port 7 row shows.
    void storedSettingsAtStart() {
        QFETCH(int, lastModel);
        QFETCH(int, band);
        QFETCH(int, port);
        QFETCH(int, language);
        writeSettings({{QStringLiteral("LastModel"), lastModel},
                       {QStringLiteral("LastModel2"), band},
                       {QStringLiteral("ComPort"), port},
                       {QStringLiteral("Language"), language}});
        MainWindow& w = start();
        QTEST(w.windowTitle(), "title");
        QFETCH(int, checkedPort);
        for (int p = 1; p <= 4; ++p) {
            const QByteArray name = "mnuCOM_COM" + QByteArray::number(p);
            QCOMPARE(action(name.constData())->isChecked(), p == checkedPort);
        }
        QCOMPARE(w.state().comPort, port);
        QTEST(currentLanguage() == Language::Chinese, "chinese");
    }

    // Looking the ports up walks the system's device tree: not before the window is shown, but
    // each time the port menu opens (a cable plugged in meanwhile is found).
    void thePortsAreLookedUpWhenThePortMenuOpens() {
        // The fixture's serialPorts function counts its calls. Showing the window and processing
        // its events must not call it, and each opening of the menu must call it once.
        const QList<SerialPortEntry> cable{
            {QStringLiteral("/dev/ttyUSB7"), QString(), QString(), true}};
        int lookUps = 0;
        f_.serialPorts = [&] {
            ++lookUps;
            return cable;
        };
        startShown();
        QCoreApplication::processEvents();
        QCOMPARE(lookUps, 0);
        auto* menu = f_.window->findChild<QMenu*>(QStringLiteral("mnuCOM"));
        // popup() opens the menu and hide() closes it, so the next popup is a new opening that
        // must look the ports up again.
        for (const int opened : {1, 2}) {
            menu->popup(QPoint());
            menu->hide();
            QCOMPARE(lookUps, opened);
        }
        // The first two port captions are built from the list found, the same way comItemCaption
        // builds them.
        QCOMPARE(action("mnuCOM_COM1")->text(), comItemCaption(1, cable));
        QCOMPARE(action("mnuCOM_COM2")->text(), comItemCaption(2, cable));
    }

    // Model 51 with band 2 starts on 400-470 MHz. What is stored at close is model 50 with band 0,
    // which the next start reads as 134-176 MHz.
    void anUnknownModelIsRepairedAndRememberedAsVhf() {
        writeSettings({{QStringLiteral("LastModel"), 51},
                       {QStringLiteral("LastModel2"), 2},
                       {QStringLiteral("ComPort"), 1},
                       {QStringLiteral("Language"), 0}});
        MainWindow& w = start();
        QCOMPARE(w.state().bandLimits, (BandLimits{400, 470}));
        QVERIFY(closeWindow());
        QSettings raw(settingsPath(), QSettings::IniFormat);
        QCOMPARE(raw.value(QStringLiteral("LastModel")).toInt(), 50);
        QCOMPARE(raw.value(QStringLiteral("LastModel2")).toInt(), 0);
        // Destroys the closed window before start() makes the next one.
        f_.window.reset();
        QCOMPARE(start().state().bandLimits, (BandLimits{134, 176}));
    }

    // Band 300 and a port stored as text are both named in one message at start, answered Ok. Each
    // is replaced by its default, 134-176 MHz and port 1, while the valid language still takes
    // effect.
    void aValueThatDoesNotFitIsReportedAndReplaced() {
        writeSettings({{QStringLiteral("LastModel"), 49},
                       {QStringLiteral("LastModel2"), 300},
                       {QStringLiteral("ComPort"), QStringLiteral("two")},
                       {QStringLiteral("Language"), 1}});
        f_.prompter.answerNext(PromptAnswer::Ok);
        MainWindow& w = start();
        QCOMPARE(f_.prompter.asked.size(), 1);
        QVERIFY(f_.prompter.asked[0].text.contains(QStringLiteral("LastModel2")));
        QVERIFY(f_.prompter.asked[0].text.contains(QStringLiteral("ComPort")));
        QCOMPARE(w.state().bandLimits, (BandLimits{134, 176}));
        QCOMPARE(w.state().comPort, 1);
        QCOMPARE(currentLanguage(), Language::Chinese); // the rest still counts
    }

    // The grid is built once the stored language and the starting image are in place; a stored
    // name column is added to it in that language.
    void aStoredNameColumnStartsShownInTheStoredLanguage() {
        // Language 1 is Chinese, so the name column added as the eighth must carry the Chinese
        // header, and its menu item is checked.
        writeSettings({{QStringLiteral("LastModel"), 49},
                       {QStringLiteral("LastModel2"), 0},
                       {QStringLiteral("ComPort"), 1},
                       {QStringLiteral("Language"), 1},
                       {QStringLiteral("NameColumn"), 1}});
        MainWindow& w = start();
        auto* table = w.findChild<QTableWidget*>(QStringLiteral("msgMemChannel"));
        QCOMPARE(table->columnCount(), 8);
        QCOMPARE(table->horizontalHeaderItem(7)->text(), QStringLiteral("名称"));
        QVERIFY(action("mnuView_NameColumn")->isChecked());
    }

    void switchingToChineseLastsIntoTheNextStart() {
        start();
        // Switching to Chinese translates the menu captions at once, moves the check mark between
        // the two language items, and leaves the Copy item's caption in English.
        action("mnuLanC")->trigger();
        QCOMPARE(action("mnuFile")->text(), QStringLiteral("文件(&F)"));
        QVERIFY(action("mnuLanC")->isChecked());
        QVERIFY(!action("mnuLanE")->isChecked());
        QCOMPARE(action("mnuMemCH_Copy")->text(), QStringLiteral("&Copy"));
        action("mnuCOM_COM3")->trigger();
        QVERIFY(closeWindow());
        f_.window.reset();
        // The language is set for the whole process, so it is put back to English by hand. The
        // next start must then take Chinese from the stored settings, not from what was left over.
        orvel::setLanguage(Language::English);

        start();
        QCOMPARE(currentLanguage(), Language::Chinese);
        QCOMPARE(action("mnuProgram")->text(), QStringLiteral("编程(&P)"));
        QVERIFY(action("mnuCOM_COM3")->isChecked());
        QVERIFY(!action("mnuCOM_COM1")->isChecked());
    }

    // The first Save of an untitled image asks for a name and proposes Untitled.dat. It then puts
    // the file name in the title and clears the modified state. New asks an Ok question before
    // clearing.
    void saveAndOpenRoundTrip() {
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 5, "145.5");
        w.refreshMainView();
        QVERIFY(w.state().isModified());

        const QString file = path("rep.dat");
        f_.fileDialogs.answerNext(file);
        action("mnuFile_Save")->trigger();
        QCOMPARE(f_.fileDialogs.savePresets, QStringList{QStringLiteral("Untitled.dat")});
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Orvel [Orvel: 134-176 MHz] [File Name: rep.dat]"));
        QVERIFY(!w.state().isModified());
        const MemoryImage saved = w.state().image;

        f_.prompter.answerNext(PromptAnswer::Ok);
        action("mnuFile_New")->trigger();
        QCOMPARE(f_.prompter.asked.last().text, QStringLiteral("All data will be cleared."));
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Orvel [Orvel: 134-176 MHz] [File Name: Untitled]"));
        QVERIFY(isChannelEmpty(w.state().image, 5));

        // Opening the saved file must restore the image exactly and leave it unmodified.
        f_.fileDialogs.answerNext(file);
        action("mnuFile_Open")->trigger();
        QCOMPARE(w.state().image, saved);
        QVERIFY(!w.state().isModified());
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Orvel [Orvel: 134-176 MHz] [File Name: rep.dat]"));

        // Save As proposes the current file, and Save writes there without asking.
        commitChannelRx(w.state().image, w.state().bandLimits, 6, "146");
        // The file has a name now, so Save writes without a dialog: the list of proposals stays at
        // one.
        action("mnuFile_Save")->trigger();
        QCOMPARE(f_.fileDialogs.savePresets.size(), 1);
        // nullopt cancels the Save As dialog, which still records the name it proposed.
        f_.fileDialogs.answerNext(std::nullopt);
        action("mnuFile_SaveAs")->trigger();
        QCOMPARE(f_.fileDialogs.savePresets.last(), file);
    }

    void openingAFileAdoptsItsBand() {
        // Opening a UHF file switches the band. maxOffset becomes 6'999'500, which is 69.995 MHz
        // in the units where 145.5 MHz is 14'550'000. The first VFO box shows the band's lower
        // edge.
        MainWindow& w = start();
        const QString file = path("uhf.dat");
        writeFile(file, dataFileWithChannel({400, 470}, "435.0125"));
        f_.fileDialogs.answerNext(file);
        action("mnuFile_Open")->trigger();
        QCOMPARE(w.state().bandLimits, (BandLimits{400, 470}));
        QCOMPARE(w.state().maxOffset, Frequency{6'999'500});
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Orvel [Orvel: 400-470 MHz] [File Name: uhf.dat]"));
        QCOMPARE(vfoText("txtVfoFreq0"), QStringLiteral("400.00000"));
        QVERIFY(!isChannelEmpty(w.state().image, 3));
    }

    void aRejectedFileChangesNothing_data() {
        // An empty file is dropped without a message. One byte, or 4113 bytes of 0xFF ending in a
        // zero, each bring the Incorrect File Type error after the unsaved-changes question.
        // Nothing changes in either case.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("message");
        QTest::newRow("empty file is ignored") << QByteArray() << false;
        QTest::newRow("one byte") << QByteArray(1, '\0') << true;
        QByteArray foreign(4113, '\xFF');
        foreign[4112] = 0; // an uncompressed container whose signature is missing
        QTest::newRow("no signature") << foreign << true;
    }
    void aRejectedFileChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, message);
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 1, "150");
        const MemoryImage before = w.state().image;
        const QString title = w.windowTitle();
        const QString file = path("bad.dat");
        writeFile(file, bytes);
        f_.prompter.answerNext(PromptAnswer::No); // discard the unsaved channel
        if (message)
            f_.prompter.answerNext(PromptAnswer::Ok);
        f_.fileDialogs.answerNext(file);
        action("mnuFile_Open")->trigger();
        QCOMPARE(w.state().image, before);
        QCOMPARE(w.windowTitle(), title);
        // Two questions when the error message comes, one when the empty file is dropped without a
        // message.
        QCOMPARE(f_.prompter.asked.size(), message ? 2 : 1);
        if (message) {
            QCOMPARE(f_.prompter.asked.last().text, QStringLiteral("Incorrect File Type."));
            QCOMPARE(f_.prompter.asked.last().title, QStringLiteral("Error"));
            QCOMPARE(f_.prompter.asked.last().icon, PromptIcon::Critical);
        }
    }

    void openAsksAboutUnsavedChanges() {
        // With an edited image, Open first asks about the unsaved changes. Cancel stops it before
        // the file dialog, so the dialog's count of openings stays at 0.
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 1, "150");
        const MemoryImage edited = w.state().image;

        f_.prompter.answerNext(PromptAnswer::Cancel);
        action("mnuFile_Open")->trigger();
        QCOMPARE(f_.prompter.asked.last().text,
                 QStringLiteral("File has been modified, save it now?"));
        QCOMPARE(f_.fileDialogs.opened, 0);

        // Yes, then the save dialog is cancelled: nothing is discarded, Open stops.
        f_.prompter.answerNext(PromptAnswer::Yes);
        f_.fileDialogs.answerNext(std::nullopt);
        action("mnuFile_Open")->trigger();
        QCOMPARE(f_.fileDialogs.opened, 0);
        QCOMPARE(w.state().image, edited);

        // A change confined to the last block does not count.
        w.state().takeSnapshot();
        // After takeSnapshot the write at 0xFF2 is the only change made. Open then asks nothing
        // and goes straight to its dialog, which counts as the first opening.
        w.state().image.write(0xFF2, 0x03);
        f_.fileDialogs.answerNext(std::nullopt);
        const int questions = f_.prompter.asked.size();
        action("mnuFile_Open")->trigger();
        QCOMPARE(f_.prompter.asked.size(), questions);
        QCOMPARE(f_.fileDialogs.opened, 1);
    }

    void aFailedSaveKeepsTheOldFileAndTheChanges() {
        // A folder that does not exist makes the write fail with one message. Its second line is
        // not checked. The image stays modified, so the changes can still be saved elsewhere, and
        // no file is created.
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 1, "150");
        f_.fileDialogs.answerNext(path("missing-folder/x.dat"));
        f_.prompter.answerNext(PromptAnswer::Ok);
        action("mnuFile_Save")->trigger();
        QCOMPARE(f_.prompter.asked.size(), 1);
        QCOMPARE(f_.prompter.asked.last().title, QStringLiteral("Orvel"));
        // What failed, which file, and the system's description of why.
        const QStringList lines = f_.prompter.asked.last().text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("Cannot write the file."));
        QCOMPARE(lines[2], QDir::toNativeSeparators(path("missing-folder/x.dat")));
        QVERIFY(!lines[3].isEmpty());
        QVERIFY(w.state().isModified());
        QVERIFY(!QFile::exists(path("missing-folder/x.dat")));
    }

    void closingAsksAboutUnsavedChanges() {
        // Cancel keeps the window open, and so does Yes followed by a cancelled save dialog. Only
        // a completed save lets close() return true and leaves the file behind.
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 1, "150");

        f_.prompter.answerNext(PromptAnswer::Cancel);
        QVERIFY(!closeWindow());
        QCOMPARE(f_.prompter.asked.last().text,
                 QStringLiteral("File hasn't been saved, save it now?"));

        f_.prompter.answerNext(PromptAnswer::Yes); // ... and the save dialog is cancelled
        f_.fileDialogs.answerNext(std::nullopt);
        QVERIFY(!closeWindow());

        f_.prompter.answerNext(PromptAnswer::Yes);
        f_.fileDialogs.answerNext(path("closing.dat"));
        QVERIFY(closeWindow());
        QVERIFY(QFile::exists(path("closing.dat")));
    }

    // A value typed into a VFO box and not yet confirmed counts: the commands see what the
    // box shows.
    void aTypedVfoOffsetIsSavedAndAskedAbout() {
        // Ctrl+S reaches the offset box while the typed 7 is still unconfirmed. The save formats
        // the box as 7.00000, writes 700'000 (7 MHz) at 0x004 in the file, and clears the modified
        // state.
        MainWindow& w = startShown();
        QLineEdit* offset = vfoBox("txtVfoFreq1");
        offset->setFocus(Qt::TabFocusReason);
        QTest::keyClick(offset, '7');
        const QString file = path("offset.dat");
        f_.fileDialogs.answerNext(file);
        QTest::keyClick(offset, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f_.fileDialogs.savePresets.size(), 1);
        QCOMPARE(offset->text(), QStringLiteral("7.00000"));
        QCOMPARE(decodeFrequency(imageInFile(file), 0x004), Frequency{700'000});
        QVERIFY(!w.state().isModified());

        // Ctrl+A and 6 replace the text. Exit sees the unsaved 6 and asks, Cancel keeps the window
        // shown, and the image already holds 600'000 at 0x004.
        QTest::keyClick(offset, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(offset, '6');
        f_.prompter.answerNext(PromptAnswer::Cancel);
        action("mnuFile_Exit")->trigger();
        QCOMPARE(f_.prompter.asked.size(), 1);
        QCOMPARE(f_.prompter.asked.last().text,
                 QStringLiteral("File hasn't been saved, save it now?"));
        QVERIFY(w.isVisible());
        QCOMPARE(decodeFrequency(w.state().image, 0x004), Frequency{600'000});
    }

    // The memory map's OK changes the image and nothing else: no refresh runs the VFO checks
    // over the raw bytes just typed. The window shows them at its next refresh.
    void theMemoryMapLeavesTheWindowAsItWas() {
        MainWindow& w = startShown();
        // A 410-460 MHz band is built and shown, so the stored value at 0x003 starts out as 0x41.
        w.state().bandLimits = {410, 460};
        w.state().maxOffset = maxOffset(w.state().bandLimits);
        buildDefaultImage(w.state().image, w.state().bandLimits);
        w.refreshMainView();
        QCOMPARE(w.state().image.read(0x003), 0x41); // 410.00000 MHz

        // singleShot(0) runs inside the modal memory map's event loop, because the header click
        // below does not return until the dialog closes. In the dialog, cell 0,3 gets 5 and then 0
        // followed by Return, which puts 0x50 at 0x003.
        QTimer::singleShot(0, this, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog && dialog->objectName() == QStringLiteral("frmMemoryMap"));
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("msgMemory"));
            grid->setCurrentCell(0, 3);
            QTest::keyClick(grid, '5');
            auto* editor = dialog->findChild<QLineEdit*>(QStringLiteral("txtMemory"));
            QTest::keyClick(editor, '0');
            QTest::keyClick(editor, Qt::Key_Return);
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        QHeaderView* header =
            w.findChild<QTableWidget*>(QStringLiteral("msgMemChannel"))->horizontalHeader();
        // A right click on the first header section with Ctrl+Alt opens the memory map.
        QTest::mouseClick(header->viewport(), Qt::RightButton,
                          Qt::ControlModifier | Qt::AltModifier,
                          QPoint(header->sectionSize(0) / 2, header->height() / 2));
        // The image holds the typed byte, while the VFO box still shows 410.00000 and no question
        // is asked.
        QCOMPARE(w.state().image.read(0x003), 0x50);
        QCOMPARE(vfoText("txtVfoFreq0"), QStringLiteral("410.00000"));
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    void newCanBeCancelled() {
        // New asks a question titled "alert" with Cancel as the default answer. Cancel keeps the
        // edited image.
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 1, "150");
        const MemoryImage edited = w.state().image;
        f_.prompter.answerNext(PromptAnswer::Cancel);
        action("mnuFile_New")->trigger();
        QCOMPARE(f_.prompter.asked.last().title, QStringLiteral("alert"));
        QCOMPARE(f_.prompter.asked.last().defaultAnswer, PromptAnswer::Cancel);
        QCOMPARE(w.state().image, edited);
    }

    void aChannelEditedInItsDialogIsSavedAndReopened() {
        MainWindow& w = start();
        // The dialog is modal: fill it in once it is up.
        QTimer::singleShot(0, this, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog && dialog->objectName() == QStringLiteral("frmMrEdit"));
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            auto* rx = dialog->findChild<QLineEdit*>(QStringLiteral("txtRxFreq"));
            rx->setFocus();
            QTest::keyClicks(rx, "145.5");
            QTest::keyClick(rx, Qt::Key_Tab);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("TxtChName"));
            name->setFocus();
            QTest::keyClicks(name, "rpt1");
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command2")),
                              Qt::LeftButton);
        });
        // The central widget's Command2 opens the edit dialog for channel 1.
        QTest::mouseClick(w.centralWidget()->findChild<QPushButton*>(QStringLiteral("Command2")),
                          Qt::LeftButton);
        // The name typed as rpt1 is stored upper-case, and the RX frequency is formatted with five
        // decimals.
        QCOMPARE(readChannelName(w.state().image, 1), std::string("RPT1"));
        QCOMPARE(channelGridRow(w.state().image, 1)[GridColumn::Rx], std::string("145.50000"));

        const QString file = path("named.dat");
        f_.fileDialogs.answerNext(file);
        action("mnuFile_Save")->trigger();
        // Ok answers New's question, so channel 1 is cleared before the saved file is opened
        // again.
        f_.prompter.answerNext(PromptAnswer::Ok);
        action("mnuFile_New")->trigger();
        QVERIFY(isChannelEmpty(w.state().image, 1));
        f_.fileDialogs.answerNext(file);
        action("mnuFile_Open")->trigger();
        QCOMPARE(readChannelName(w.state().image, 1), std::string("RPT1"));
        // The TX column shows the RX frequency after the save and reopen.
        QCOMPARE(channelGridRow(w.state().image, 1)[GridColumn::Tx], std::string("145.50000"));
    }

    void theManualSwitchWritesOneBit() {
        // The list starts at index 1, "On". Choosing index 0 writes 0xF8 at 0xC9A. Writing 0x02
        // there by hand and refreshing turns the list back to index 1, so the list shows what the
        // image holds.
        MainWindow& w = start();
        auto* cboSet = w.findChild<QComboBox*>(QStringLiteral("CboSet"));
        QCOMPARE(cboSet->currentIndex(), 1);
        QCOMPARE(cboSet->currentText(), QStringLiteral("On"));
        cboSet->setCurrentIndex(0);
        QCOMPARE(w.state().image.read(0xC9A), 0xF8);
        w.state().image.write(0xC9A, 0x02);
        w.refreshMainView();
        QCOMPARE(cboSet->currentIndex(), 1);
    }

    // A wheel passing over the "Manual" list changes neither the list nor the image; the list
    // turns once it has the focus.
    void theManualSwitchTurnsOnlyWithTheFocus() {
        MainWindow& w = startShown();
        auto* cboSet = w.findChild<QComboBox*>(QStringLiteral("CboSet"));
        QCOMPARE(cboSet->currentIndex(), 1);
        const MemoryImage before = w.state().image;

        // Without focus the wheel is ignored entirely. After a tab focus one notch down moves to
        // index 0 and writes 0xF8, as choosing it does.
        turnWheel(cboSet, -1);
        QCOMPARE(cboSet->currentIndex(), 1);
        QVERIFY(w.state().image == before);
        QVERIFY(!cboSet->hasFocus());

        cboSet->setFocus(Qt::TabFocusReason);
        turnWheel(cboSet, -1);
        QCOMPARE(cboSet->currentIndex(), 0);
        QCOMPARE(w.state().image.read(0xC9A), 0xF8);
    }

    void theFocusStartsOnTheGrid() {
        // Once shown, the window gives the focus to the channel grid.
        startShown();
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("msgMemChannel"));
    }

    // Tab and Shift+Tab leave an in-place editor of the grid for the controls around the grid,
    // as they leave the grid itself.
    void tabLeavesTheGridsEditorsInTheWindowsOrder_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("editor");
        QTest::newRow("RX") << 1 << "txtMemChannel";
        QTest::newRow("Decode") << 3 << "cboQtDqt";
        QTest::newRow("TX Power") << 5 << "cboPowerScan";
    }
    void tabLeavesTheGridsEditorsInTheWindowsOrder() {
        // Typing 145 into channel 1's RX cell and pressing Return puts the channel in use. For
        // each key, Return opens the column's editor, which must hold the focus. Tab must then
        // land on CboSet, and Shift+Tab back on the grid.
        QFETCH(int, column);
        QFETCH(QString, editor);
        MainWindow& w = startShown();
        auto* table = w.findChild<QTableWidget*>(QStringLiteral("msgMemChannel"));
        table->setCurrentCell(0, 1);
        QTest::keyClicks(table, "145");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // channel 1 in use
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            table->setCurrentCell(0, column);
            table->setFocus();
            QTest::keyClick(table, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), editor);
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget()->objectName(),
                     QString(key == Qt::Key_Tab ? "CboSet" : "msgMemChannel"));
        }
    }

    // The "Manual" label and its list fit their texts in either language, whichever language
    // the window started in.
    void theManualSwitchFitsBothLanguages_data() {
        QTest::addColumn<int>("startLanguage");
        QTest::addColumn<QString>("language"); // the menu item switched to
        QTest::newRow("Chinese, then English") << 1 << "mnuLanE";
        QTest::newRow("English, then Chinese") << 0 << "mnuLanC";
    }
    void theManualSwitchFitsBothLanguages() {
        QFETCH(int, startLanguage);
        QFETCH(QString, language);
        // The window starts in one language and switches to the other. The posted LayoutRequest
        // events are delivered at once, so the widths are laid out for the new texts.
        writeSettings({{QStringLiteral("LastModel"), 49},
                       {QStringLiteral("LastModel2"), 0},
                       {QStringLiteral("ComPort"), 1},
                       {QStringLiteral("Language"), startLanguage}});
        MainWindow& w = startShown();
        action(language.toLatin1().constData())->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto* label = w.findChild<QLabel*>(QStringLiteral("Lblset"));
        auto* list = w.findChild<QComboBox*>(QStringLiteral("CboSet"));
        // A list that holds only these two texts gives the width they need. The window's list must
        // be at least that wide, and the label at least as wide as its text.
        QComboBox fresh; // the same texts in a list sized for them alone
        fresh.addItems({list->itemText(0), list->itemText(1)});
        QVERIFY2(list->width() >= fresh.sizeHint().width(), qPrintable(list->itemText(0)));
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    }

    // Qt's own texts, such as the buttons of the message boxes, follow the language.
    void messageBoxButtonsFollowTheLanguage() {
        start();
        // The box is built fresh on each call so its buttons take the current translation.
        // Ampersands are removed before comparing.
        const auto buttonTexts = [] {
            QMessageBox box(QMessageBox::Warning, QString(), QString(),
                            QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes |
                                QMessageBox::No);
            QStringList texts;
            for (auto button :
                 {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No})
                texts << box.button(button)->text().remove(QLatin1Char('&'));
            return texts;
        };
        const QStringList english{"OK", "Cancel", "Yes", "No"};
        QCOMPARE(buttonTexts(), english);
        action("mnuLanC")->trigger();
        QCOMPARE(buttonTexts(), (QStringList{"确定", "取消", "是(Y)", "否(N)"}));
        action("mnuLanE")->trigger();
        QCOMPARE(buttonTexts(), english);
    }

    void thePortMenuFollowsTheLanguage() {
        // The Virtual and Other Port items change caption in both directions as the language
        // changes.
        start();
        action("mnuLanC")->trigger();
        QCOMPARE(action("mnuCOM_Virtual")->text(), QStringLiteral("虚拟电台"));
        QCOMPARE(action("mnuCOM_Other")->text(), QStringLiteral("其他端口..."));
        action("mnuLanE")->trigger();
        QCOMPARE(action("mnuCOM_Virtual")->text(), QStringLiteral("Virtual radio"));
        QCOMPARE(action("mnuCOM_Other")->text(), QStringLiteral("Other Port..."));
    }

    // Without an icon theme the toolbar shows the program's own icons, never the style's
    // stand-ins (Copy and Paste used to show the file dialog's "detail view" and "list view").
    void theToolbarBringsItsOwnIcons() {
        // The theme is set to a name that does not exist only while the window is built, then
        // restored. Each action's 16-pixel icon must equal toolPicture for its theme name, pixel
        // for pixel in ARGB32, and differ from the style's two file-dialog icons.
        const QString theme = QIcon::themeName();
        QIcon::setThemeName(QStringLiteral("orvel-test-no-such-theme"));
        MainWindow& w = start();
        QIcon::setThemeName(theme);
        const QIcon detailView = w.style()->standardIcon(QStyle::SP_FileDialogDetailedView);
        const QIcon listView = w.style()->standardIcon(QStyle::SP_FileDialogListView);
        const std::pair<const char*, const char*> buttons[] = {
            {"New", "document-new"}, {"Open", "document-open"}, {"Save", "document-save"},
            {"Copy", "edit-copy"},   {"Paste", "edit-paste"},   {"Clear", "edit-clear"},
            {"Read", "go-down"},     {"Write", "go-up"},        {"About", "help-about"}};
        for (const auto& [key, icon] : buttons) {
            const QImage shown = action(key)->icon().pixmap(16).toImage();
            const QImage own = toolPicture(QLatin1String(icon), 16);
            QVERIFY2(!own.isNull(), icon);
            QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                     own.convertToFormat(QImage::Format_ARGB32));
            QVERIFY(shown != detailView.pixmap(16).toImage());
            QVERIFY(shown != listView.pixmap(16).toImage());
        }
    }

    void theBackupsFolderIsShownOrNamed() {
        // While URLs open, the fixture records the folder's URL and nothing is asked. With
        // urlsOpen false the window shows a message instead, ending in a blank line and the
        // folder's native path.
        start();
        action("mnuFile_Backups")->trigger();
        QCOMPARE(f_.openedUrls, QList<QUrl>{QUrl::fromLocalFile(backupFolder())});
        QVERIFY(f_.prompter.asked.isEmpty());

        f_.urlsOpen = false; // no file manager
        f_.prompter.answerNext(PromptAnswer::Ok);
        action("mnuFile_Backups")->trigger();
        QCOMPARE(f_.prompter.asked.size(), 1);
        QVERIFY(f_.prompter.asked[0].text.endsWith(QStringLiteral("\n\n") +
                                                   QDir::toNativeSeparators(backupFolder())));
    }

    // Other Port… offers the ports found, the chosen one first, and takes a typed device
    // path up to its description; Cancel keeps the port.
    void otherPortTakesAChosenOrTypedDevice() {
        // The typed answer is cut before the description, keeping only the device path. A later
        // cancelled prompt keeps that port, offers it first among the choices, and the menu item
        // shows it in brackets.
        MainWindow& w = start();
        f_.prompter.answerTextNext(QStringLiteral("/dev/ttyOrvel0 — a cable"));
        action("mnuCOM_Other")->trigger();
        QCOMPARE(w.state().portDevice, QStringLiteral("/dev/ttyOrvel0"));
        QCOMPARE(f_.prompter.askedText.last().label,
                 QStringLiteral("Serial port (choose one, or type a device path):"));
        QVERIFY(f_.prompter.askedText.last().choices);

        f_.prompter.answerTextNext(std::nullopt);
        action("mnuCOM_Other")->trigger();
        QCOMPARE(w.state().portDevice, QStringLiteral("/dev/ttyOrvel0"));
        QCOMPARE(f_.prompter.askedText.last().choices->value(0), QStringLiteral("/dev/ttyOrvel0"));
        QCOMPARE(action("mnuCOM_Other")->text(), QStringLiteral("Other Port (/dev/ttyOrvel0)..."));
    }

    // Export Channels… suggests the data file's name; Import Channels… takes the chosen list,
    // here in file order from the channel asked for, as one step to undo.
    void channelListsGoThroughTheFileDialogs() {
        // Export proposes radio.csv beside radio.dat, and a cancelled dialog asks nothing. Import
        // asks about order (No is file order), then the first channel, then reports the count.
        // Channel 3's 145.5 MHz lands in channel 100, and one Undo restores the whole image.
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 3, "145.5");
        w.state().fileName = path("radio.dat");
        f_.fileDialogs.answerNext(std::nullopt);
        action("mnuFile_ExportChannels")->trigger();
        QCOMPARE(f_.fileDialogs.shown, QStringList{QStringLiteral("save channel list")});
        QCOMPARE(f_.fileDialogs.savePresets.last(), path("radio.csv"));
        QVERIFY(f_.prompter.asked.isEmpty());

        f_.fileDialogs.answerNext(path("list.csv"));
        f_.prompter.answerNext(PromptAnswer::Ok);
        action("mnuFile_ExportChannels")->trigger();
        QCOMPARE(f_.prompter.asked.last().text, QStringLiteral("Channels exported: 1"));

        const MemoryImage before = w.state().image;
        f_.fileDialogs.answerNext(path("list.csv"));
        f_.prompter.answerNext(PromptAnswer::No); // in file order
        f_.prompter.answerNumberNext(100);        // from channel 100
        f_.prompter.answerNext(PromptAnswer::Ok); // how many were imported
        action("mnuFile_ImportChannels")->trigger();
        QCOMPARE(f_.fileDialogs.shown.last(), QStringLiteral("open channel list"));
        QCOMPARE(loadChannelEdit(w.state().image, 100).receive, Frequency{14'550'000});
        action("mnuEdit_Undo")->trigger();
        QVERIFY(w.state().image == before);
    }

    // Print… paints the channel list on the printer chosen and Cancel prints nothing; the
    // preview paints it too; Export PDF… adds the suffix a typed name lacks.
    void printingGoesThroughItsDialogs() {
        start();
        // The fixture's print dialog writes to outputPath. A refused dialog leaves no file, while
        // an accepted one and the preview each write a PDF there. Export PDF proposes Untitled.pdf
        // and adds .pdf to the typed name.
        const QString printed = f_.printDialogs.outputPath;
        f_.printDialogs.answerNext(false);
        action("mnuFile_Print")->trigger();
        QVERIFY(!QFile::exists(printed));
        f_.printDialogs.answerNext(true);
        action("mnuFile_Print")->trigger();
        QVERIFY(isPdf(printed));

        QVERIFY(QFile::remove(printed));
        action("mnuFile_PrintPreview")->trigger();
        QCOMPARE(f_.printDialogs.previews, 1);
        QVERIFY(isPdf(printed));

        f_.fileDialogs.answerNext(path("channels"));
        action("mnuFile_ExportPdf")->trigger();
        QCOMPARE(f_.fileDialogs.shown.last(), QStringLiteral("save PDF"));
        QCOMPARE(f_.fileDialogs.savePresets.last(), QStringLiteral("Untitled.pdf"));
        QVERIFY(isPdf(path("channels.pdf")));
    }

    void theStatusBarGestureTogglesTheDeviationCommand() {
        // A plain right click and a Ctrl+Shift left click leave the Deviation command hidden. Each
        // Ctrl+Shift right click toggles its visibility.
        MainWindow& w = start();
        QStatusBar* bar = w.statusBar();
        QAction* deviation = action("mnuEdit_Deviation");
        QTest::mouseClick(bar, Qt::RightButton);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!deviation->isVisible());
        QTest::mouseClick(bar, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(deviation->isVisible());
        QTest::mouseClick(bar, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!deviation->isVisible());
    }
};

ORVEL_QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
