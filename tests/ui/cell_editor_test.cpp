// SPDX-License-Identifier: GPL-3.0-or-later
// The in-place editor of the widget kit on a bare grid: where an editor opens and with what,
// which ways of leaving it commit the edit, and what a scroll does to it.

#include "common/cell_editor.h"
#include "qt_test_main.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <vector>

using namespace orvel;

namespace {
constexpr int kRows = 60; // more than fit: the grid scrolls

struct Commit {
    int row;
    int column;
    QString text;
};
} // namespace

class CellEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> frame_;
    KeyedTable* table_ = nullptr;
    QLineEdit* line_ = nullptr;
    QComboBox* list_ = nullptr;
    QPushButton* button_ = nullptr;
    CellEditor* cells_ = nullptr;
    std::vector<Commit> commits_;

    void build(CellEditor::OnScroll onScroll) {
        frame_ = std::make_unique<QWidget>();
        table_ = new KeyedTable(kRows, 3, frame_.get());
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < 3; ++c)
                table_->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1.%2").arg(r).arg(c)));
        button_ = new QPushButton(QStringLiteral("OK"), frame_.get());
        auto* layout = new QVBoxLayout(frame_.get());
        layout->addWidget(table_);
        layout->addWidget(button_);
        line_ = new QLineEdit(frame_.get());
        list_ = new QComboBox(frame_.get());
        list_->addItems({QStringLiteral("Low"), QStringLiteral("High")});
        cells_ = new CellEditor(table_, frame_.get(), onScroll, frame_.get());
        cells_->add(line_);
        cells_->add(list_);
        commits_.clear();
        connect(cells_, &CellEditor::committed, this, [this](QWidget* editor, int row, int column) {
            commits_.push_back(
                {row, column, editor == line_ ? line_->text() : list_->currentText()});
        });
        frame_->resize(300, 300);
        frame_->show();
        QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
        table_->setFocus(Qt::OtherFocusReason);
    }

    QRect cellInFrame(int row, int column) const {
        const QRect rect = table_->visualItemRect(table_->item(row, column));
        return {table_->viewport()->mapTo(frame_.get(), rect.topLeft()), rect.size()};
    }

  private slots:
    void cleanup() { frame_.reset(); }

    // A line box covers the cell and holds its text, all selected, ready to be typed over; a
    // list keeps its own height.
    void anEditorOpensOverItsCell() {
        build(CellEditor::OnScroll::Commit);
        cells_->open(line_, 2, 1);
        QVERIFY(line_->isVisible());
        QVERIFY(line_->hasFocus());
        QCOMPARE(line_->geometry(), cellInFrame(2, 1));
        QCOMPARE(line_->text(), QStringLiteral("2.1"));
        QCOMPARE(line_->selectedText(), QStringLiteral("2.1"));

        cells_->open(list_, 3, 2);
        QVERIFY(!line_->isVisible());
        QCOMPARE(list_->geometry().topLeft(), cellInFrame(3, 2).topLeft());
        QCOMPARE(list_->height(), list_->sizeHint().height());
    }

    // Opening another cell commits the edit still open, once.
    void openingAnotherCellCommitsTheOpenEdit() {
        build(CellEditor::OnScroll::Commit);
        cells_->open(line_, 1, 1);
        line_->setText(QStringLiteral("typed"));
        cells_->open(line_, 4, 2);
        QCOMPARE(commits_.size(), std::size_t(1));
        QCOMPARE(commits_[0].row, 1);
        QCOMPARE(commits_[0].column, 1);
        QCOMPARE(commits_[0].text, QStringLiteral("typed"));
    }

    // Moving the focus to another control commits; the table takes it back when the editor
    // had it, so that it does not wander.
    void leavingForAnotherControlCommits() {
        build(CellEditor::OnScroll::Commit);
        cells_->open(line_, 0, 0);
        line_->setText(QStringLiteral("9"));
        button_->setFocus(Qt::TabFocusReason);
        QCOMPARE(commits_.size(), std::size_t(1));
        QCOMPARE(commits_[0].text, QStringLiteral("9"));
        QVERIFY(!line_->isVisible());
        QVERIFY(button_->hasFocus()); // the editor had lost it already
        QVERIFY(!cells_->isOpen());
    }

    // Its own drop-down list and another window take the focus without ending the edit.
    void aPopupOrAnotherWindowDoesNotCommit() {
        build(CellEditor::OnScroll::Commit);
        cells_->open(list_, 0, 2);
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(list_, &popup);
        QFocusEvent otherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(list_, &otherWindow);
        QVERIFY(commits_.empty());
        QVERIFY(cells_->isOpen());
    }

    // Cancel puts back the cell's text from opening, whatever was shown there meanwhile.
    void cancelPutsTheCellBack() {
        build(CellEditor::OnScroll::Commit);
        cells_->open(line_, 5, 1);
        table_->item(5, 1)->setText(QStringLiteral("shown while editing"));
        cells_->cancel();
        QCOMPARE(table_->item(5, 1)->text(), QStringLiteral("5.1"));
        QVERIFY(commits_.empty());
        QVERIFY(table_->hasFocus());
    }

    // The grid's keys and a click that ends on it open an editor through the cell editor, and
    // only while it lives: once it is gone, the table handles its keys itself.
    void theGridOpensEditorsWhileTheCellEditorLives() {
        build(CellEditor::OnScroll::Commit);
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers); // as in every grid
        std::vector<std::optional<QChar>> opened;
        cells_->openOn(table_, CellKeys::Digits,
                       [&opened](std::optional<QChar> typed) { opened.push_back(typed); });
        const QPoint cell = table_->visualItemRect(table_->item(1, 1)).center();
        QTest::keyClick(table_, Qt::Key_3);
        QTest::keyClick(table_, Qt::Key_Return);
        QTest::mouseClick(table_->viewport(), Qt::LeftButton, {}, cell);
        const std::vector<std::optional<QChar>> expected{QChar(u'3'), std::nullopt, std::nullopt};
        QCOMPARE(opened, expected);

        delete cells_;
        cells_ = nullptr;
        table_->setCurrentCell(0, 0);
        QTest::keyClick(table_, Qt::Key_3);
        QCOMPARE(table_->currentRow(), 3); // the table's own search found "3.0"
        QTest::mouseClick(table_->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(opened, expected);
    }

    void aScrollEndsTheEdit_data() {
        QTest::addColumn<CellEditor::OnScroll>("onScroll");
        QTest::addColumn<int>("commits");
        QTest::newRow("commit") << CellEditor::OnScroll::Commit << 1;
        QTest::newRow("cancel") << CellEditor::OnScroll::Cancel << 0;
    }

    // The editor does not follow a scrolled cell: a scroll commits or drops the edit, and the
    // table has the focus afterwards.
    void aScrollEndsTheEdit() {
        QFETCH(CellEditor::OnScroll, onScroll);
        QFETCH(int, commits);
        build(onScroll);
        cells_->open(line_, 0, 0);
        line_->setText(QStringLiteral("7"));
        table_->verticalScrollBar()->setValue(table_->verticalScrollBar()->value() + 10);
        QCOMPARE(int(commits_.size()), commits);
        QVERIFY(!line_->isVisible());
        QVERIFY(table_->hasFocus());
        QCOMPARE(table_->item(0, 0)->text(), QStringLiteral("0.0"));
    }
};

ORVEL_QTEST_MAIN(CellEditorTest)
#include "cell_editor_test.moc"
