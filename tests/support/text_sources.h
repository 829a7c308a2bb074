/*
 * Sends text into a QLineEdit by the route a TextSource value picks, so one test body can be run
 * once per route. The clipboard routes overwrite the application's clipboard. Q_DECLARE_METATYPE
 * lets the enum sit in QVariant, as QTest data rows need.
 */
#pragma once
// The ways text reaches a text box: typed, pasted with Shift+Insert or Ctrl+V, dropped, or
// committed by an input method. Each delivers text as the user's action would.

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMetaType>
#include <QMimeData>
#include <QTest>

namespace orvel::testing {

enum class TextSource { Typed, ShiftInsert, CtrlV, Drop, InputMethod };

inline void deliverText(QLineEdit* box, const QString& text, TextSource source) {
    switch (source) {
    case TextSource::Typed:
        QTest::keyClicks(box, text);
        break;
    case TextSource::ShiftInsert:
        // The clipboard is set before the key press, so the paste shortcut reads this text and not
        // whatever an earlier case left there.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case TextSource::CtrlV:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case TextSource::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint at = box->rect().center();
        // Enter and move come before the drop, in the order a real drag delivers them, all at the
        // box's centre.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &drop);
        break;
    }
    case TextSource::InputMethod: {
        // A commit string with no preedit text inserts at the cursor, as when an input method
        // finishes composing.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    }
}

} // namespace orvel::testing

Q_DECLARE_METATYPE(orvel::testing::TextSource)
