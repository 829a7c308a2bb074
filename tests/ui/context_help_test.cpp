// SPDX-License-Identifier: GPL-3.0-or-later
// Help that ships with the program: every context id has a topic in the manual, F1 opens the
// topic of what has the focus or the highlighted menu item, Help Topics opens the contents,
// the original help file is still used first where it stands, and the search finds pages.

#include "help/context_help.h"
#include "help/help_topics.h"
#include "help/help_window.h"
#include "mainwindow/main_window.h"
#include "qt_test_main.h"
#include "text/string_table.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <memory>

using namespace orvel;
using orvel::testing::WindowFixture;

class ContextHelpTest : public QObject {
    Q_OBJECT

    WindowFixture f_;

    MainWindow& startShown() { return f_.startShown(); }
    HelpWindow* helpWindow() { return f_.window->findChild<HelpWindow*>(); }
    QString shownTopic() {
        HelpWindow* help = helpWindow();
        return help && help->isVisible() ? help->currentTopic().toString() : QString();
    }
    // F1 on the widget that has the keyboard focus.
    void pressF1() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); }
    // False when the grid did not take the focus (and nothing was pressed).
    bool pressF1OnTheRxCellOfChannel1() {
        auto* grid = f_.window->findChild<QTableWidget*>(QStringLiteral("msgMemChannel"));
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        if (!QTest::qWaitFor([grid] { return grid->hasFocus(); }))
            return false;
        pressF1();
        return true;
    }

  private slots:
    void init() { f_.reset(); }
    void cleanup() { f_.finish(); }

    // The ids the menus and controls carry; each must lead to a page of the manual that holds
    // the anchor.
    void everyContextIdHasATopicInTheManual_data() {
        QTest::addColumn<int>("contextId");
        const int ids[] = {2,    2100, 2200, 2300, 2400, 2600, 3,    3100, 4,    4100, 4300,
                           4400, 5,    5100, 5200, 6,    7,    1001, 1002, 1003, 1004, 1005,
                           7001, 7002, 7003, 7004, 7005, 7007, 7008, 7009, 7010, 7011, 7012};
        for (const int id : ids)
            QTest::addRow("%d", id) << id;
    }
    void everyContextIdHasATopicInTheManual() {
        QFETCH(int, contextId);
        const std::optional<QUrl> topic = helpTopicUrl(contextId);
        QVERIFY(topic.has_value());
        QFile page(QLatin1Char(':') + topic->path());
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(topic->toString()));
        const QByteArray anchor = "name=\"" + topic->fragment().toUtf8() + '"';
        QVERIFY2(page.readAll().contains(anchor), qPrintable(topic->toString()));
    }

    void f1OpensTheTopicOfTheRxColumnTheStepAndTheReadItem() {
        startShown();
        QVERIFY(pressF1OnTheRxCellOfChannel1());
        const QString rx = shownTopic();
        QCOMPARE(rx, QStringLiteral("qrc:/help/grid.html#rx"));

        helpWindow()->hide();
        f_.window->activateWindow();
        auto* step = f_.window->findChild<QComboBox*>(QStringLiteral("cboVfoStep"));
        step->setFocus();
        QTRY_VERIFY(step->hasFocus());
        pressF1();
        const QString stepTopic = shownTopic();
        QCOMPARE(stepTopic, QStringLiteral("qrc:/help/vfo.html#step"));

        helpWindow()->hide();
        f_.window->activateWindow();
        auto* program = f_.window->findChild<QMenu*>(QStringLiteral("mnuProgram"));
        program->popup(f_.window->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(program->isVisible());
        program->setActiveAction(f_.window->findChild<QAction*>(QStringLiteral("mnuProgram_Read")));
        QTest::keyClick(program, Qt::Key_F1);
        QCOMPARE(shownTopic(), QStringLiteral("qrc:/help/radio.html#read"));
        QVERIFY(!program->isVisible()); // the menu closes for the help
    }

    // The page takes the keys, its caret on the topic's heading: the arrow keys read it line by
    // line from there.
    void theTopicOpensWithTheCaretOnItsHeading() {
        startShown();
        QVERIFY(pressF1OnTheRxCellOfChannel1());
        QTRY_VERIFY(helpWindow()->isActiveWindow());
        auto* page = helpWindow()->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
        QVERIFY(page->hasFocus());
        QCOMPARE(page->textCursor().block().text(), QStringLiteral("RX Freq"));
        QTest::keyClick(helpWindow()->windowHandle(), Qt::Key_Down);
        QVERIFY2(page->textCursor().block().text().startsWith(QStringLiteral("The receive")),
                 qPrintable(page->textCursor().block().text()));
    }

    // Over a modal dialog the help window takes the keys; Esc closes it, and the dialog is still
    // there to go on with.
    void f1InAModalDialogOpensItsHelpWhichTakesTheKeys() {
        startShown();
        bool checked = false;
        QTimer::singleShot(0, this, [this, &checked] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            const auto closeDialog = qScopeGuard([dialog] { dialog->close(); });
            QCOMPARE(dialog->objectName(), QStringLiteral("frmOptFeatures"));
            QTRY_VERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
            pressF1();
            HelpWindow* help = helpWindow();
            QVERIFY(help && help->isVisible());
            QCOMPARE(help->currentTopic().toString(),
                     QStringLiteral("qrc:/help/dialogs.html#optional-features"));
            QTRY_VERIFY(help->isActiveWindow());
            QVERIFY(help->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"))->hasFocus());

            QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
            QVERIFY(!help->isVisible());
            QVERIFY(dialog->isVisible());
            checked = true;
        });
        f_.window->findChild<QAction*>(QStringLiteral("mnuEdit_OptFeatures"))->trigger();
        QVERIFY(checked);
    }

    // The manual in the window's language, and a switch of language while it is open shows the
    // same place in the other language.
    void f1InChineseOpensTheChinesePageAtTheSameAnchor() {
        startShown();
        f_.window->findChild<QAction*>(QStringLiteral("mnuLanC"))->trigger();
        auto* grid = f_.window->findChild<QTableWidget*>(QStringLiteral("msgMemChannel"));
        grid->setFocus();
        grid->setCurrentCell(0, 2); // channel 1, TX column
        QTRY_VERIFY(grid->hasFocus());
        pressF1();
        QCOMPARE(shownTopic(), QStringLiteral("qrc:/help/zh/grid.html#tx"));
        auto* pages = helpWindow()->findChild<QListWidget*>(QStringLiteral("helpPages"));
        QCOMPARE(pages->item(0)->text(), QStringLiteral("目录"));

        f_.window->findChild<QAction*>(QStringLiteral("mnuLanE"))->trigger();
        QCOMPARE(shownTopic(), QStringLiteral("qrc:/help/grid.html#tx"));
        QCOMPARE(pages->item(0)->text(), QStringLiteral("Contents"));
    }

    void helpTopicsOpensTheContentsAndBackReturns() {
        startShown();
        f_.window->findChild<QAction*>(QStringLiteral("mnuHelp_Topics"))->trigger();
        QCOMPARE(shownTopic(), QStringLiteral("qrc:/help/index.html"));
        QVERIFY(f_.openedUrls.isEmpty());

        helpWindow()->showTopic(QUrl(QStringLiteral("qrc:/help/ports.html#dialout")));
        auto* back = helpWindow()->findChild<QAction*>(QStringLiteral("helpBack"));
        QVERIFY(back->isEnabled());
        back->trigger();
        QCOMPARE(helpWindow()->currentTopic().path(), QStringLiteral("/help/index.html"));
    }

    void theOriginalHelpFileIsUsedFirstWhereItStands() {
        const QString chm = QDir(QCoreApplication::applicationDirPath()).filePath("RDKT914_e.chm");
        QFile file(chm);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        startShown();
        f_.window->findChild<QAction*>(QStringLiteral("mnuHelp_Topics"))->trigger();
        QFile::remove(chm);
        QCOMPARE(f_.openedUrls, QList<QUrl>{QUrl::fromLocalFile(chm)});
        QVERIFY(!helpWindow());
    }

    void theSearchListsThePagesHoldingEveryWord() {
        HelpWindow help;
        auto* pages = help.findChild<QListWidget*>(QStringLiteral("helpPages"));
        QCOMPARE(pages->count(), helpPages().size());
        help.search(QStringLiteral("dialout udevadm"));
        QCOMPARE(pages->count(), 1);
        QCOMPARE(pages->item(0)->text(), QStringLiteral("Serial ports and permissions on Linux"));
        help.search(QStringLiteral("no-such-word-anywhere"));
        QCOMPARE(pages->count(), 0);
        help.search(QString());
        QCOMPARE(pages->count(), helpPages().size());
    }
};

ORVEL_QTEST_MAIN(ContextHelpTest)
#include "context_help_test.moc"
