// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded-message dialog as a user meets it: what it shows for the stored bytes, typing
// and pasting into its one box, and what OK, Cancel and Esc leave in the image.

#include "app_state.h"
#include "dialog_fixture.h"
#include "dialogs/embedded_message_dialog.h"
#include "image/default_image.h"
#include "input_events.h"
#include "qt_test_main.h"
#include "text/string_table.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

using namespace orvel;
using namespace orvel::testing;

namespace {

// Builds a fresh image through buildDefaultImage with the same arguments every test uses, so each
// test starts from the same message bytes.
MemoryImage newImage() {
    MemoryImage image;
    buildDefaultImage(image, {134, 176});
    return image;
}

// Reads the sixteen message bytes, 0xD10 through 0xD1F inclusive, as ints so that QCOMPARE against
// a QList<int> literal can print any mismatch.
QList<int> messageBytes(const MemoryImage& image) {
    QList<int> bytes;
    for (Address a = 0xD10; a <= 0xD1F; ++a)
        bytes << image.read(a);
    return bytes;
}

// Fills a short list with 0xFF up to sixteen entries, the value a new image holds in every message
// byte; for example, padded({'A'}) gives 'A' followed by fifteen 0xFF. A list of sixteen or more
// comes back unchanged.
QList<int> padded(QList<int> bytes) {
    while (bytes.size() < 16)
        bytes << 0xFF;
    return bytes;
}

} // namespace

class EmbeddedMessageDialogTest : public QObject {
    Q_OBJECT

    MemoryImage image_;
    // Reset in init and finished in cleanup, so each test opens its own dialog on image_.
    DialogFixture<EmbeddedMessageDialog> f_;

    // Marked nodiscard so that each caller wraps it in QVERIFY and a dialog that fails to open
    // stops the test.
    [[nodiscard]] bool open() { return f_.open(image_); }
    // Looks the box up by object name on each call, because every open may create a new dialog.
    QLineEdit* box() const { return f_.dialog->findChild<QLineEdit*>("txtMsg"); }
    QPushButton* button(const char* name) const { return f_.dialog->findChild<QPushButton*>(name); }
    // Return in the box is taken as OK, as typedTextIsStoredLeftAligned checks.
    void pressOk() { QTest::keyClick(box(), Qt::Key_Return); }

  private slots:
    void init() {
        f_.reset();
        // The image is rebuilt after the fixture is reset, so no test sees another test's writes.
        image_ = newImage();
    }
    void cleanup() { f_.finish(); }

    // A new image holds 0xFF in every message byte, which shows as an empty box. OK with no edit
    // must leave the whole image equal, not only those sixteen bytes.
    void newImageOpensEmptyAndOkKeepsIt() {
        const MemoryImage before = image_;
        QVERIFY(open());

        QCOMPARE(f_.dialog->objectName(), QStringLiteral("frmEmbMsg"));
        QCOMPARE(f_.dialog->windowTitle(), QStringLiteral("Embedded Message"));
        QVERIFY(!(f_.dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f_.dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(button("cmdOK")->text(), QStringLiteral("&OK"));
        QCOMPARE(button("cmdCancel")->text(), QStringLiteral("&Cancel"));
        QCOMPARE(box()->text(), QString());
        QVERIFY(box()->hasFocus());

        QTest::mouseClick(button("cmdOK"), Qt::LeftButton);

        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(f_.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(messageBytes(image_), QList<int>(16, 0xFF));
        QCOMPARE(image_, before);
    }

    // The box shows every stored byte; a control character, which a box cannot show, as its
    // picture. OK without an edit leaves the bytes as they were, gaps included; an edit stores
    // what the box shows, left-aligned.
    void storedBytesOpenAsTheyAreAndComeBackUnchanged_data() {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<int>>("storedAfterAnEdit"); // Z typed at the end
        // In the gaps row, bytes 1 and 3 to 14 are 0xFF and do not show, so the box holds only A,
        // B and €. An edit that appends Z then stores A, B, € and Z packed to the left, followed
        // by 0xFF.
        QList<int> gaps(16, 0xFF);
        gaps[0] = 0x41;
        gaps[2] = 0x42;
        gaps[15] = 0x80; // the euro sign in Windows-1252
        QTest::newRow("gaps") << gaps << QStringLiteral("AB€") << padded({0x41, 0x42, 0x80, 'Z'});
        // Each of 0x00, 0x0A, 0x7F and 0x1F shows as its Unicode control picture, while 0x81 shows
        // as U+0081. After the Z edit, every byte comes back as it was stored.
        QTest::newRow("control characters") << padded({0x00, 0x0A, 'a', 0x7F, 0x81, 0x1F})
                                            << QStringLiteral("\u2400\u240Aa\u2421\u0081\u241F")
                                            << padded({0x00, 0x0A, 'a', 0x7F, 0x81, 0x1F, 'Z'});
    }
    void storedBytesOpenAsTheyAreAndComeBackUnchanged() {
        QFETCH(QList<int>, stored);
        QFETCH(QString, shown);
        QFETCH(QList<int>, storedAfterAnEdit);
        // All sixteen bytes are written, so the 0xFF entries also overwrite whatever the default
        // image held there.
        for (int i = 0; i < 16; ++i)
            image_.write(0xD10 + Address(i), Byte(stored[i]));
        // The snapshot is taken after the writes, so the first OK is checked to change nothing.
        const MemoryImage before = image_;

        QVERIFY(open());
        QCOMPARE(box()->text(), shown);
        QCOMPARE(box()->selectedText(), shown); // entering selects the text
        QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
        QCOMPARE(image_, before);

        QVERIFY(open());
        // End clears the selection the dialog opens with; without it, Z would replace the whole
        // text.
        QTest::keyClick(box(), Qt::Key_End);
        QTest::keyClicks(box(), "Z");
        pressOk();
        QCOMPARE(messageBytes(image_), storedAfterAnEdit);
    }

    // A selected message stays as it is when what arrives holds nothing the message can store.
    void aRefusedInsertionLeavesTheMessageAsItWas_data() {
        QTest::addColumn<Insertion>("way");
        QTest::addColumn<QString>("text");
        // One row per way in kEveryInsertion, each inserting a single character that the message
        // cannot store.
        for (const Insertion way : kEveryInsertion)
            QTest::newRow(insertionName(way)) << way << QStringLiteral("中");
        // Every character in this paste is one that the other tests show the box dropping, so the
        // whole paste is refused.
        QTest::newRow("pasted, several") << Insertion::CtrlV << QStringLiteral("中\t😀ÿ\n");
    }
    void aRefusedInsertionLeavesTheMessageAsItWas() {
        QFETCH(Insertion, way);
        QFETCH(QString, text);
        // HELLO fills the first five message bytes, and the other eleven stay 0xFF from the new
        // image.
        for (int i = 0; i < 5; ++i)
            image_.write(0xD10 + Address(i), Byte("HELLO"[i]));
        const MemoryImage before = image_;
        QVERIFY(open());
        QCOMPARE(box()->selectedText(), QStringLiteral("HELLO"));

        insertText(box(), way, text);

        QCOMPARE(box()->text(), QStringLiteral("HELLO"));
        if (way != Insertion::Drop) // a drop places the cursor where it lands
            QCOMPARE(box()->selectedText(), QStringLiteral("HELLO"));
        pressOk();
        QCOMPARE(image_, before);
    }

    void typedTextIsStoredLeftAligned_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("HELLO") << "HELLO" << padded({0x48, 0x45, 0x4C, 0x4C, 0x4F});
        QTest::newRow("case kept")
            << "Hi there" << padded({'H', 'i', ' ', 't', 'h', 'e', 'r', 'e'});
        QTest::newRow("sixteen") << "0123456789abcdef"
                                 << QList<int>{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
        // The 17th key arrives with the box full and nothing selected, so the box stays at sixteen
        // characters and stores the same bytes as the sixteen row.
        QTest::newRow("a 17th key is dropped")
            << "0123456789abcdefg" << QList<int>{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    }
    void typedTextIsStoredLeftAligned() {
        QFETCH(QString, typed);
        QFETCH(QList<int>, stored);
        QVERIFY(open());
        QTest::keyClicks(box(), typed);
        // left(16) equals typed for the shorter rows and cuts off the 17th character in the last
        // row.
        QCOMPARE(box()->text(), typed.left(16));
        pressOk(); // Enter is OK here
        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(messageBytes(image_), stored);
    }

    // Backspace frees the last place: P goes, Q fills it, and R is dropped because the box is full
    // again. Shift+Left then selects the final Q, and Z replaces it even though the box is full.
    void aFullBoxTakesTypingOverASelection() {
        QVERIFY(open());
        QTest::keyClicks(box(), "ABCDEFGHIJKLMNOP");
        QTest::keyClick(box(), Qt::Key_Backspace);
        QTest::keyClicks(box(), "QR");
        QCOMPARE(box()->text(), QStringLiteral("ABCDEFGHIJKLMNOQ"));
        QTest::keyClick(box(), Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(box(), "Z");
        QCOMPARE(box()->text(), QStringLiteral("ABCDEFGHIJKLMNOZ"));
    }

    // Of the six characters, only é, € and Ÿ get in; they are stored as 0xE9, 0x80 and 0x9F, and
    // the rest of the message is 0xFF.
    void charactersWindows1252HoldsGetInAndOthersDoNot() {
        QVERIFY(open());
        insertText(box(), Insertion::Typed, QStringLiteral("é€中ÿĀŸ"));
        QCOMPARE(box()->text(), QStringLiteral("é€Ÿ"));
        pressOk();
        QCOMPARE(messageBytes(image_), padded({0xE9, 0x80, 0x9F}));
    }

    void pastedTextKeepsWhatTheMessageHolds() {
        QVERIFY(open());
        // 中, the tab, the emoji, the newline and ÿ are dropped. What remains,
        // ABCD0123456789abcdefgh, is cut at sixteen characters, giving ABCD0123456789ab.
        QGuiApplication::clipboard()->setText(QStringLiteral("A中\tB😀C\nDÿ0123456789abcdefgh"));
        QTest::keySequence(box(), QKeySequence::Paste);
        QCOMPARE(box()->text(), QStringLiteral("ABCD0123456789ab"));
        pressOk();
        QCOMPARE(messageBytes(image_), (QList<int>{'A', 'B', 'C', 'D', '0', '1', '2', '3', '4', '5',
                                                   '6', '7', '8', '9', 'a', 'b'}));
    }

    // Tab cycles from the box to OK, then Cancel, then back to the box.
    void focusOrder() {
        QVERIFY(open());
        QTest::keyClick(box(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("cmdOK"));
        QTest::keyClick(button("cmdOK"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("cmdCancel"));
        QTest::keyClick(button("cmdCancel"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box()));
    }

    void cancelAndEscStoreNothing_data() {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelAndEscStoreNothing() {
        QFETCH(bool, esc);
        // Opening selects the stored X, so typing Changed replaces it in the box. Cancel or Esc
        // must then leave the X in the image.
        image_.write(0xD10, 'X');
        const MemoryImage before = image_;
        QVERIFY(open());
        QTest::keyClicks(box(), "Changed");
        if (esc)
            QTest::keyClick(box(), Qt::Key_Escape);
        else
            QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);
        QVERIFY(!f_.dialog->isVisible());
        QCOMPARE(f_.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(image_, before);
    }

    // editEmbeddedMessage runs the dialog modally, so a zero-delay singleShot queued before each
    // call fires inside the dialog's event loop. There it types Orvel and closes the dialog with
    // Esc or Return.
    void entryPointReportsWhetherOkStored() {
        AppState state;
        state.image = newImage();
        // The Esc round runs first and must return false and store nothing. Only the Return round
        // then writes, so the final check sees the Return round's bytes alone.
        for (const bool ok : {false, true}) {
            QTimer::singleShot(0, this, [ok] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog);
                QCOMPARE(dialog->objectName(), QStringLiteral("frmEmbMsg"));
                auto* box = dialog->findChild<QLineEdit*>("txtMsg");
                QTest::keyClicks(box, "Orvel");
                QTest::keyClick(box, ok ? Qt::Key_Return : Qt::Key_Escape);
            });
            QCOMPARE(editEmbeddedMessage(nullptr, state), ok);
        }
        // Five typed characters are stored left-aligned, and the other eleven bytes keep the new
        // image's 0xFF.
        QCOMPARE(messageBytes(state.image), padded({'O', 'r', 'v', 'e', 'l'}));
    }
};

ORVEL_QTEST_MAIN(EmbeddedMessageDialogTest)
#include "embedded_message_dialog_test.moc"
