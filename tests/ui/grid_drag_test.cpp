// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of the channel grid dragged with the mouse from start to drop: a press on the
// selection, moves past the drag distance and a release over another row, as a person does it.
//
// The offscreen platform of the other window tests ends every drag at once without a drop.
// Qt's minimal platform runs the drag in the program itself, in its own event loop fed by the
// mouse events that follow, as a desktop does; so these tests run there.

#include "image/channel_cells.h"
#include "image/channel_commands.h"
#include "image/default_image.h"
#include "mainwindow/channel_grid.h"
#include "qt_test_main.h"
#include "scripted_prompter.h"
#include "text/string_table.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

using namespace orvel;
using orvel::testing::ScriptedPrompter;

namespace {
constexpr BandLimits kUhf{400, 470};

std::vector<int> channelRange(int first, int last) {
    std::vector<int> channels;
    for (int ch = first; ch <= last; ++ch)
        channels.push_back(ch);
    return channels;
}
} // namespace

class GridDragTest : public QObject {
    Q_OBJECT

    AppState state_;
    EditHistory history_{state_};
    ScriptedPrompter prompter_;
    std::unique_ptr<QWidget> host_;
    ChannelGrid* grid_ = nullptr;

    QTableWidget* table() { return grid_->findChild<QTableWidget*>("msgMemChannel"); }
    QWidget* cells() { return table()->viewport(); }
    QPoint cellCentre(int channel) {
        return table()->visualItemRect(table()->item(channel - 1, 1)).center();
    }
    void selectRows(int first, int last) {
        table()->setCurrentCell(first - 1, 1, QItemSelectionModel::ClearAndSelect);
        for (int ch = first; ch < last; ++ch)
            QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
    }
    std::vector<int> selectedChannels() {
        std::vector<int> channels;
        for (int row = 0; row < table()->rowCount(); ++row)
            if (table()->item(row, 1)->isSelected())
                channels.push_back(row + 1);
        return channels;
    }
    bool editorOpen() {
        const auto* editor = grid_->findChild<QLineEdit*>("txtMemChannel");
        return editor && editor->isVisible();
    }

    // Presses the left button at from, moves it past the drag distance in two steps (the view
    // starts a drag on the move after the one that passes the distance) and releases it over
    // to. The drag's own event loop runs until the release: the move to to and the release
    // come from a call posted before the press, which that loop makes. False when no drag
    // started; the button is then released where it is.
    bool dragWithTheMouse(QPoint from, QPoint to) {
        bool dragLoopRan = false;
        {
            QObject restOfTheGesture; // a call it has not made by the end is dropped with it
            QMetaObject::invokeMethod(
                &restOfTheGesture,
                [&] {
                    dragLoopRan = true;
                    QTest::mouseMove(cells(), to);
                    QTest::mouseRelease(cells(), Qt::LeftButton, {}, to);
                },
                Qt::QueuedConnection);
            QTest::mousePress(cells(), Qt::LeftButton, {}, from);
            const QPoint step(0, (to.y() >= from.y() ? 1 : -1) *
                                     (QApplication::startDragDistance() + 1));
            QTest::mouseMove(cells(), from + step);
            QTest::mouseMove(cells(), from + 2 * step);
        }
        if (!dragLoopRan)
            QTest::mouseRelease(cells(), Qt::LeftButton, {}, from);
        QCoreApplication::processEvents(); // the release, handed back once a drag is over
        return dragLoopRan;
    }

  private slots:
    void init() {
        orvel::setLanguage(Language::English);
        state_ = AppState();
        state_.bandLimits = kUhf;
        buildDefaultImage(state_.image, kUhf);
        for (int ch = 1; ch <= 10; ++ch)
            commitChannelRx(state_.image, kUhf, ch, std::to_string(400 + ch) + ".0125");
        prompter_ = ScriptedPrompter();
        history_.startFresh();
        host_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host_.get());
        grid_ = new ChannelGrid(state_, prompter_, history_);
        layout->addWidget(grid_);
        host_->resize(700, 500);
        host_->show();
        host_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host_.get()));
        grid_->refreshFromImage();
        table()->setFocus();
    }
    void cleanup() {
        host_.reset();
        QVERIFY(prompter_.allAnswersUsed());
    }

    // Selected rows released over the upper half of a row go in front of it, over its lower
    // half after it; they stay selected, no editor opens, and one Undo puts them back.
    void selectedRowsAreDraggedOntoAnotherRow_data() {
        QTest::addColumn<int>("last"); // rows 4 to last are selected
        QTest::addColumn<int>("onto");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("before");
        QTest::newRow("upper half of a row below") << 5 << 8 << -3 << 8;
        QTest::newRow("lower half of a row below") << 5 << 8 << 3 << 9;
        QTest::newRow("upper half of the first row") << 5 << 1 << -3 << 1;
        QTest::newRow("the current row alone") << 4 << 9 << 3 << 10;
    }
    void selectedRowsAreDraggedOntoAnotherRow() {
        QFETCH(int, last);
        QFETCH(int, onto);
        QFETCH(int, dy);
        QFETCH(int, before);
        selectRows(4, last);
        const MemoryImage original = state_.image;
        MemoryImage expected = state_.image;
        const int first = moveChannelsTo(expected, channelRange(4, last), before);

        QVERIFY(dragWithTheMouse(cellCentre(last), cellCentre(onto) + QPoint(0, dy)));
        QVERIFY(state_.image == expected);
        QCOMPARE(selectedChannels(), channelRange(first, first + last - 4));
        QCOMPARE(table()->item(first - 1, 1)->text(), QStringLiteral("404.01250"));
        QVERIFY(!editorOpen());

        history_.stack().undo();
        QVERIFY(state_.image == original);
    }
};

ORVEL_QTEST_MAIN_ON(GridDragTest, "minimal")
#include "grid_drag_test.moc"
