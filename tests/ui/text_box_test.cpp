// SPDX-License-Identifier: GPL-3.0-or-later
// The text boxes of the widget kit on a bare window: what Enter does, when leaving a box is
// reported, and the number box's filter.

#include "common/text_box.h"
#include "qt_test_main.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace orvel;

class TextBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    TextBox* box_ = nullptr;
    QPushButton* next_ = nullptr;
    QStringList heard_; // what the box reported, in order

    void build(TextBox* box) {
        window_ = std::make_unique<QWidget>();
        box_ = box;
        box_->setParent(window_.get());
        next_ = new QPushButton(QStringLiteral("Next"), window_.get());
        auto* layout = new QVBoxLayout(window_.get());
        layout->addWidget(box_);
        layout->addWidget(next_);
        heard_.clear();
        connect(box_, &TextBox::enterPressed, this, [this] { heard_ << QStringLiteral("enter"); });
        connect(box_, &TextBox::left, this, [this] { heard_ << QStringLiteral("left"); });
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        box_->setFocus(Qt::OtherFocusReason);
    }

  private slots:
    void cleanup() { window_.reset(); }

    // Enter runs the box's own step first, then moves on as Tab does, which counts as leaving.
    void enterRunsItsStepThenMovesOn() {
        build(new TextBox);
        QTest::keyClick(box_, Qt::Key_Return);
        QCOMPARE(heard_, QStringList({QStringLiteral("enter"), QStringLiteral("left")}));
        QVERIFY(next_->hasFocus());
    }

    // With Enter left to the dialog, the box keeps the focus and runs nothing.
    void enterCanBeLeftToTheDialog() {
        build(new TextBox);
        box_->setEnterMovesOn(false);
        QTest::keyClick(box_, Qt::Key_Return);
        QVERIFY(heard_.isEmpty());
        QVERIFY(box_->hasFocus());
    }

    // The box is left only when the user moves to another control of its window: not when the
    // box is hidden, nor when another window or a popup takes the focus.
    void onlyAMoveToAnotherControlIsLeaving() {
        build(new TextBox);
        QFocusEvent otherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(box_, &otherWindow);
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(box_, &popup);
        box_->hide();
        QVERIFY(heard_.isEmpty());
        box_->show();
        box_->setFocus(Qt::OtherFocusReason);
        next_->setFocus(Qt::MouseFocusReason);
        QCOMPARE(heard_, QStringList{QStringLiteral("left")});
    }

    // A refused typed key, as mayType decides, changes nothing, the selection included.
    void aRefusedKeyChangesNothing() {
        build(new TextBox);
        box_->showText(QStringLiteral("ABC"));
        box_->selectAll();
        box_->mayType = [] { return false; };
        QTest::keyClick(box_, Qt::Key_X);
        QCOMPARE(box_->text(), QStringLiteral("ABC"));
        QCOMPARE(box_->selectedText(), QStringLiteral("ABC"));
    }

    void theNumberBoxTakesItsDigitsOnly_data() {
        QTest::addColumn<bool>("hex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decimal digits") << false << "123"
                                        << "123";
        QTest::newRow("decimal past the limit") << false << "1234"
                                                << "123";
        QTest::newRow("decimal refuses letters") << false << "1a2"
                                                 << "12";
        QTest::newRow("hex in capitals") << true << "fa"
                                         << "FA";
        QTest::newRow("hex refuses g") << true << "g1"
                                       << "1";
    }

    void theNumberBoxTakesItsDigitsOnly() {
        QFETCH(bool, hex);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        build(
            new NumberBox(hex ? NumberBox::Digits::Hex : NumberBox::Digits::Decimal, hex ? 2 : 3));
        QTest::keyClicks(box_, typed);
        QCOMPARE(box_->text(), shown);
    }
};

ORVEL_QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
