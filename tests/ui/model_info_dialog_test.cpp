// SPDX-License-Identifier: GPL-3.0-or-later
// The model information dialog as a user meets it: the model list and the custom band edges,
// the limits the edge boxes keep, the question at OK, and what OK and Cancel leave in the
// image and the state.

#include "app_state.h"
#include "dialog_fixture.h"
#include "image/channel_cells.h"
#include "image/channel_record.h"
#include "image/default_image.h"
#include "image_bytes.h"
#include "input_events.h"
#include "qt_test_main.h"
#include "service/model_info_dialog.h"
#include "text/string_table.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace orvel;
using orvel::testing::bytesAt;
using orvel::testing::DialogFixture;
using orvel::testing::Insertion;

namespace {

// What a new image of a band holds, made the way the command line makes one.
MemoryImage newImage(int bandIndex, BandLimits limits) {
    // Band index 0 is marked '1' at 0xD06, and every other index '2'. The index itself goes to
    // 0xD07 before the default image is built: newImage(4, {440, 450}) writes '2' and 4.
    MemoryImage image;
    image.write(0xD06, bandIndex == 0 ? '1' : '2');
    image.write(0xD07, static_cast<Byte>(bandIndex));
    buildDefaultImage(image, limits);
    return image;
}

// maxOffset is derived from the same limits as the image. The snapshot is taken last, so the state
// starts unmodified. The file path is set so that tests can see editModelInfo replace it with
// "Untitled".
AppState stateOf(const MemoryImage& image, BandLimits limits) {
    AppState state;
    state.image = image;
    state.bandLimits = limits;
    state.maxOffset = maxOffset(limits);
    state.fileName = QStringLiteral("/tmp/radio.dat");
    state.takeSnapshot();
    return state;
}

} // namespace

// Drives ModelInfoDialog by object name over a VHF state. f_.prompter records every question the
// dialog asks and plays back the answers queued with answerNext.
class ModelInfoDialogTest : public QObject {
    Q_OBJECT

    AppState state_;
    DialogFixture<ModelInfoDialog> f_;

    // Passes the fixture's prompter as well, so the question at OK is recorded and answered
    // without a real message box.
    [[nodiscard]] bool open() { return f_.open(state_, f_.prompter); }
    QComboBox* list() const { return f_.dialog->findChild<QComboBox*>("cboModelType"); }
    QLineEdit* lowerBox() const { return f_.dialog->findChild<QLineEdit*>("TxtFreq10"); }
    QLineEdit* upperBox() const { return f_.dialog->findChild<QLineEdit*>("TxtFreq11"); }
    QFrame* frame() const { return f_.dialog->findChild<QFrame*>("Frame1"); }
    QPushButton* button(const char* name) const { return f_.dialog->findChild<QPushButton*>(name); }
    // Lower edge first, then upper, matching the order of the expected lists in the data tables.
    QStringList edges() const { return {lowerBox()->text(), upperBox()->text()}; }
    // A Tab-reason focus selects the whole box, so typed keys replace the old edge. The two checks
    // stop the helper if that precondition fails. Passing an empty string only focuses and
    // selects.
    void typeInto(QLineEdit* box, const QString& keys) {
        box->setFocus(Qt::TabFocusReason); // entering the box selects its text
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), box->text());
        QTest::keyClicks(box, keys);
    }

  private slots:
    // A VHF image with edges 134-176 and the deviation menu shown, so the edge frame is visible
    // unless a test hides it.
    void init() {
        f_.reset();
        state_ = stateOf(newImage(0, {134, 176}), {134, 176});
        state_.deviationMenuShown = true;
    }
    void cleanup() { f_.finish(); }

    // The list follows the index stored at 0xD07 (3), while the boxes show the edges stored in the
    // image (412-468), not that type's 400-480.
    void opensOnTheStoredTypeAndEdges() {
        state_.image.write(0xD07, 3);
        writeBandEdges(state_.image, {412, 468}); // edges other than the type's defaults
        QVERIFY(open());

        QCOMPARE(f_.dialog->objectName(), QStringLiteral("frmModelInfo"));
        QCOMPARE(f_.dialog->windowTitle(), QStringLiteral("Model Information"));
        QCOMPARE(f_.dialog->findChild<QLabel*>("lblModelType")->text(),
                 QStringLiteral("Default Model"));
        QCOMPARE(f_.dialog->findChild<QLabel*>("LblModel")->text(), QStringLiteral("Custom:"));
        QVERIFY(f_.dialog->findChild<QLabel*>("LblModel")->font().bold());
        QCOMPARE(f_.dialog->findChild<QLabel*>("Label2")->text(), QStringLiteral("____"));
        QCOMPARE(button("cmdOK")->text(), QStringLiteral("&OK"));
        QVERIFY(button("cmdOK")->isDefault());
        QCOMPARE(button("cmdCancel")->text(), QStringLiteral("&Cancel"));
        QVERIFY(!list()->isEditable());
        QStringList items;
        for (int i = 0; i < list()->count(); ++i)
            items << list()->itemText(i);
        QCOMPARE(items, (QStringList{" VHF  134-176MHz", " UHF1 350-390MHz", " UHF2 400-470MHz",
                                     " UHF3 400-480MHz", " UHF4 430-520MHz"}));
        QCOMPARE(list()->currentIndex(), 3);
        QVERIFY(frame()->isVisible());
        QCOMPARE(edges(), (QStringList{"412", "468"}));

        // The range is that of the stored type: UHF, so 350-520.
        typeInto(upperBox(), QStringLiteral("600"));
        QCOMPARE(edges(), (QStringList{"412", "520"}));
    }

    // Index 9 is past the five items, so the list falls back to VHF. The edges are still read from
    // the image, and typing below range clamps to VHF's 134.
    void aStoredIndexOutsideTheListSelectsVhf() {
        state_.image.write(0xD07, 9);
        QVERIFY(open());
        QCOMPARE(list()->currentIndex(), 0);
        QCOMPARE(edges(), (QStringList{"134", "176"})); // from the image
        typeInto(lowerBox(), QStringLiteral("100"));
        QCOMPARE(lowerBox()->text(), QStringLiteral("134")); // the VHF range
    }

    // With the deviation menu hidden, the frame and boxes are hidden but still filled. The dialog
    // is reset and reopened to compare heights: the frame must add height.
    void theFrameFollowsTheDeviationMenu() {
        state_.deviationMenuShown = false;
        QVERIFY(open());
        QVERIFY(!frame()->isVisible());
        QVERIFY(!lowerBox()->isVisible());
        QCOMPARE(edges(), (QStringList{"134", "176"})); // filled all the same
        const int withoutFrame = f_.dialog->height();
        f_.dialog.reset();
        state_.deviationMenuShown = true;
        QVERIFY(open());
        QVERIFY(f_.dialog->height() > withoutFrame);
    }

    // Picking a type loads its default edges (index 3 gives 400-480) and its range. 351 is
    // accepted because UHF runs from 350, and going back to index 0 restores 134-176.
    void choosingATypeSetsItsEdgesAndRange() {
        QVERIFY(open());
        list()->setCurrentIndex(3);
        QCOMPARE(edges(), (QStringList{"400", "480"}));
        typeInto(lowerBox(), QStringLiteral("351"));
        QCOMPARE(lowerBox()->text(), QStringLiteral("351")); // below VHF's top, inside UHF's range
        typeInto(upperBox(), QStringLiteral("519"));
        QCOMPARE(edges(), (QStringList{"351", "519"}));
        list()->setCurrentIndex(0);
        QCOMPARE(edges(), (QStringList{"134", "176"}));
    }

    // Rules the boxes keep: an edge is clamped to its type's range, and the upper stays at least
    // one above the lower. A lower typed at or above the upper pushes the upper to lower+1, and a
    // lower at the range top becomes top-1. Example: type 0, upper 100 is clamped to 134, then
    // raised to 135.
    void edgeBoxLimits_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("uhf upper above range") << 2 << true << "600" << QStringList{"400", "520"};
        QTest::newRow("uhf lower below range") << 2 << false << "100" << QStringList{"350", "470"};
        QTest::newRow("uhf upper below lower") << 2 << true << "399" << QStringList{"400", "401"};
        QTest::newRow("uhf lower above upper") << 2 << false << "500" << QStringList{"500", "501"};
        QTest::newRow("uhf lower at the top") << 4 << false << "999" << QStringList{"519", "520"};
        QTest::newRow("vhf lowest lower") << 0 << false << "133" << QStringList{"134", "176"};
        QTest::newRow("vhf highest lower") << 0 << false << "176" << QStringList{"175", "176"};
        QTest::newRow("vhf lowest upper") << 0 << true << "100" << QStringList{"134", "135"};
        QTest::newRow("vhf highest upper") << 0 << true << "177" << QStringList{"134", "176"};
        QTest::newRow("vhf in range") << 0 << true << "150" << QStringList{"134", "150"};
    }
    // The type is chosen first, so each row starts from that type's default edges (type 2 gives
    // 400-470).
    void edgeBoxLimits() {
        QFETCH(int, type);
        QFETCH(bool, upper);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QVERIFY(open());
        list()->setCurrentIndex(type);
        typeInto(upper ? upperBox() : lowerBox(), typed);
        QCOMPARE(edges(), shown);
    }

    // On a UHF2 image, a lower of 450 followed by an upper of 400 leaves the upper at 451, one
    // above the lower.
    void lowerThenUpperBelowIt() {
        state_ = stateOf(newImage(2, {400, 470}), {400, 470});
        state_.deviationMenuShown = true;
        QVERIFY(open());
        typeInto(lowerBox(), QStringLiteral("450"));
        typeInto(upperBox(), QStringLiteral("400"));
        QCOMPARE(edges(), (QStringList{"450", "451"}));
    }

    // Two digits are left alone while typing, because more may follow. Leaving the box clamps "15"
    // to 134. Enter moves focus as Tab does and selects the next box. An emptied upper becomes
    // lower+1, which is 135.
    void shortEntriesAreLimitedWhenLeft() {
        QVERIFY(open());
        typeInto(lowerBox(), QStringLiteral("15"));
        QCOMPARE(lowerBox()->text(), QStringLiteral("15")); // two digits wait for more
        QTest::keyClick(lowerBox(), Qt::Key_Return);        // Enter moves on as Tab does
        QVERIFY(upperBox()->hasFocus());
        QCOMPARE(upperBox()->selectedText(), QStringLiteral("176"));
        QCOMPARE(lowerBox()->text(), QStringLiteral("134"));

        QTest::keyClick(upperBox(), Qt::Key_Backspace);
        QCOMPARE(upperBox()->text(), QString());
        QTest::keyClick(upperBox(), Qt::Key_Tab);
        QCOMPARE(edges(), (QStringList{"134", "135"}));
    }

    // Only digits are kept, so "1a4.-5" becomes "145". A fourth digit is refused once the box is
    // full and nothing is selected.
    void theBoxesHoldThreeDigitsOnly() {
        QVERIFY(open());
        typeInto(lowerBox(), QStringLiteral("1a4.-5"));
        QCOMPARE(lowerBox()->text(), QStringLiteral("145"));
        QTest::keyClicks(lowerBox(), QStringLiteral("9")); // full, nothing selected
        QCOMPARE(lowerBox()->text(), QStringLiteral("145"));
    }

    // Whichever way text arrives, what the box cannot hold is refused as a whole: the selected
    // edge stays as it was instead of being emptied and then limited to the range's minimum.
    void textFromEverySourceIsFiltered_data() {
        // Every row except the last is refused entirely: letters, spaces, or four digits ("1500").
        // "450" fits and replaces the selected 400.
        QTest::addColumn<Insertion>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("edges"); // after Tab
        const QStringList kept{"400", "470"};
        QTest::newRow("typed x") << Insertion::Typed << "x" << kept;
        QTest::newRow("Shift+Insert noise") << Insertion::ShiftInsert << "x1y6z07" << kept;
        QTest::newRow("Ctrl+V four digits") << Insertion::CtrlV << "1500" << kept;
        QTest::newRow("dropped noise") << Insertion::Drop << "MHz" << kept;
        QTest::newRow("input method noise") << Insertion::InputMethod << "15 0" << kept;
        QTest::newRow("Ctrl+V an edge") << Insertion::CtrlV << "450" << QStringList{"450", "470"};
    }
    // Tab after the insertion applies the leave-time limits, so a wrongly emptied box would show
    // in the checked edges.
    void textFromEverySourceIsFiltered() {
        QFETCH(Insertion, source);
        QFETCH(QString, text);
        state_ = stateOf(newImage(2, {400, 470}), {400, 470}); // custom edges from 350
        state_.deviationMenuShown = true;
        QVERIFY(open());
        typeInto(lowerBox(), QString()); // "400", all of it selected
        testing::insertText(lowerBox(), source, text);
        QTest::keyClick(lowerBox(), Qt::Key_Tab);
        QTEST(edges(), "edges");
    }

    // The dialog is modal, so its actions are queued with singleShot(0). closedWith starts true so
    // that the false return is really observed. Answering Cancel to the single question must leave
    // the image, limits and max offset untouched, though channel 1 holds data.
    void okAsksAndCancelLeavesTheImage() {
        commitChannelRx(state_.image, {134, 176}, 1, "150");
        const MemoryImage before = state_.image;
        const AppState stateBefore = state_;
        f_.prompter.answerNext(PromptAnswer::Cancel);
        bool closedWith = true;
        QTimer::singleShot(0, this, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QComboBox*>("cboModelType")->setCurrentIndex(4);
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        closedWith = editModelInfo(nullptr, state_, f_.prompter);

        QVERIFY(!closedWith);
        QCOMPARE(f_.prompter.asked.size(), 1);
        const Prompt& asked = f_.prompter.asked.front();
        QCOMPARE(asked.text, QStringLiteral("The Data will be changed!"));
        QCOMPARE(asked.title, QStringLiteral("warning"));
        QCOMPARE(asked.buttons, PromptButtons::OkCancel);
        QCOMPARE(asked.icon, PromptIcon::Exclamation);
        QVERIFY(state_.image == before);
        QCOMPARE(state_.bandLimits, stateBefore.bandLimits);
        QCOMPARE(state_.maxOffset, stateBefore.maxOffset);
        QCOMPARE(state_.fileName, QStringLiteral("Untitled"));
    }

    // Cancel closes without asking anything. The image is unchanged, and the file name is still
    // reported as "Untitled".
    void cancelButtonAsksNothing() {
        const MemoryImage before = state_.image;
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        });
        QVERIFY(!editModelInfo(nullptr, state_, f_.prompter));
        QVERIFY(f_.prompter.asked.isEmpty());
        QVERIFY(state_.image == before);
        QCOMPARE(state_.fileName, QStringLiteral("Untitled"));
    }

    // The type stays VHF, yet OK still asks. The new 140-160 edges clear channel 1 at 138, while
    // channel 2 at 150 keeps its name. Each of the three copies holds the edges' decimal digits
    // followed by a zero, two digits to a byte: 140 gives 0x14 0x00.
    void okOnTheSameTypeFitsTheImage() {
        commitChannelRx(state_.image, {134, 176}, 1, "138");
        commitChannelRx(state_.image, {134, 176}, 2, "150");
        writeChannelName(state_.image, 2, "KEEP");
        state_.image.write(0x810, 0x11); // a tuned value
        state_.image.write(0xC91, 0xFF);
        f_.prompter.answerNext(PromptAnswer::Ok); // asked although the type is unchanged
        QVERIFY(open());
        typeInto(lowerBox(), QStringLiteral("140"));
        typeInto(upperBox(), QStringLiteral("160"));
        QTest::mouseClick(button("cmdOK"), Qt::LeftButton);

        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(f_.prompter.asked.size(), 1);
        QVERIFY(isChannelEmpty(state_.image, 1));
        QCOMPARE(readChannelName(state_.image, 2), std::string("KEEP"));
        QCOMPARE(state_.image.read(0x810), Byte(0x11));
        QCOMPARE(state_.image.read(0xC91), Byte(0x9F));
        for (const Address copy : {0xD08, 0x990, 0xFDC})
            QCOMPARE(bytesAt(state_.image, copy, 4), (QList<int>{0x14, 0x00, 0x16, 0x00}));
        QCOMPARE(state_.bandLimits, (BandLimits{140, 160}));
        QCOMPARE(state_.maxOffset, maxOffset({140, 160}));
        // OK takes a fresh snapshot, so the changed state counts as saved.
        QVERIFY(!state_.isModified()); // a new snapshot
    }

    // With the boxes hidden and the type unchanged, OK keeps the image's own 136-174 edges: 136 is
    // stored as 0x13 0x60 and 174 as 0x17 0x40.
    void hiddenEdgesKeepTheImagesOwnOnTheSameType() {
        writeBandEdges(state_.image, {136, 174});
        state_.deviationMenuShown = false;
        f_.prompter.answerNext(PromptAnswer::Ok);
        QVERIFY(open());
        QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
        QCOMPARE(state_.bandLimits, (BandLimits{136, 174}));
        QCOMPARE(bytesAt(state_.image, 0xD08, 4), (QList<int>{0x13, 0x60, 0x17, 0x40}));
    }

    // On a new type the image is rebuilt whole, exactly as newImage(4, {440, 450}) builds it. The
    // custom edges go to all three copies.
    void customEdgesOfANewTypeInAllThreeCopies() {
        f_.prompter.answerNext(PromptAnswer::Ok);
        QVERIFY(open());
        list()->setCurrentIndex(4);
        typeInto(lowerBox(), QStringLiteral("440"));
        typeInto(upperBox(), QStringLiteral("450"));
        QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
        QVERIFY(state_.image == newImage(4, {440, 450}));
        for (const Address copy : {0xD08, 0x990, 0xFDC})
            QCOMPARE(bytesAt(state_.image, copy, 4), (QList<int>{0x44, 0x00, 0x45, 0x00}));
        QCOMPARE(state_.bandLimits, (BandLimits{440, 450}));
    }

    // Switching a VHF image to index 2 discards its channel and tuned byte. It yields the new UHF2
    // image with band marker '2', index 2, the 400-470 limits and their max offset, a fresh
    // snapshot, and the name "Untitled".
    void choosingUhf2OnAVhfImageGivesTheNewUhf2Image() {
        commitChannelRx(state_.image, {134, 176}, 3, "150");
        state_.image.write(0x810, 0x11);
        f_.prompter.answerNext(PromptAnswer::Ok);
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QComboBox*>("cboModelType")->setCurrentIndex(2);
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        QVERIFY(editModelInfo(nullptr, state_, f_.prompter));

        QVERIFY(state_.image == newImage(2, {400, 470}));
        QCOMPARE(state_.image.read(0xD06), Byte('2'));
        QCOMPARE(state_.image.read(0xD07), Byte(2));
        QCOMPARE(state_.bandLimits, (BandLimits{400, 470}));
        QCOMPARE(state_.maxOffset, maxOffset({400, 470}));
        QVERIFY(!state_.isModified());
        QCOMPARE(state_.fileName, QStringLiteral("Untitled"));
    }
};

// Expands to the test program's main, which runs every private slot of ModelInfoDialogTest.
ORVEL_QTEST_MAIN(ModelInfoDialogTest)
#include "model_info_dialog_test.moc"
