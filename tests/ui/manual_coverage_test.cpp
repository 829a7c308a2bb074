// SPDX-License-Identifier: GPL-3.0-or-later
// The manual follows the window, in English and in Chinese: every menu item, toolbar button
// and row-menu item of the real window is named in the manual (and on the page F1 opens for
// it), every command the manual names exists in the window, and every help id and dialog leads
// to a page and anchor that exist in both languages.
//
// The manual names a command by marking its caption: <span class="menu">Save As</span>. A
// caption counts without its access key ("&", "(&A)", or "(A)" in a button's tip), its closing
// dots and the device a port item names ("COM1 (/dev/ttyUSB0)" is "COM1").

#include "help/help_topics.h"
#include "mainwindow/main_window.h"
#include "qt_test_main.h"
#include "text/string_table.h"
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <functional>

using namespace orvel;
using orvel::testing::WindowFixture;

namespace {

QString plainCaption(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\(&?[A-Za-z]\\)"))); // 上移(&U), 上移(U)
    text.remove(QRegularExpression(QStringLiteral(" \\(.*\\)$")));
    text.remove(u'&');
    text.remove(QRegularExpression(QStringLiteral("(…|\\.\\.\\.)$")));
    return text.trimmed();
}

QByteArray manualPage(const QString& file) {
    QFile page(manualFolder() + file);
    return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
}

// The commands each page of the manual in the current language names.
QHash<QString, QSet<QString>> namedCommandsByPage() {
    static const QRegularExpression marked(QStringLiteral("<span class=\"menu\">(.*?)</span>"));
    QHash<QString, QSet<QString>> named;
    for (const QString& file : manualPageFiles()) {
        const QString html = QString::fromUtf8(manualPage(file));
        for (const QRegularExpressionMatch& match : marked.globalMatch(html))
            named[file].insert(QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText());
    }
    return named;
}

QSet<QString> anchorsOf(const QString& file) {
    static const QRegularExpression anchor(QStringLiteral("name=\"([^\"]+)\""));
    QSet<QString> anchors;
    for (const QRegularExpressionMatch& match :
         anchor.globalMatch(QString::fromUtf8(manualPage(file))))
        anchors.insert(match.captured(1));
    return anchors;
}

// The window's commands: the menu bar's items at every depth, the toolbar's buttons and the
// rows' own menu. Items without a name (recent files, separators) are not commands.
QList<QAction*> windowCommands(MainWindow& window) {
    QList<QAction*> commands;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (action->isSeparator() || action->objectName().isEmpty() ||
                commands.contains(action))
                continue;
            commands.append(action);
            if (QMenu* submenu = action->menu())
                walk(submenu->actions());
        }
    };
    walk(window.menuBar()->actions());
    walk(window.findChild<QToolBar*>(QStringLiteral("tlbActions"))->actions());
    walk(window.findChild<QMenu*>(QStringLiteral("mnuRows"))->actions());
    walk(window.findChild<QMenu*>(QStringLiteral("mnuMemCH"))->actions());
    return commands;
}

} // namespace

class ManualCoverageTest : public QObject {
    Q_OBJECT

    WindowFixture f_;

    MainWindow& startIn(Language language) {
        f_.serialPorts = [] { return QList<SerialPortEntry>(); };
        MainWindow& window = f_.start();
        window
            .findChild<QAction*>(language == Language::Chinese ? QStringLiteral("mnuLanC")
                                                               : QStringLiteral("mnuLanE"))
            ->trigger();
        window.findChild<QMenu*>(QStringLiteral("mnuCOM"))->aboutToShow(); // the port captions
        return window;
    }

    static void languages() {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("Chinese") << Language::Chinese;
    }

  private slots:
    void init() { f_.reset(); }
    void cleanup() { f_.finish(); }

    void everyCommandOfTheWindowIsInTheManual_data() { languages(); }
    void everyCommandOfTheWindowIsInTheManual() {
        QFETCH(Language, language);
        MainWindow& window = startIn(language);
        const QHash<QString, QSet<QString>> named = namedCommandsByPage();
        QSet<QString> anywhere;
        for (const QSet<QString>& onPage : named)
            anywhere.unite(onPage);

        QStringList missing;
        for (QAction* command : windowCommands(window)) {
            const QString caption = plainCaption(command->text());
            QVERIFY2(!caption.isEmpty(), qPrintable(command->objectName()));
            if (!anywhere.contains(caption))
                missing.append(caption + u' ' + command->objectName());
            // F1 on a highlighted item opens a page that names it.
            const std::optional<int> id = menuContextId(command->objectName());
            const std::optional<QUrl> topic = id ? helpTopicUrl(*id) : std::nullopt;
            if (topic && !named.value(topic->fileName()).contains(caption))
                missing.append(caption + QStringLiteral(" on ") + topic->toString());
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
    }

    void everyCommandTheManualNamesIsInTheWindow_data() { languages(); }
    void everyCommandTheManualNamesIsInTheWindow() {
        QFETCH(Language, language);
        MainWindow& window = startIn(language);
        QSet<QString> captions;
        for (QAction* command : windowCommands(window))
            captions.insert(plainCaption(command->text()));

        QStringList unknown;
        const QHash<QString, QSet<QString>> named = namedCommandsByPage();
        for (auto page = named.begin(); page != named.end(); ++page)
            for (const QString& name : page.value())
                if (!captions.contains(name))
                    unknown.append(name + QStringLiteral(" in ") + page.key());
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral("; "))));
    }

    // F1 in Chinese opens the Chinese page at the same anchor: every page has the anchors of
    // its English twin.
    void theChinesePagesHoldTheAnchorsOfTheEnglishOnes_data() {
        QTest::addColumn<QString>("file");
        for (const QString& file : manualPageFiles())
            QTest::newRow(qPrintable(file)) << file;
    }
    void theChinesePagesHoldTheAnchorsOfTheEnglishOnes() {
        QFETCH(QString, file);
        setLanguage(Language::English);
        const QSet<QString> english = anchorsOf(file);
        QVERIFY(!manualPage(file).isEmpty());
        setLanguage(Language::Chinese);
        QVERIFY(!manualPage(file).isEmpty());
        QCOMPARE(anchorsOf(file), english);
    }

    void everyHelpIdLeadsToAnExistingAnchor_data() { languages(); }
    void everyHelpIdLeadsToAnExistingAnchor() {
        QFETCH(Language, language);
        setLanguage(language);
        const auto check = [](const char* page, const char* anchor) {
            QVERIFY2(
                anchorsOf(QLatin1String(page)).contains(QLatin1String(anchor)),
                qPrintable(manualPageUrl(QLatin1String(page), QLatin1String(anchor)).toString()));
        };
        for (const HelpTopic& topic : helpTopics())
            check(topic.page, topic.anchor);
        for (const WindowTopic& topic : windowTopics())
            check(topic.page, topic.anchor);
    }

    // The program's dialogs and windows, by object name: F1 in each opens its own topic.
    void everyDialogHasATopic_data() {
        QTest::addColumn<QString>("objectName");
        for (const char* name : {"frmMrEdit", "frmVfoEdit", "frmOptFeatures", "frmRadio",
                                 "frmEmbMsg", "frmModelInfo", "frmDeviation", "frmMemoryMap",
                                 "frmClone", "frmFleet", "frmLinkLog", "frmCompare", "frmAbout"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyDialogHasATopic() {
        QFETCH(QString, objectName);
        QVERIFY(windowTopicUrl(objectName).has_value());
    }
};

ORVEL_QTEST_MAIN(ManualCoverageTest)
#include "manual_coverage_test.moc"
