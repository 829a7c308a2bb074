// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tells assistive technology besides what has the focus: Save, Undo and Redo
// confirmed in the status bar and announced as a notification, in either language; and the
// row menu opening with its first command current, whichever way it is opened.

#include "accessibility_events.h"
#include "mainwindow/main_window.h"
#include "qt_test_main.h"
#include "text/string_table.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>

using namespace orvel;
using orvel::testing::AccessibilityEvents;
using orvel::testing::AccessibleEvent;
using orvel::testing::WindowFixture;

namespace {

// The names a notification was shown with.
QStringList notifications(const QList<AccessibleEvent>& told) {
    QStringList names;
    for (const AccessibleEvent& event : told) {
        const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(event.object);
        if (event.type == QAccessible::ObjectShow && iface &&
            iface->role() == QAccessible::Notification)
            names << event.name;
    }
    return names;
}

} // namespace

class SpokenMessagesTest : public QObject {
    Q_OBJECT

    WindowFixture f_;

    QTableWidget* grid() {
        return f_.window->findChild<QTableWidget*>(QStringLiteral("msgMemChannel"));
    }
    QWidget* statusMessage() {
        return f_.window->findChild<QWidget*>(QStringLiteral("staMessage"));
    }
    // What the status bar's message says: the label a screen reader reads in the notification.
    QString shownMessage() {
        QAccessibleInterface* message = QAccessible::queryAccessibleInterface(statusMessage());
        if (!message || message->role() != QAccessible::Notification || message->childCount() != 1)
            return QStringLiteral("<not a notification holding a label>");
        return message->child(0)->text(QAccessible::Name);
    }
    // A frequency typed into channel 3's RX cell.
    void editChannel3() {
        grid()->setCurrentCell(2, 1);
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_1);
        auto* editor = f_.window->findChild<QLineEdit*>(QStringLiteral("txtMemChannel"));
        QTest::keyClicks(editor, QStringLiteral("46.5"));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // A key as the window gets it from the keyboard, shortcuts included.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

  private slots:
    void init() { f_.reset(); }
    void cleanup() { f_.finish(); }

    void saveUndoAndRedoAreShownAndAnnounced_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("expected"); // after Ctrl+S, Ctrl+Z, Ctrl+Y
        QTest::newRow("English") << Language::English
                                 << QStringList{"Saved radio.dat", "Undone: Edit Channel 3",
                                                "Redone: Edit Channel 3"};
        QTest::newRow("Chinese") << Language::Chinese
                                 << QStringList{"已保存 radio.dat", "已撤销：编辑信道 3",
                                                "已重做：编辑信道 3"};
    }
    void saveUndoAndRedoAreShownAndAnnounced() {
        QFETCH(Language, language);
        QFETCH(QStringList, expected);
        f_.startShown();
        if (language == Language::Chinese)
            f_.window->findChild<QAction*>(QStringLiteral("mnuLanC"))->trigger();
        editChannel3();
        f_.fileDialogs.answerNext(f_.path(QStringLiteral("radio.dat")));

        AccessibilityEvents events;
        QStringList shown;
        for (const QKeyCombination key :
             {Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}) {
            press(key.key(), key.keyboardModifiers());
            shown << shownMessage();
        }
        QCOMPARE(shown, expected);
        QCOMPARE(notifications(events.take()), expected);
        QVERIFY(!f_.window->state().isModified()); // the redo brought back what was saved
    }

    // "Saved radio.dat" no longer holds once the channels change again.
    void theNextChangeTakesTheConfirmationAway() {
        f_.startShown();
        f_.fileDialogs.answerNext(f_.path(QStringLiteral("radio.dat")));
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(shownMessage(), QStringLiteral("Saved radio.dat"));
        editChannel3();
        QCOMPARE(shownMessage(), QString());
    }

    // The first command is current at once: a screen reader speaks it, and Enter runs it.
    void theRowMenuOpensWithItsFirstCommandCurrent_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Menu key") << QStringLiteral("Menu key");
        QTest::newRow("Shift+F10") << QStringLiteral("Shift+F10");
        QTest::newRow("right click") << QStringLiteral("right click");
    }
    void theRowMenuOpensWithItsFirstCommandCurrent() {
        QFETCH(QString, how);
        f_.startShown();
        editChannel3();
        grid()->setCurrentCell(2, 2);
        grid()->setFocus();
        QTRY_VERIFY(grid()->hasFocus());
        AccessibilityEvents events;
        if (how == u"Menu key") {
            press(Qt::Key_Menu);
        } else if (how == u"Shift+F10") {
            press(Qt::Key_F10, Qt::ShiftModifier);
        } else {
            const QRect cell = grid()->visualRect(grid()->currentIndex());
            QTest::mouseClick(f_.window->windowHandle(), Qt::RightButton, {},
                              grid()->viewport()->mapTo(f_.window.get(), cell.center()));
        }
        auto* menu = f_.window->findChild<QMenu*>(QStringLiteral("mnuRows"));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("mnuMemCH_Copy"));
        // What a screen reader speaks: the focus on the menu's first item.
        QVERIFY(std::ranges::any_of(events.take(), [menu](const AccessibleEvent& event) {
            return event.type == QAccessible::Focus && event.object == menu && event.child == 0;
        }));

        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        // Channel 3 copied: Paste is offered now.
        QVERIFY(f_.window->findChild<QAction*>(QStringLiteral("mnuMemCH_Paste"))->isEnabled());
    }
};

ORVEL_QTEST_MAIN(SpokenMessagesTest)
#include "spoken_messages_test.moc"
