// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears: every control a person reaches by keyboard has a name, every
// list tells its value and each change of it, the grid's editors say their column and
// channel, and the grid says which cell the cursor is on.

#include "accessibility_events.h"
#include "common/character_sized_list.h"
#include "common/entry_sized_list.h"
#include "common/message_box_prompter.h"
#include "csv/channel_csv.h"
#include "datafile/container.h"
#include "dialogs/settings_controls.h"
#include "image/channel_cells.h"
#include "image/channel_commands.h"
#include "image/default_image.h"
#include "qt_test_main.h"
#include "simulated_radio_transport.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using namespace orvel;
using namespace orvel::testing;

namespace {

QString describe(const QAccessibleInterface* iface) {
    const QObject* object = iface->object();
    return object ? QStringLiteral("%1 (%2)").arg(object->objectName(),
                                                  QLatin1String(object->metaObject()->className()))
                  : QStringLiteral("a %1 without an object").arg(int(iface->role()));
}

// Walks what a screen reader finds under iface: a focusable control without a name, or a list
// whose value is not told, is a fault.
void walk(QAccessibleInterface* iface, QStringList& faults) {
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || child->state().invisible)
            continue;
        if (child->state().focusable && child->text(QAccessible::Name).trimmed().isEmpty())
            faults << QStringLiteral("no name: ") + describe(child);
        if (child->role() == QAccessible::ComboBox) {
            const auto* list = qobject_cast<const QComboBox*>(child->object());
            if (!list || child->text(QAccessible::Description) != list->currentText() ||
                child->text(QAccessible::Value) != list->currentText())
                faults << QStringLiteral("value not told: ") + describe(child);
            continue; // its entries are in a popup of their own
        }
        if (child->role() == QAccessible::Table)
            continue; // cells, not controls
        walk(child, faults);
    }
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The window called name (or of the class name) on the screen, if any.
QWidget* shownWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && (window->objectName() == name ||
                                    QLatin1String(window->metaObject()->className()) == name))
            return window;
    return nullptr;
}

QStringList faultsIn(QWidget* window) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    QStringList faults;
    if (iface->text(QAccessible::Name).isEmpty())
        faults << QStringLiteral("window without a name: ") + describe(iface);
    walk(iface, faults);
    return faults;
}

// A list of the kit with a label, as the dialogs lay them out.
struct LabelledList {
    QWidget window;
    QComboBox* list;
    explicit LabelledList(QComboBox* made) : list(made) {
        auto* label = new QLabel(QStringLiteral("Squelch Level"), &window);
        label->setBuddy(list);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(label);
        layout->addWidget(list);
        list->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    }
};

// The questions a person answers with a text or a number in the boxes the program shows, the
// others from the script.
class QuestionBoxesOnScreen : public MessageBoxPrompter {
  public:
    explicit QuestionBoxesOnScreen(Prompter& script) : script_(script) {}
    PromptAnswer ask(const Prompt& prompt) override { return script_.ask(prompt); }

  private:
    Prompter& script_;
};

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    WindowFixture f_;
    MemoryImage radio_; // the memory of the radio on the port
    // The questions that take a text or a number show their boxes; the others are scripted.
    QuestionBoxesOnScreen questionBoxes_{f_.prompter};

    // The window on 400-470 MHz with channels 1-5 in use.
    MainWindow& start() {
        MainWindow& w = f_.startShown();
        w.state().bandLimits = {400, 470};
        buildDefaultImage(w.state().image, w.state().bandLimits);
        for (int ch = 1; ch <= 5; ++ch)
            commitChannelRx(w.state().image, w.state().bandLimits, ch, "435.0125");
        w.refreshMainView();
        w.state().takeSnapshot();
        return w;
    }
    // The same, its questions for a text or a number in boxes on the screen, with one serial
    // port.
    MainWindow& startWithQuestionBoxes() {
        f_.windowPrompter = &questionBoxes_;
        f_.serialPorts = [] {
            SerialPortEntry port;
            port.device = QStringLiteral("/dev/ttyV0");
            port.description = QStringLiteral("Cable");
            return QList<SerialPortEntry>{port};
        };
        MainWindow& w = start();
        questionBoxes_.setParent(&w);
        return w;
    }
    QTableWidget* grid() { return f_.window->findChild<QTableWidget*>("msgMemChannel"); }
    QAction* action(const char* name) { return f_.window->findChild<QAction*>(name); }
    // The focused editor of the grid after Enter on a cell.
    QWidget* openEditor(int channel, GridColumn column) {
        grid()->setCurrentCell(channel - 1, int(column));
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Return);
        return QApplication::focusWidget();
    }
    // The child index of a cell among the table's, as a screen reader numbers them.
    int cellIndex(int channel, GridColumn column) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid());
        return table->indexOfChild(table->tableInterface()->cellAt(channel - 1, int(column)));
    }
    // The last focus event: the table's, with the cell it names.
    static int lastFocusedChild(const QList<AccessibleEvent>& events, const QObject* table) {
        for (auto event = events.rbegin(); event != events.rend(); ++event)
            if (event->type == QAccessible::Focus)
                return event->object == table ? event->child : -2;
        return -3;
    }

  private slots:
    void init() { f_.reset(); }
    void cleanup() { f_.finish(); }

    // Every list of the program is one of these.
    void aListTellsItsValueAndEachChange_data() {
        QTest::addColumn<std::function<QComboBox*()>>("make");
        QTest::newRow("list sized by characters")
            << std::function<QComboBox*()>([] { return new CharacterSizedList(4); });
        QTest::newRow("list sized by its entries")
            << std::function<QComboBox*()>([] { return new EntrySizedList; });
        QTest::newRow("list of a settings dialog")
            << std::function<QComboBox*()>([] { return new SettingList; });
    }
    void aListTellsItsValueAndEachChange() {
        QFETCH(std::function<QComboBox*()>, make);
        AccessibilityEvents events;
        LabelledList shown(make());
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        QComboBox* list = shown.list;
        list->setFocus();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Squelch Level"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("0"));
        events.take();

        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), QStringLiteral("1"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("1"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("1"));
        QList<AccessibleEvent> told = events.take();
        const auto valueOf = [&told, list](const QString& value) {
            return std::any_of(told.begin(), told.end(), [&](const AccessibleEvent& e) {
                return e.type == QAccessible::ValueChanged && e.object == list && e.value == value;
            });
        };
        QVERIFY(valueOf(QStringLiteral("1")));

        // The entry shown gets another text (the language changes): told too.
        list->setItemText(1, QStringLiteral("One"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("One"));
        told = events.take();
        QVERIFY(valueOf(QStringLiteral("One")));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Squelch Level"));
    }

    void escInAListEditorPutsTheCellBack_data() {
        QTest::addColumn<GridColumn>("column");
        QTest::addColumn<int>("key"); // one that shows another entry
        QTest::newRow("Decode") << GridColumn::Decode << int(Qt::Key_Down);
        QTest::newRow("Encode") << GridColumn::Encode << int(Qt::Key_Down);
        QTest::newRow("TX Power") << GridColumn::Power << int(Qt::Key_Up); // High, the last
        QTest::newRow("Scan") << GridColumn::Scan << int(Qt::Key_Down);
    }
    void escInAListEditorPutsTheCellBack() {
        QFETCH(GridColumn, column);
        QFETCH(int, key);
        MainWindow& w = start();
        const MemoryImage before = w.state().image;
        const QString shown = grid()->item(2, int(column))->text();

        QWidget* editor = openEditor(3, column);
        QVERIFY(qobject_cast<QComboBox*>(editor));
        QTest::keyClick(editor, Qt::Key(key));
        QVERIFY(static_cast<QComboBox*>(editor)->currentText() != shown);
        QTest::keyClick(editor, Qt::Key_Escape);

        QVERIFY(!editor->isVisible());
        QCOMPARE(QApplication::focusWidget(), grid());
        QCOMPARE(grid()->item(2, int(column))->text(), shown);
        // The arrow keys move the cursor again; nothing is stored, now or later.
        QTest::keyClick(grid(), Qt::Key_Down);
        QCOMPARE(grid()->currentRow(), 3);
        w.commitPendingEdit();
        QVERIFY(w.state().image == before);
    }

    void anEditorNamesItsColumnAndChannel() {
        MainWindow& w = start();
        QWidget* rx = openEditor(3, GridColumn::Rx);
        QCOMPARE(rx->accessibleName(), QStringLiteral("RX Freq, channel 3"));
        QTest::keyClick(rx, Qt::Key_Return); // commits and moves on to TX
        QTest::keyClick(grid(), Qt::Key_Return);
        QWidget* tx = QApplication::focusWidget();
        QCOMPARE(QAccessible::queryAccessibleInterface(tx)->text(QAccessible::Name),
                 QStringLiteral("TX Freq, channel 3"));
        QTest::keyClick(tx, Qt::Key_Escape);

        // A list editor: named as the cell, not by its value.
        QWidget* decode = openEditor(4, GridColumn::Decode);
        QCOMPARE(QAccessible::queryAccessibleInterface(decode)->text(QAccessible::Name),
                 QStringLiteral("Decode, channel 4"));
        QTest::keyClick(decode, Qt::Key_Return); // moves on to Encode
        QTest::keyClick(grid(), Qt::Key_Return);
        QCOMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget())
                     ->text(QAccessible::Name),
                 QStringLiteral("Encode, channel 4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

        action("mnuLanC")->trigger();
        QWidget* power = openEditor(5, GridColumn::Power);
        QCOMPARE(QAccessible::queryAccessibleInterface(power)->text(QAccessible::Name),
                 localText(Text::TxPower) + QStringLiteral("，信道 5"));
        QTest::keyClick(power, Qt::Key_Escape);
        QVERIFY(!w.state().isModified());
    }

    // The VFO panel's controls share their captions with the grid's columns.
    void theVfoControlsNameTheVfo() {
        MainWindow& w = start();
        const QString step = QAccessible::queryAccessibleInterface(
                                 w.findChild<QWidget*>(QStringLiteral("cboVfoStep")))
                                 ->text(QAccessible::Name);
        QCOMPARE(step, QStringLiteral("Step, VFO"));
        action("mnuLanC")->trigger();
        const QString rx = QAccessible::queryAccessibleInterface(
                               w.findChild<QWidget*>(QStringLiteral("txtVfoFreq0")))
                               ->text(QAccessible::Name);
        QCOMPARE(rx, localText(Text::RxFreq) + QStringLiteral("，全频信道"));
    }

    void theGridSaysWhichCellTheCursorIsOn() {
        MainWindow& w = start();
        AccessibilityEvents events;
        QCOMPARE(QAccessible::queryAccessibleInterface(grid())->text(QAccessible::Name),
                 QStringLiteral("Memory Channel"));

        // Entering the grid with the keyboard.
        grid()->setCurrentCell(1, int(GridColumn::Decode));
        w.findChild<QWidget*>(QStringLiteral("Command1"))->setFocus(); // the VFO's More
        events.take();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid());
        QCoreApplication::processEvents();
        QCOMPARE(lastFocusedChild(events.take(), grid()), cellIndex(2, GridColumn::Decode));

        // A commit moves on a column.
        QWidget* rx = openEditor(3, GridColumn::Rx);
        QTest::keyClicks(rx, QStringLiteral("440"));
        events.take();
        QTest::keyClick(rx, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(lastFocusedChild(events.take(), grid()), cellIndex(3, GridColumn::Tx));

        // The rows' menu closes.
        auto* rows = w.findChild<QMenu*>(QStringLiteral("mnuRows"));
        rows->popup(grid()->mapToGlobal(grid()->rect().center()));
        QTRY_COMPARE(QApplication::activePopupWidget(), rows);
        events.take();
        QTest::keyClick(rows, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), grid());
        QCoreApplication::processEvents();
        QCOMPARE(lastFocusedChild(events.take(), grid()), cellIndex(3, GridColumn::Tx));
    }

    void theChannelDialogIsNamedWithoutItsAccessKey() {
        MainWindow& w = start();
        grid()->setCurrentCell(6, 1);
        QString name, description;
        QString title;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog);
            name = iface->text(QAccessible::Name);
            description = iface->text(QAccessible::Description);
            dialog->reject();
        });
        w.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        QCOMPARE(title, QStringLiteral("Channel E&dit"));
        QCOMPARE(name, QStringLiteral("Channel Edit"));
        QCOMPARE(description, QStringLiteral("Channel 7"));
    }

    // Other Port…: the list is named by its question, not by the port it shows, and tells
    // that port; a device the system does not list can still be typed.
    void theOtherPortListIsNamedByItsQuestion() {
        MainWindow& w = startWithQuestionBoxes();
        QString name, value;
        QTimer::singleShot(0, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            auto* list = box ? box->findChild<QComboBox*>(QStringLiteral("cboChoice")) : nullptr;
            if (!list) {
                if (box)
                    box->close();
                return;
            }
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
            name = iface->text(QAccessible::Name);
            value = iface->text(QAccessible::Description);
            QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(list, QStringLiteral("/dev/ttyS9"));
            QTest::keyClick(list, Qt::Key_Return);
            if (box->isVisible()) // Enter did not take the port: the test fails below
                box->close();
        });
        action("mnuCOM_Other")->trigger();
        QCOMPARE(name, localText(Text::OtherPortPrompt));
        QCOMPARE(value, QStringLiteral("/dev/ttyV0 — Cable"));
        QCOMPARE(w.state().portDevice, QStringLiteral("/dev/ttyS9"));
    }

    // Every window a person opens, as Orca walks it, in both languages.
    void everyWindowNamesItsControlsAndTellsItsValues_data() {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void everyWindowNamesItsControlsAndTellsItsValues() {
        QFETCH(bool, chinese);
        f_.transports = [this](const AppState&) -> std::unique_ptr<RadioTransport> {
            auto radio = std::make_unique<radiosim::SimulatedRadioTransport>(
                std::make_unique<radiosim::RadioEngine>(radio_));
            radio->setClock(f_.clock);
            return radio;
        };
        MainWindow& w = startWithQuestionBoxes();
        radio_ = w.state().image;
        // A data file to compare with and a list of channels to import: the window's own.
        const QString otherFile = f_.path(QStringLiteral("other.dat"));
        const QString channelList = f_.path(QStringLiteral("channels.csv"));
        const Bytes data = writeDataFile(w.state().image);
        QVERIFY(writeFile(otherFile, QByteArray(reinterpret_cast<const char*>(data.data()),
                                                qsizetype(data.size()))));
        QVERIFY(writeFile(channelList,
                          QByteArray::fromStdString(csv::exportChannelsCsv(w.state().image))));
        if (chinese)
            action("mnuLanC")->trigger();
        QStringList faults = faultsIn(&w);

        // The grid's editors, each over a cell of channel 2.
        for (int column = 1; column <= kGridDataColumns; ++column) {
            QWidget* editor = openEditor(2, GridColumn(column));
            const QString name =
                QAccessible::queryAccessibleInterface(editor)->text(QAccessible::Name);
            const QString header = grid()->horizontalHeaderItem(column)->text();
            if (!name.contains(header) || !name.contains(QStringLiteral("2")))
                faults << QStringLiteral("editor of %1 named \"%2\"").arg(header, name);
            QTest::keyClick(editor, Qt::Key_Escape);
        }

        // Each window, opened as a person opens it: by its menu item, its button or its
        // gesture. Each is found by its object name (Qt's question boxes by their class).
        const auto throughAction = [this](const char* name) {
            return std::function<void()>([this, name] { action(name)->trigger(); });
        };
        const auto throughButton = [&w](const char* name) {
            return std::function<void()>(
                [&w, name] { w.findChild<QPushButton*>(QLatin1String(name))->click(); });
        };
        const std::vector<std::pair<const char*, std::function<void()>>> windows{
            {"frmModelInfo", throughAction("mnuModel_Info")},
            {"frmOptFeatures", throughAction("mnuEdit_OptFeatures")},
            {"frmRadio", throughAction("mnuEdit_ANI")},
            {"frmEmbMsg", throughAction("mnuEdit_EmbMsg")},
            {"frmAbout", throughAction("mnuHelp_About")},
            {"frmMrEdit", throughButton("Command2")},
            {"frmVfoEdit", throughButton("Command1")},
            {"frmCompare",
             [&] {
                 f_.fileDialogs.answerNext(otherFile);
                 action("mnuFile_Compare")->trigger();
             }},
            {"frmCompare", throughAction("mnuFile_CompareRadio")}, // after the read's progress
            {"frmClone",
             [&] {
                 f_.prompter.answerNext(PromptAnswer::Ok); // Read data from the radio?
                 action("mnuProgram_Read")->trigger();
             }},
            {"frmFleet", throughAction("mnuProgram_WriteSeveral")},
            {"frmLinkLog", throughAction("mnuProgram_LinkLog")},
            {"QInputDialog", throughAction("mnuEdit_Find")},
            {"frmChoice", throughAction("mnuCOM_Other")},
            {"QInputDialog",
             [&] {
                 f_.fileDialogs.answerNext(channelList);
                 f_.prompter.answerNext(PromptAnswer::No); // not by location: from which channel?
                 action("mnuFile_ImportChannels")->trigger();
             }},
            {"frmHelp", throughAction("mnuHelp_Topics")},
            {"frmDeviation",
             [&] {
                 QTest::mouseClick(w.statusBar(), Qt::RightButton,
                                   Qt::ControlModifier | Qt::ShiftModifier);
                 action("mnuEdit_Deviation")->trigger();
             }},
            {"frmMemoryMap",
             [this] {
                 QHeaderView* header = grid()->horizontalHeader();
                 QTest::mouseClick(header->viewport(), Qt::RightButton,
                                   Qt::ControlModifier | Qt::AltModifier,
                                   QPoint(header->sectionSize(0) / 2, header->height() / 2));
             }},
        };
        for (const auto& [name, open] : windows) {
            const QString window = QLatin1String(name);
            bool walked = false;
            // A modal window is walked from within its own loop, once it shows (a compare with
            // the radio shows the read's progress first); another one once the window is back.
            // Another window in its place is closed after a while, so that the test goes on.
            QTimer watch;
            QDeadlineTimer giveUp(5000);
            connect(&watch, &QTimer::timeout, &watch, [&] {
                QWidget* shown = shownWindow(window);
                if (!walked && !shown && giveUp.hasExpired() && QApplication::activeModalWidget())
                    QApplication::activeModalWidget()->close();
                if (walked || !shown)
                    return;
                walked = true;
                for (const QString& fault : faultsIn(shown))
                    faults << window + QStringLiteral(": ") + fault;
                // Its other tabs too.
                if (auto* tabs = shown->findChild<QTabWidget*>())
                    for (int i = 1; i < tabs->count(); ++i) {
                        tabs->setCurrentIndex(i);
                        for (const QString& fault : faultsIn(shown))
                            faults << window + QStringLiteral(": ") + fault;
                    }
                shown->close();
            });
            watch.start(0);
            open();
            QVERIFY2(QTest::qWaitFor([&] { return walked; }), qPrintable(window));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

Q_DECLARE_METATYPE(GridColumn)
Q_DECLARE_METATYPE(std::function<QComboBox*()>)

ORVEL_QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
