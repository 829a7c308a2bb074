// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input as a person produces it, for the window's Qt tests: text reaching a box by each of
// the ways it can arrive, and a mouse wheel turned over a control.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <memory>

namespace orvel::testing {

// The ways text gets into a box.
enum class Insertion { Typed, ShiftInsert, CtrlV, ContextMenu, Drop, InputMethod };

inline const char* insertionName(Insertion way) {
    switch (way) {
    case Insertion::Typed:
        return "typed";
    case Insertion::ShiftInsert:
        return "Shift+Insert";
    case Insertion::CtrlV:
        return "Ctrl+V";
    case Insertion::ContextMenu:
        return "context menu";
    case Insertion::Drop:
        return "drop";
    case Insertion::InputMethod:
        return "input method";
    }
    return "";
}

inline constexpr Insertion kEveryInsertion[] = {Insertion::Typed, Insertion::ShiftInsert,
                                                Insertion::CtrlV, Insertion::ContextMenu,
                                                Insertion::Drop,  Insertion::InputMethod};

// Puts text into box the given way. Typed text is one key per character carrying it, as a
// keyboard of any language delivers it; pasted text goes through the clipboard; a drop lands
// at the box's end.
inline void insertText(QLineEdit* box, Insertion way, const QString& text) {
    switch (way) {
    case Insertion::Typed:
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &release);
        }
        return;
    case Insertion::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case Insertion::CtrlV:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return;
    case Insertion::ContextMenu: {
        // Its Paste item: named in newer Qt versions, and always shown with its shortcut.
        QGuiApplication::clipboard()->setText(text);
        const QString pasteKey = QKeySequence(QKeySequence::Paste).toString();
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        int pasted = 0;
        for (QAction* action : menu->actions())
            if (action->objectName() == u"edit-paste" || action->text().endsWith(pasteKey)) {
                action->trigger();
                ++pasted;
            }
        QCOMPARE(pasted, 1);
        return;
    }
    case Insertion::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint end(box->width() - 2, box->height() / 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        return;
    }
    case Insertion::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        return;
    }
    }
}

// One or more notches of the wheel over control, delivered as the window system delivers
// them: a control that takes the focus by the wheel gets it first.
inline void turnWheel(QWidget* control, int notches) {
    const QPointF at = QRectF(control->rect()).center();
    QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(control, &wheel);
}

} // namespace orvel::testing

Q_DECLARE_METATYPE(orvel::testing::Insertion)
