// SPDX-License-Identifier: GPL-3.0-or-later
// The window at home on the desktop: the recent files, a file named on the command line or
// dropped on the window, and the window's size and place, all kept across restarts.

#include "datafile/container.h"
#include "file_io.h"
#include "image/channel_cells.h"
#include "image/channel_edit.h"
#include "image/default_image.h"
#include "mainwindow/main_window.h"
#include "qt_test_main.h"
#include "text/string_table.h"
#include "window_fixture.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace orvel;
using orvel::testing::WindowFixture;

// Each test starts a window through the fixture's start() on settings that survive from one start
// to the next. restart() closes that window and starts another, so anything checked afterwards
// must have been stored by the first. init() resets the fixture and cleanup() finishes it, so no
// window, file or queued answer carries over between tests.
class MainWindowFilesTest : public QObject {
    Q_OBJECT

    WindowFixture f_;

    QString path(const QString& name) const { return f_.path(name); }

    MainWindow& start() { return f_.start(); }
    // QVERIFY fails the test if the window refuses to close. start() then builds a new window on
    // the same settings file, and the member window is replaced, so callers must fetch the window
    // again.
    void restart() {
        QVERIFY(f_.window->close());
        start();
    }
    // A data file whose channel 1 receives on rx (VHF).
    void writeDataFileAt(const QString& file, const char* rx = "145.5") {
        // A VHF image for 134-176 MHz with channel 1 set to rx, written as a data file. A failed
        // open fails the test through QVERIFY; that returns from this void helper only, so the
        // caller carries on after it.
        MemoryImage image;
        image.write(0xD06, '1');
        buildDefaultImage(image, {134, 176});
        commitChannelRx(image, {134, 176}, 1, rx);
        const Bytes bytes = writeDataFile(image);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    // Writes a data file whose channel 1 receives on rx under the exact bytes native.
    static QByteArray writeNativeDataFile(const QByteArray& native, const char* rx) {
        // Written with fopen under the raw byte name, not through QFile, so the name reaches the
        // file system without any conversion. The encoded bytes are returned whether or not the
        // write succeeded, so a test can later compare a file's contents with them.
        MemoryImage image;
        image.write(0xD06, '1');
        buildDefaultImage(image, {134, 176});
        commitChannelRx(image, {134, 176}, 1, rx);
        const Bytes bytes = writeDataFile(image);
        std::FILE* file = std::fopen(native.constData(), "wb");
        if (file) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    static QByteArray nativeContents(const QByteArray& native) {
        // Reads through decodeFileName and readWholeFile, the program's own path from bytes to
        // file. Any read failure becomes the marker "<unreadable>", which a test compares against
        // to prove that a file is gone.
        const ReadFileResult read = readWholeFile(decodeFileName(native));
        const auto* bytes = std::get_if<FileBytes>(&read);
        return bytes ? QByteArray(reinterpret_cast<const char*>(bytes->data()),
                                  qsizetype(bytes->size()))
                     : QByteArray("<unreadable>");
    }
    QMenu* recentMenu() { return f_.window->findChild<QMenu*>(QStringLiteral("mnuFile_Recent")); }
    // Keeps only the actions without an object name that are not separators, which leaves the file
    // entries. Their captions come out as "&N name", in menu order.
    QStringList recentCaptions() {
        QStringList captions;
        for (QAction* action : recentMenu()->actions())
            if (!action->isSeparator() && action->objectName().isEmpty())
                captions << action->text();
        return captions;
    }
    QString titleFor(const QString& name) {
        // Always the 134-176 MHz band, because every file these tests write is VHF.
        return QStringLiteral("Orvel [Orvel: 134-176 MHz] [File Name: %1]").arg(name);
    }
    // Drags urls over the window and drops them there; whether the window took the drag.
    bool drop(const QList<QUrl>& urls) {
        // Sends the enter and drop events straight to the window's centre, with no platform drag
        // involved. A refused enter returns false before any drop is sent, as a desktop would stop
        // there. Otherwise the result is whether the drop event itself was accepted.
        QMimeData mime;
        mime.setUrls(urls);
        const QPoint at = f_.window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f_.window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f_.window.get(), &dropped);
        QCoreApplication::processEvents(); // the file opens once the drop has finished
        return dropped.isAccepted();
    }

  private slots:
    void init() { f_.reset(); }
    void cleanup() { f_.finish(); }

    // Nine files are opened, so f1, the oldest, falls off the eight-entry list. Reopening f3 moves
    // it to the top without making a second entry, which leaves f2 as the last of the eight.
    void theLastEightFilesSurviveARestartNewestFirst() {
        start();
        QVERIFY(!recentMenu()->menuAction()->isEnabled()); // nothing opened yet
        for (int i = 1; i <= 9; ++i) {
            writeDataFileAt(path(QStringLiteral("f%1.dat").arg(i)));
            QVERIFY(f_.window->openFile(path(QStringLiteral("f%1.dat").arg(i))));
        }
        QVERIFY(f_.window->openFile(path("f3.dat"))); // opened again: moves to the top, once
        restart();
        QCOMPARE(recentCaptions(),
                 (QStringList{"&1 f3.dat", "&2 f9.dat", "&3 f8.dat", "&4 f7.dat", "&5 f6.dat",
                              "&6 f5.dat", "&7 f4.dat", "&8 f2.dat"}));

        // The menu's raw action list is indexed here, so this relies on the file entries coming
        // first in the menu. Opening f8 moves it to the top in its turn.
        recentMenu()->actions().at(2)->trigger(); // f8.dat
        QCOMPARE(f_.window->windowTitle(), titleFor("f8.dat"));
        QVERIFY(!isChannelEmpty(f_.window->state().image, 1));
        QCOMPARE(recentCaptions().front(), QStringLiteral("&1 f8.dat"));
    }

    void aSavedFileJoinsTheList() {
        MainWindow& w = start();
        f_.fileDialogs.answerNext(path("saved.dat"));
        QVERIFY(w.fileSave());
        QCOMPARE(recentCaptions(), QStringList{"&1 saved.dat"});
    }

    void aMissingFileIsTakenOffTheListWithAMessage() {
        writeDataFileAt(path("kept.dat"));
        {
            // The QSettings object is closed at the end of the block, so these values are written
            // before start() reads them.
            QSettings raw(f_.settingsPath(), QSettings::IniFormat);
            raw.setValue("LastModel", 49);
            raw.setValue("LastModel2", 0);
            raw.setValue("ComPort", 1);
            raw.setValue("Language", 0);
            raw.setValue("RecentFiles", QStringList{path("gone.dat"), path("kept.dat")});
        }
        MainWindow& w = start();
        QCOMPARE(recentCaptions(), (QStringList{"&1 gone.dat", "&2 kept.dat"}));
        const QString title = w.windowTitle();

        // The missing file brings exactly one message, answered Ok. The title stays unchanged, so
        // nothing was opened. The entry leaves both the menu and, as the restart shows, the stored
        // list.
        f_.prompter.answerNext(PromptAnswer::Ok);
        recentMenu()->actions().at(0)->trigger();

        QCOMPARE(f_.prompter.asked.size(), 1);
        QVERIFY2(f_.prompter.asked.last().text.contains(path("gone.dat")),
                 qPrintable(f_.prompter.asked.last().text));
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(recentCaptions(), QStringList{"&1 kept.dat"});
        restart();
        QCOMPARE(recentCaptions(), QStringList{"&1 kept.dat"});
    }

    void aFileNamedAtStartOpensWithItsNameInTheTitle() {
        // A name with spaces passes whole through openFile into the title, and no question is
        // asked.
        writeDataFileAt(path("fleet car 7.dat"), "150.025");
        MainWindow& w = start();
        QVERIFY(w.openFile(path("fleet car 7.dat")));
        QCOMPARE(w.windowTitle(), titleFor("fleet car 7.dat"));
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    void aDroppedDataFileOpensAfterTheUnsavedChangesQuestion() {
        writeDataFileAt(path("dropped.dat"), "160");
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 2, "150");
        const MemoryImage edited = w.state().image;

        // Cancel still lets the drop itself be accepted but keeps the edited image. No then
        // discards the edit and opens the file, which leaves channel 2 empty.
        f_.prompter.answerNext(PromptAnswer::Cancel);
        QVERIFY(drop({QUrl::fromLocalFile(path("dropped.dat"))}));
        QCOMPARE(f_.prompter.asked.size(), 1);
        QCOMPARE(f_.prompter.asked.last().text,
                 QStringLiteral("File has been modified, save it now?"));
        QCOMPARE(w.state().image, edited); // Cancel keeps everything

        f_.prompter.answerNext(PromptAnswer::No);
        QVERIFY(drop({QUrl::fromLocalFile(path("dropped.dat"))}));
        QCOMPARE(w.windowTitle(), titleFor("dropped.dat"));
        QVERIFY(isChannelEmpty(w.state().image, 2));
    }

    void otherDropsAreNotTaken_data() {
        // drop() must return false for each of these rows: a file that is not .dat, two files at
        // once, and a url that is not a local file. None of the paths has to exist.
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::newRow("a text file") << QList<QUrl>{QUrl::fromLocalFile("/tmp/list.csv")};
        QTest::newRow("two data files")
            << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.dat"), QUrl::fromLocalFile("/tmp/b.dat")};
        QTest::newRow("a web address") << QList<QUrl>{QUrl("https://example.org/x.dat")};
    }
    void otherDropsAreNotTaken() {
        QFETCH(QList<QUrl>, urls);
        MainWindow& w = start();
        const QString title = w.windowTitle();
        QVERIFY(!drop(urls));
        QCOMPARE(w.windowTitle(), title);
        QVERIFY(f_.prompter.asked.isEmpty());
    }

    // A name with bytes that are not UTF-8 (0xE9, 0xFF), beside the file that a conversion
    // through UTF-8 would reach instead: the same name with U+FFFD for those bytes.
    void aNameThatIsNotUtf8ReachesItsOwnFile_data() {
        QTest::addColumn<QString>("route");
        for (const char* route : {"file dialog", "command line", "drop", "recent files"})
            QTest::newRow(route) << QString::fromLatin1(route);
    }
    void aNameThatIsNotUtf8ReachesItsOwnFile() {
        QFETCH(QString, route);
        const QByteArray native = QFile::encodeName(f_.dir.path()) + "/caf\xE9 \xFF.dat";
        // Decoding the name with QFile and encoding it back gives the look-alike. The QVERIFY
        // checks that the two really differ on this system.
        const QByteArray lookalike = QFile::encodeName(QFile::decodeName(native));
        QVERIFY(lookalike != native);
        // The two files differ in channel 1, 150.025 MHz in the real one and 160 MHz in the
        // look-alike, so the channel read afterwards tells which file was opened.
        writeNativeDataFile(native, "150.025");
        const QByteArray lookalikeBytes = writeNativeDataFile(lookalike, "160");
        // The program's own conversion from bytes to a QString; encodeFileName must turn it back
        // into native. This is the string given to the file dialog and to openFile.
        const QString exact = decodeFileName(native);

        MainWindow* w = &start();
        if (route == QLatin1String("file dialog")) {
            f_.fileDialogs.answerNext(exact);
            w->findChild<QAction*>(QStringLiteral("mnuFile_Open"))->trigger();
        } else if (route == QLatin1String("command line")) {
            // decodeArguments receives the raw bytes, as a program is started with them.
            const char* argv[] = {"orvel", native.constData()};
            QVERIFY(w->openFile(decodeArguments(2, argv).front()));
        } else if (route == QLatin1String("drop")) {
            // As a file manager sends it: the bytes percent-encoded.
            QVERIFY(drop({QUrl(QStringLiteral("file://") +
                               QString::fromLatin1(native.toPercentEncoding("/")))}));
        } else {
            QVERIFY(w->openFile(exact));
            restart();
            // restart() replaced the window, so the pointer is refreshed.
            w = f_.window.get();
            QCOMPARE(recentCaptions().size(), 1);
            // Checked by its own name: the look-alike's presence must not decide it.
            ::unlink(lookalike.constData());
            recentMenu()->actions().at(0)->trigger();
        }
        // Every route must open the real file without a question. kUnitsPerMHz / 40 adds 0.025 MHz
        // to 150 MHz, and the stored file name must encode back to the original bytes.
        QVERIFY(f_.prompter.asked.isEmpty());
        QCOMPARE(loadChannelEdit(w->state().image, 1).receive,
                 frequencyFromMHz(150) + kUnitsPerMHz / 40); // 150.025 MHz
        QCOMPARE(encodeFileName(w->state().fileName), native);

        // Save must write back under the same byte name without asking, so the saved file carries
        // channel 2 at 145.5 MHz. The look-alike must be untouched, except on the recent-files
        // route, where it was deleted.
        commitChannelRx(w->state().image, w->state().bandLimits, 2, "145.5");
        w->findChild<QAction*>(QStringLiteral("mnuFile_Save"))->trigger();
        QVERIFY(f_.prompter.asked.isEmpty());
        const QByteArray savedBytes = nativeContents(native);
        const DataFileReadResult saved = readDataFile(std::span(
            reinterpret_cast<const Byte*>(savedBytes.constData()), std::size_t(savedBytes.size())));
        QVERIFY(std::holds_alternative<DataFile>(saved));
        QCOMPARE(loadChannelEdit(std::get<DataFile>(saved).image, 2).receive,
                 frequencyFromMHz(145) + kUnitsPerMHz / 2);
        QCOMPARE(nativeContents(lookalike), route == QLatin1String("recent files")
                                                ? QByteArray("<unreadable>")
                                                : lookalikeBytes);
        ::unlink(native.constData()); // the temporary folder's removal would not find it
    }

    void theWindowKeepsItsSizeAcrossARestart() {
        // The window is shown and exposed so that the resize takes effect. processEvents delivers
        // the resize before restart() closes the window, and the new window must come back at 930
        // by 610.
        MainWindow& w = start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(930, 610);
        QCoreApplication::processEvents();
        restart();
        QCOMPARE(f_.window->size(), QSize(930, 610));
    }
};

ORVEL_QTEST_MAIN(MainWindowFilesTest)
#include "main_window_files_test.moc"
