// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's data-file dialogs with names that are not UTF-8: Qt's own file dialog shows
// and returns such a name with U+FFFD for each odd byte; the program must still reach the
// file chosen, ask before replacing it, and refuse a name that stands for several files.

#include "common/qt_file_dialogs.h"
#include "file_io.h"
#include "qt_test_main.h"
#include "scripted_prompter.h"
#include "text/string_table.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

using namespace orvel;
using orvel::testing::ScriptedPrompter;

class QtFileDialogsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    ScriptedPrompter prompter_;
    QList<QByteArray> made_;

    QByteArray native(const QByteArray& name) const {
        return QFile::encodeName(dir_.path()) + '/' + name;
    }
    void make(const QByteArray& nativePath) {
        if (std::FILE* file = std::fopen(nativePath.constData(), "wb"))
            std::fclose(file);
        made_.append(nativePath);
    }
    // The next file dialog gets name typed in (as Qt shows it) and accepted.
    static void chooseInNextDialog(const QByteArray& nativePath) {
        QTimer::singleShot(0, [nativePath] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectFile(QFile::decodeName(nativePath));
            QMetaObject::invokeMethod(dialog, "accept"); // as the Open or Save button does
        });
    }

  private slots:
    void init() {
        QVERIFY(dir_.isValid());
        prompter_ = ScriptedPrompter();
        orvel::setLanguage(Language::English);
    }
    void cleanup() {
        for (const QByteArray& path : made_) // Qt's removal of the folder would not find them
            ::unlink(path.constData());
        made_.clear();
        QVERIFY(prompter_.allAnswersUsed());
    }

    void aChosenFileIsReachedByItsOwnBytes() {
        const QByteArray file = native("caf\xE9 \xFF.dat");
        make(file);
        QtFileDialogs dialogs(prompter_);
        chooseInNextDialog(file);
        const std::optional<QString> chosen = dialogs.openDataFile(nullptr);
        QVERIFY(chosen);
        QCOMPARE(encodeFileName(*chosen), file);
        QVERIFY(prompter_.asked.isEmpty());
    }

    void aNameThatStandsForTwoFilesIsRefused() {
        make(native("a\xFF.dat"));
        make(native("a\xFE.dat"));
        QtFileDialogs dialogs(prompter_);
        prompter_.answerNext(PromptAnswer::Ok);
        chooseInNextDialog(native("a\xFF.dat"));
        QVERIFY(!dialogs.openDataFile(nullptr));
        QCOMPARE(prompter_.asked.size(), 1);
        QVERIFY(prompter_.asked.front().text.contains(QStringLiteral("more than one file")));
    }

    // Qt asks before replacing a file it sees; this one it could not see, so the program asks.
    void replacingAFileQtCannotNameIsAskedFirst_data() {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::newRow("Yes") << PromptAnswer::Yes;
        QTest::newRow("No") << PromptAnswer::No;
    }
    void replacingAFileQtCannotNameIsAskedFirst() {
        QFETCH(PromptAnswer, answer);
        const QByteArray file = native("old \xE9.dat");
        make(file);
        QtFileDialogs dialogs(prompter_);
        prompter_.answerNext(answer);
        chooseInNextDialog(file);
        const std::optional<QString> chosen =
            dialogs.saveDataFile(nullptr, decodeFileName(native("untitled.dat")));
        QCOMPARE(prompter_.asked.size(), 1);
        QVERIFY(prompter_.asked.front().text.contains(QStringLiteral("already exists")));
        QCOMPARE(chosen.has_value(), answer == PromptAnswer::Yes);
        if (chosen)
            QCOMPARE(encodeFileName(*chosen), file);
    }

    void aNewNameIsKeptAsTyped() {
        QtFileDialogs dialogs(prompter_);
        chooseInNextDialog(native("new \xE2\x80\x94 list.dat"));
        const std::optional<QString> chosen = dialogs.saveDataFile(nullptr, QString());
        QVERIFY(chosen);
        QCOMPARE(encodeFileName(*chosen), native("new \xE2\x80\x94 list.dat"));
        QVERIFY(prompter_.asked.isEmpty());
    }
};

ORVEL_QTEST_MAIN(QtFileDialogsTest)
#include "qt_file_dialogs_test.moc"
