// The window at home on the desktop: the recent files, a file named on the command line or
// dropped on the window, and the window's size and place, all kept across restarts.

#include "datafile/container.h"
#include "image/channel_cells.h"
#include "image/default_image.h"
#include "mainwindow/main_window.h"
#include "qt_test_main.h"
#include "scripted_prompter.h"
#include "settings_store.h"
#include "text/string_table.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

using namespace orvel;
using orvel::testing::ScriptedFileDialogs;
using orvel::testing::ScriptedPrompter;

class MainWindowFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    ScriptedPrompter prompter_;
    ScriptedFileDialogs dialogs_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<MainWindow> window_;

    QString settingsPath() const { return dir_.filePath(QStringLiteral("BackUp.conf")); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    MainWindow& start() {
        settings_ = std::make_unique<SettingsStore>(settingsPath());
        window_ = std::make_unique<MainWindow>(
            MainWindowServices{prompter_, dialogs_, *settings_, transportForPortChoice});
        QCoreApplication::processEvents();
        return *window_;
    }
    void restart() {
        QVERIFY(window_->close());
        start();
    }
    // A data file whose channel 1 receives on rx (VHF).
    void writeDataFileAt(const QString& file, const char* rx = "145.5") {
        MemoryImage image;
        image.write(0xD06, '1');
        buildDefaultImage(image, {134, 176});
        commitChannelRx(image, {134, 176}, 1, rx);
        const Bytes bytes = writeDataFile(image);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    QMenu* recentMenu() { return window_->findChild<QMenu*>(QStringLiteral("mnuFile_Recent")); }
    QStringList recentCaptions() {
        QStringList captions;
        for (QAction* action : recentMenu()->actions())
            if (!action->isSeparator() && action->objectName().isEmpty())
                captions << action->text();
        return captions;
    }
    QString titleFor(const QString& name) {
        return QStringLiteral("Orvel [Orvel: 134-176 MHz] [File Name: %1]").arg(name);
    }
    // Drags urls over the window and drops them there; whether the window took the drag.
    bool drop(const QList<QUrl>& urls) {
        QMimeData mime;
        mime.setUrls(urls);
        const QPoint at = window_->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window_.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window_.get(), &dropped);
        QCoreApplication::processEvents(); // the file opens once the drop has finished
        return dropped.isAccepted();
    }

  private slots:
    void init() {
        QVERIFY(dir_.isValid());
        QFile::remove(settingsPath());
        prompter_ = ScriptedPrompter();
        dialogs_ = ScriptedFileDialogs();
        orvel::setLanguage(Language::English);
    }
    void cleanup() {
        if (window_) {
            window_->state().takeSnapshot();
            window_->close();
        }
        window_.reset();
        QVERIFY(prompter_.allAnswersUsed());
    }

    void theLastEightFilesSurviveARestartNewestFirst() {
        start();
        QVERIFY(!recentMenu()->menuAction()->isEnabled()); // nothing opened yet
        for (int i = 1; i <= 9; ++i) {
            writeDataFileAt(path(QStringLiteral("f%1.dat").arg(i)));
            QVERIFY(window_->openFile(path(QStringLiteral("f%1.dat").arg(i))));
        }
        QVERIFY(window_->openFile(path("f3.dat"))); // opened again: moves to the top, once
        restart();
        QCOMPARE(recentCaptions(),
                 (QStringList{"&1 f3.dat", "&2 f9.dat", "&3 f8.dat", "&4 f7.dat", "&5 f6.dat",
                              "&6 f5.dat", "&7 f4.dat", "&8 f2.dat"}));

        recentMenu()->actions().at(2)->trigger(); // f8.dat
        QCOMPARE(window_->windowTitle(), titleFor("f8.dat"));
        QVERIFY(!isChannelEmpty(window_->state().image, 1));
        QCOMPARE(recentCaptions().front(), QStringLiteral("&1 f8.dat"));
    }

    void aSavedFileJoinsTheList() {
        MainWindow& w = start();
        dialogs_.answerNext(path("saved.dat"));
        QVERIFY(w.fileSave());
        QCOMPARE(recentCaptions(), QStringList{"&1 saved.dat"});
    }

    void aMissingFileIsTakenOffTheListWithAMessage() {
        writeDataFileAt(path("kept.dat"));
        {
            QSettings raw(settingsPath(), QSettings::IniFormat);
            raw.setValue("LastModel", 49);
            raw.setValue("LastModel2", 0);
            raw.setValue("ComPort", 1);
            raw.setValue("Language", 0);
            raw.setValue("RecentFiles", QStringList{path("gone.dat"), path("kept.dat")});
        }
        MainWindow& w = start();
        QCOMPARE(recentCaptions(), (QStringList{"&1 gone.dat", "&2 kept.dat"}));
        const QString title = w.windowTitle();

        recentMenu()->actions().at(0)->trigger();

        QCOMPARE(prompter_.asked.size(), 1);
        QVERIFY2(prompter_.asked.last().text.contains(path("gone.dat")),
                 qPrintable(prompter_.asked.last().text));
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(recentCaptions(), QStringList{"&1 kept.dat"});
        restart();
        QCOMPARE(recentCaptions(), QStringList{"&1 kept.dat"});
    }

    void aFileNamedAtStartOpensWithItsNameInTheTitle() {
        writeDataFileAt(path("fleet car 7.dat"), "150.025");
        MainWindow& w = start();
        QVERIFY(w.openFile(path("fleet car 7.dat")));
        QCOMPARE(w.windowTitle(), titleFor("fleet car 7.dat"));
        QVERIFY(prompter_.asked.isEmpty());
    }

    void aDroppedDataFileOpensAfterTheUnsavedChangesQuestion() {
        writeDataFileAt(path("dropped.dat"), "160");
        MainWindow& w = start();
        commitChannelRx(w.state().image, w.state().bandLimits, 2, "150");
        const MemoryImage edited = w.state().image;

        prompter_.answerNext(PromptAnswer::Cancel);
        QVERIFY(drop({QUrl::fromLocalFile(path("dropped.dat"))}));
        QCOMPARE(prompter_.asked.size(), 1);
        QCOMPARE(prompter_.asked.last().text,
                 QStringLiteral("File has been modified, save it now?"));
        QCOMPARE(w.state().image, edited); // Cancel keeps everything

        prompter_.answerNext(PromptAnswer::No);
        QVERIFY(drop({QUrl::fromLocalFile(path("dropped.dat"))}));
        QCOMPARE(w.windowTitle(), titleFor("dropped.dat"));
        QVERIFY(isChannelEmpty(w.state().image, 2));
    }

    void otherDropsAreNotTaken_data() {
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
        QVERIFY(prompter_.asked.isEmpty());
    }

    void theWindowKeepsItsSizeAcrossARestart() {
        MainWindow& w = start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(930, 610);
        QCoreApplication::processEvents();
        restart();
        QCOMPARE(window_->size(), QSize(930, 610));
    }
};

ORVEL_QTEST_MAIN(MainWindowFilesTest)
#include "main_window_files_test.moc"
