// SPDX-License-Identifier: GPL-3.0-or-later
// File > Compare With… as a user meets it: the other file chosen through the file dialog or the
// radio read, the differences listed, a double click on a channel's line selecting its row in
// the grid.

#include "datafile/container.h"
#include "image/channel_edit.h"
#include "image/default_image.h"
#include "mainwindow/main_window.h"
#include "qt_test_main.h"
#include "settings/embedded_message.h"
#include "simulated_radio_transport.h"
#include "text/string_table.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace orvel;
using orvel::testing::WindowFixture;

class CompareDialogTest : public QObject {
    Q_OBJECT

    WindowFixture f_;
    // The transport factory in start() reads this, so tests set it before they trigger the radio
    // compare.
    MemoryImage radio_; // the memory of the radio on the port

    QString path(const char* name) const { return f_.path(QLatin1String(name)); }

    // The window holding channels 12 and 40 (RX and TX 145.50000) of a new VHF image.
    MainWindow& start() {
        // The lambda runs only when the window asks for a transport, so changes made to radio_
        // after start() but before the read are what the simulated radio is built from.
        f_.transports = [this](const AppState&) -> std::unique_ptr<RadioTransport> {
            auto radio = std::make_unique<radiosim::SimulatedRadioTransport>(
                std::make_unique<radiosim::RadioEngine>(radio_));
            radio->setClock(f_.clock);
            return radio;
        };
        f_.start();
        MemoryImage& image = f_.window->state().image;
        // Frequencies count 10 Hz steps: 14'550'000 is shown as 145.50000, and 14'552'500 later as
        // 145.52500.
        for (const int channel : {12, 40}) {
            ChannelEdit edit;
            edit.inUse = true;
            edit.receive = edit.transmit = 14'550'000;
            storeChannelEdit(image, channel, edit);
        }
        f_.window->refreshMainView();
        // The snapshot is taken after the channels are filled, so the window starts unmodified and
        // the tests' !isModified() checks mean the compare itself set nothing.
        f_.window->state().takeSnapshot();
        f_.window->show();
        return *f_.window;
    }

    void saveFile(const char* name, const MemoryImage& image) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file holds the image in the data-file container, the form the compare reads back.
        const Bytes bytes = writeDataFile(image);
        file.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }

    // Runs File > Compare With…, with whileOpen acting on the dialog once it shows; the dialog
    // is closed afterwards. False when no dialog showed.
    // With the radio, the read's progress window comes first.
    bool compare(const std::function<void(QDialog&, QListWidget&)>& whileOpen,
                 const QString& withItem = QStringLiteral("mnuFile_Compare")) {
        bool shown = false;
        // With interval 0 the timer fires each time an event loop runs, including the dialog's own
        // modal loop started by trigger().
        QTimer watch; // no dialog: the check below must not outlive this call
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Any other modal window, such as the read's progress window, is passed over until the
            // dialog named frmCompare is active; shown makes whileOpen run only once.
            if (shown || !dialog || dialog->objectName() != QStringLiteral("frmCompare"))
                return;
            shown = true;
            whileOpen(*dialog, *dialog->findChild<QListWidget*>(QStringLiteral("lstDifferences")));
            // Rejecting ends the modal loop, so trigger() below can return.
            dialog->reject();
        });
        watch.start(0);
        f_.window->findChild<QAction*>(withItem)->trigger();
        // Stays false when the command ended without showing the dialog, for example after a
        // refused file or a cancelled file dialog.
        return shown;
    }

    static QStringList lines(const QListWidget& list) {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.item(row)->text();
        return texts;
    }

    int gridRow() const {
        // currentRow() counts from 0, so adding 1 gives the channel number: row 0 is channel 1.
        return f_.window->findChild<QTableWidget*>(QStringLiteral("msgMemChannel"))->currentRow() +
               1;
    }

  private slots:
    void init() { f_.reset(); }
    void cleanup() { f_.finish(); }

    void listsTheDifferencesAndADoubleClickSelectsTheChannel() {
        MainWindow& w = start();
        // The other image differs in two places, channel 40's RX and the embedded message, so
        // exactly two lines are expected.
        MemoryImage other = w.state().image;
        ChannelEdit edit = loadChannelEdit(other, 40);
        edit.receive = 14'552'500;
        storeChannelEdit(other, 40, edit);
        storeEmbeddedMessage(other, "HELLO");
        saveFile("other.dat", other);
        f_.fileDialogs.answerNext(path("other.dat"));
        // Kept to show afterwards that comparing left the open image unchanged.
        const MemoryImage before = w.state().image;

        QVERIFY(compare([&](QDialog& dialog, QListWidget& list) {
            QCOMPARE(lines(list), (QStringList{"channel 40: RX 145.50000 → 145.52500",
                                               "message: \"\" → \"HELLO\""}));
            QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("lblCompare"))
                        ->text()
                        .contains(QStringLiteral("other.dat")));
            // Before any double click the grid is on channel 1.
            QCOMPARE(gridRow(), 1);
            // The message's line selects nothing; the channel's line its row.
            const auto doubleClick = [&list](int row) {
                const QPoint at = list.visualItemRect(list.item(row)).center();
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at); // the first click
                QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
            };
            // Row 1 is the message line: the grid stays on channel 1. Row 0 is channel 40's line:
            // the grid moves to channel 40.
            doubleClick(1);
            QCOMPARE(gridRow(), 1);
            doubleClick(0);
            QCOMPARE(gridRow(), 40);
            QVERIFY(dialog.isVisible()); // open for the next line
        }));
        // Exactly one file dialog: the one answered with other.dat.
        QCOMPARE(f_.fileDialogs.opened, 1);
        QVERIFY(w.state().image == before); // comparing changes nothing
        QVERIFY(!w.state().isModified());
    }

    void theRadioIsReadAndComparedAsAFileIs() {
        MainWindow& w = start();
        // The radio starts as a copy of the window's image with only channel 40's RX changed, so
        // one line is expected.
        radio_ = w.state().image;
        ChannelEdit edit = loadChannelEdit(radio_, 40);
        edit.receive = 14'552'500;
        storeChannelEdit(radio_, 40, edit);
        const MemoryImage before = w.state().image;
        // The progress window is checked on every event-loop pass, since it is gone again by the
        // time the compare dialog shows.
        bool readShown = false;
        QTimer watchRead;
        QObject::connect(&watchRead, &QTimer::timeout, &watchRead, [&] {
            auto* clone = w.findChild<QDialog*>(QStringLiteral("frmClone"));
            readShown = readShown || (clone && clone->isVisible());
        });
        watchRead.start(0);

        QVERIFY(compare(
            [&](QDialog& dialog, QListWidget& list) {
                QCOMPARE(lines(list), QStringList{"channel 40: RX 145.50000 → 145.52500"});
                QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("lblCompare"))
                            ->text()
                            .endsWith(QStringLiteral("the radio:")));
                const QPoint at = list.visualItemRect(list.item(0)).center();
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
                QCOMPARE(gridRow(), 40);
            },
            QStringLiteral("mnuFile_CompareRadio")));
        QVERIFY(readShown); // the usual read, with its progress window
        // Comparing with the radio opens no file dialog.
        QCOMPARE(f_.fileDialogs.opened, 0);
        QVERIFY(w.state().image == before);
        QVERIFY(!w.state().isModified());
    }

    void theSameDataSayNoDifferences() {
        MainWindow& w = start();
        saveFile("same.dat", w.state().image);
        f_.fileDialogs.answerNext(path("same.dat"));
        QVERIFY(compare([&](QDialog&, QListWidget& list) {
            // Identical data give a single "No differences." line, and double-clicking it leaves
            // the grid on channel 1.
            QCOMPARE(lines(list), QStringList{QStringLiteral("No differences.")});
            const QPoint at = list.visualItemRect(list.item(0)).center();
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(gridRow(), 1);
        }));
    }

    // With the service menu shown, the bytes no line accounts for follow by address.
    void theServiceMenuAddsTheBytes() {
        MainWindow& w = start();
        w.state().image.write(0x820, 0x30); // a deviation tuning value
        MemoryImage other = w.state().image;
        // Both images hold a byte at 0x820, 0x30 in the window and 0x40 in the file.
        other.write(0x820, 0x40);
        saveFile("tuned.dat", other);
        f_.fileDialogs.answerNext(path("tuned.dat"));
        QVERIFY(compare([&](QDialog&, QListWidget& list) {
            // Without the service menu that byte is not reported.
            QCOMPARE(lines(list), QStringList{QStringLiteral("No differences.")});
        }));
        w.toggleDeviationMenu();
        f_.fileDialogs.answerNext(path("tuned.dat"));
        QVERIFY(compare([&](QDialog&, QListWidget& list) {
            // With the menu shown, the byte appears with its address and both values in hex.
            QCOMPARE(lines(list), QStringList{QStringLiteral("byte 0x820: 0x30 → 0x40")});
        }));
    }

    void aFileThatIsNotADataFileIsRefusedAndACancelDoesNothing() {
        start();
        QFile text(path("notes.dat"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a data file\n");
        text.close();
        f_.fileDialogs.answerNext(path("notes.dat"));
        // Ok answers the error message the refused file raises.
        f_.prompter.answerNext(PromptAnswer::Ok);
        // The compare returns false: no dialog showed.
        QVERIFY(!compare([](QDialog&, QListWidget&) {}));
        QCOMPARE(f_.prompter.asked.size(), 1);
        QCOMPARE(f_.prompter.asked.front().text, QStringLiteral("Incorrect File Type."));

        // A cancelled file dialog: no new message (still one asked) but a second file dialog
        // opened.
        f_.fileDialogs.answerNext(std::nullopt);
        QVERIFY(!compare([](QDialog&, QListWidget&) {}));
        QCOMPARE(f_.prompter.asked.size(), 1);
        QCOMPARE(f_.fileDialogs.opened, 2);
    }
};

ORVEL_QTEST_MAIN(CompareDialogTest)
#include "compare_dialog_test.moc"
