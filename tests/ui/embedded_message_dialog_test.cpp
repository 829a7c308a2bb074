// The embedded-message dialog as a user meets it: what it shows for the stored bytes, typing
// and pasting into its one box, and what OK, Cancel and Esc leave in the image.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "app_state.h"
#include "dialogs/embedded_message_dialog.h"
#include "image/default_image.h"
#include "qt_test_main.h"
#include "text/string_table.h"

using namespace orvel;

namespace {

MemoryImage newImage() {
    MemoryImage image;
    buildDefaultImage(image, {134, 176});
    return image;
}

QList<int> messageBytes(const MemoryImage& image) {
    QList<int> bytes;
    for (Address a = 0xD10; a <= 0xD1F; ++a)
        bytes << image.read(a);
    return bytes;
}

QList<int> padded(QList<int> bytes) {
    while (bytes.size() < 16)
        bytes << 0xFF;
    return bytes;
}

// A key that types text without a key code of its own, as an input method or a keyboard layout
// of another language delivers it.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

class EmbeddedMessageDialogTest : public QObject {
    Q_OBJECT

    MemoryImage image_;
    std::unique_ptr<EmbeddedMessageDialog> dialog_;

    void open() {
        dialog_ = std::make_unique<EmbeddedMessageDialog>(image_);
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    }
    QLineEdit* box() const { return dialog_->findChild<QLineEdit*>("txtMsg"); }
    QPushButton* button(const char* name) const { return dialog_->findChild<QPushButton*>(name); }
    void pressOk() { QTest::keyClick(box(), Qt::Key_Return); }

  private slots:
    void init() {
        setLanguage(Language::English);
        image_ = newImage();
    }
    void cleanup() {
        dialog_.reset();
        setLanguage(Language::English);
    }

    void newImageOpensEmptyAndOkKeepsIt() {
        const MemoryImage before = image_;
        open();

        QCOMPARE(dialog_->objectName(), QStringLiteral("frmEmbMsg"));
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Embedded Message"));
        QVERIFY(!(dialog_->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialog_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(button("cmdOK")->text(), QStringLiteral("&OK"));
        QCOMPARE(button("cmdCancel")->text(), QStringLiteral("&Cancel"));
        QCOMPARE(box()->text(), QString());
        QVERIFY(box()->hasFocus());

        QTest::mouseClick(button("cmdOK"), Qt::LeftButton);

        QVERIFY(!dialog_->isVisible());
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        QCOMPARE(messageBytes(image_), QList<int>(16, 0xFF));
        QCOMPARE(image_, before);
    }

    void storedBytesOpenWithTheGapsClosed() {
        image_.write(0xD10, 0x41);
        image_.write(0xD12, 0x42);
        image_.write(0xD1F, 0x80); // the euro sign in Windows-1252
        open();
        QCOMPARE(box()->text(), QStringLiteral("AB€"));
        QCOMPARE(box()->selectedText(), QStringLiteral("AB€")); // entering selects the text

        QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
        QCOMPARE(messageBytes(image_), padded({0x41, 0x42, 0x80}));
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
        QTest::newRow("a 17th key is dropped")
            << "0123456789abcdefg" << QList<int>{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    }
    void typedTextIsStoredLeftAligned() {
        QFETCH(QString, typed);
        QFETCH(QList<int>, stored);
        open();
        QTest::keyClicks(box(), typed);
        QCOMPARE(box()->text(), typed.left(16));
        pressOk(); // Enter is OK here
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(messageBytes(image_), stored);
    }

    void aFullBoxTakesTypingOverASelection() {
        open();
        QTest::keyClicks(box(), "ABCDEFGHIJKLMNOP");
        QTest::keyClick(box(), Qt::Key_Backspace);
        QTest::keyClicks(box(), "QR");
        QCOMPARE(box()->text(), QStringLiteral("ABCDEFGHIJKLMNOQ"));
        QTest::keyClick(box(), Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(box(), "Z");
        QCOMPARE(box()->text(), QStringLiteral("ABCDEFGHIJKLMNOZ"));
    }

    void charactersWindows1252HoldsGetInAndOthersDoNot() {
        open();
        typeText(box(), QStringLiteral("é€中ÿĀŸ"));
        QCOMPARE(box()->text(), QStringLiteral("é€Ÿ"));
        pressOk();
        QCOMPARE(messageBytes(image_), padded({0xE9, 0x80, 0x9F}));
    }

    void pastedTextKeepsWhatTheMessageHolds() {
        open();
        QGuiApplication::clipboard()->setText(QStringLiteral("A中\tB😀C\nDÿ0123456789abcdefgh"));
        QTest::keySequence(box(), QKeySequence::Paste);
        QCOMPARE(box()->text(), QStringLiteral("ABCD0123456789ab"));
        pressOk();
        QCOMPARE(messageBytes(image_), (QList<int>{'A', 'B', 'C', 'D', '0', '1', '2', '3', '4', '5',
                                                   '6', '7', '8', '9', 'a', 'b'}));
    }

    void focusOrder() {
        open();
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
        image_.write(0xD10, 'X');
        const MemoryImage before = image_;
        open();
        QTest::keyClicks(box(), "Changed");
        if (esc)
            QTest::keyClick(box(), Qt::Key_Escape);
        else
            QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(dialog_->result(), int(QDialog::Rejected));
        QCOMPARE(image_, before);
    }

    void entryPointReportsWhetherOkStored() {
        AppState state;
        state.image = newImage();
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
        QCOMPARE(messageBytes(state.image), padded({'O', 'r', 'v', 'e', 'l'}));
    }
};

ORVEL_QTEST_MAIN(EmbeddedMessageDialogTest)
#include "embedded_message_dialog_test.moc"
