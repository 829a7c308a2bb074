// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: its texts in both languages, closing it from the keyboard, and a fresh box
// at every opening.

#include "mainwindow/about_dialog.h"
#include "orvel_version.h"
#include "qt_test_main.h"
#include "text/string_table.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace orvel;

class AboutDialogTest : public QObject {
    Q_OBJECT

    static QStringList lines(const QDialog& dialog) {
        // Splits the main label at its line breaks so each expected line is compared on its own,
        // with an empty string standing for a blank line between groups; the label must exist,
        // since a missing one would crash the test instead of failing it.
        return dialog.findChild<QLabel*>(QStringLiteral("lblAbout"))->text().split(u'\n');
    }
    static QString releaseDate() {
        // Formats the release date in the system locale's short format, so the expected line
        // follows the locale of the machine running the test rather than one fixed spelling.
        return QLocale::system().toString(QDate(2010, 8, 25), QLocale::ShortFormat);
    }

    // Opens the box the way the main window does; while it is up, notes its caption and
    // text and closes it with Esc.
    QStringList openAndRead(QWidget* parent) {
        QStringList seen;
        // A zero-delay single shot runs only when events are next processed, which here is inside
        // showAboutBox's modal loop; seen is captured by reference and filled before showAboutBox
        // returns.
        QTimer::singleShot(0, this, [&seen] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(window);
                if (!dialog || !dialog->isVisible())
                    continue;
                // Every visible dialog is sent Esc, so an unexpected box cannot keep the loop
                // running, but only frmAbout adds to seen: its caption first, then its label
                // lines.
                if (dialog->objectName() == QLatin1String("frmAbout"))
                    seen << dialog->windowTitle() << lines(*dialog);
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        showAboutBox(parent);
        // The box was closed inside its loop, so seen is complete here; if no frmAbout appeared it
        // stays empty, which the callers check before indexing into it.
        return seen;
    }

  private slots:
    // The language is global state; setting it back here keeps a failing Chinese row from leaving
    // later tests with Chinese texts.
    void cleanup() { setLanguage(Language::English); }

    void showsNameVersionDateAndRights_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("expectedLines");
        QTest::addColumn<QString>("ok");

        QTest::newRow("English") << int(Language::English) << "About Orvel"
                                 << QStringList{"Orvel RADIO PROGRAMMING SOFTWARE",
                                                "FOR Orvel",
                                                "",
                                                "VERSION 1.22",
                                                "RELEASE " + releaseDate(),
                                                "",
                                                "COPYRIGHT (C) 2010",
                                                "Hollen Communications Co., Ltd.",
                                                "ALL RIGHTS RESERVED"}
                                 << "&OK";
        QTest::newRow("Chinese") << int(Language::Chinese) << "关于 Orvel"
                                 << QStringList{"Orvel 对讲机编程软件",
                                                "用于 Orvel",
                                                "",
                                                "版本 1.22",
                                                "发布 " + releaseDate(),
                                                "",
                                                "版权所有 (C) 2010",
                                                "霍伦通信有限公司",
                                                "保留所有权利"}
                                 << "确定(&O)";
    }
    void showsNameVersionDateAndRights() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QStringList, expectedLines);
        QFETCH(QString, ok);
        // The language is set before the dialog is built, since its texts are read right after
        // construction with nothing that would retranslate them.
        setLanguage(static_cast<Language>(language));

        AboutDialog dialog;

        QCOMPARE(dialog.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(lines(dialog), expectedLines);
        // The ampersand marks the access key; in the Chinese row it sits in parentheses after the
        // word.
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), ok);
    }

    // Beside the original texts, the box names this program's version (the one --version
    // prints) and its licence, in the window's language.
    void namesThisProgramsVersionAndLicence_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("versionLine");
        QTest::addColumn<QString>("licenceWords");
        QTest::newRow("English") << int(Language::English)
                                 << QStringLiteral("This program: Orvel ") + kVersion
                                 << "licence GNU GPL version 3 or later";
        QTest::newRow("Chinese") << int(Language::Chinese)
                                 << QStringLiteral("本程序：Orvel ") + kVersion
                                 << "许可证 GNU GPL 第 3 版或更高版本";
    }
    void namesThisProgramsVersionAndLicence() {
        QFETCH(int, language);
        QFETCH(QString, versionLine);
        QFETCH(QString, licenceWords);
        setLanguage(static_cast<Language>(language));
        AboutDialog dialog;
        const QStringList shown =
            dialog.findChild<QLabel*>(QStringLiteral("lblVersion"))->text().split(u'\n');
        // Exactly two lines, the version then the licence; the licence line only has to contain
        // the expected words, and on failure the message prints the line actually shown.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0), versionLine);
        QVERIFY2(shown.at(1).contains(licenceWords), qPrintable(shown.at(1)));
    }

    void aFixedBoxWithoutMinimiseOrMaximise() {
        QWidget parent;
        // The parent is placed away from the screen's corner so that a centred box can be told
        // apart from one left at the origin.
        parent.setGeometry(200, 150, 800, 600);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        AboutDialog dialog(&parent);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // Equal minimum and maximum sizes mean the box cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        const QPoint offCentre = dialog.frameGeometry().center() - parent.frameGeometry().center();
        // The sum of the x and y offsets between the two frame centres may be at most 2 pixels: an
        // offset of (1,1) passes, (2,1) fails.
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    void enterAndEscClose_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void enterAndEscClose() {
        QFETCH(int, key);
        AboutDialog dialog;
        // open() shows the box without blocking, so the key can be sent from the test itself.
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Return and keypad Enter reach the default button, while Esc is handled by QDialog
        // itself; every row must end with the box hidden.
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());

        QTest::keyClick(&dialog, Qt::Key(key));

        QVERIFY(!dialog.isVisible());
    }

    void reopeningShowsTheNewLanguage() {
        QWidget parent;
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        const QStringList english = openAndRead(&parent);
        QVERIFY(!english.isEmpty());
        QCOMPARE(english.at(0), QStringLiteral("About Orvel"));
        // seen holds the caption at index 0 and the label's lines from index 1, so the fourth
        // label line, the version, is at index 4.
        QCOMPARE(english.at(4), QStringLiteral("VERSION 1.22"));

        setLanguage(Language::Chinese);
        const QStringList chinese = openAndRead(&parent);
        QVERIFY(!chinese.isEmpty());
        QCOMPARE(chinese.at(0), QStringLiteral("关于 Orvel"));
        QCOMPARE(chinese.at(4), QStringLiteral("版本 1.22"));
        // findChild searches recursively, so this demands that no dialog at all is left under the
        // parent after the two openings.
        QVERIFY(!parent.findChild<QDialog*>()); // nothing left over from the openings
    }
};

ORVEL_QTEST_MAIN(AboutDialogTest)
#include "about_dialog_test.moc"
