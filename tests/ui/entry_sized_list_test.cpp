// SPDX-License-Identifier: GPL-3.0-or-later
// A list as wide as its longest entry: as large as Qt makes a list under the policy
// AdjustToContents, as its entries change, and with no popup until it opens.

#include "common/entry_sized_list.h"
#include "qt_test_main.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QTest>

using namespace orvel;

class EntrySizedListTest : public QObject {
    Q_OBJECT

  private slots:
    void hasTheSizeOfQtsListForItsEntries_data() {
        QTest::addColumn<int>("pointSize"); // 0: the application's font
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("changedTo"); // the same entries' texts afterwards
        QTest::newRow("English, then Chinese")
            << 0 << QStringList{"Off", "On"} << QStringList{"关", "开"};
        QTest::newRow("empty texts, then English")
            << 0 << QStringList{"", ""} << QStringList{"Off", "On"};
        QTest::newRow("long, then short, large font")
            << 24 << QStringList{"Switched off", "On"} << QStringList{"A", "B"};
        QTest::newRow("no entries") << 0 << QStringList() << QStringList();
    }
    void hasTheSizeOfQtsListForItsEntries() {
        QFETCH(int, pointSize);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, changedTo);
        QComboBox qtList;
        qtList.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        EntrySizedList list;
        const QList<QComboBox*> both{&qtList, &list};
        for (QComboBox* each : both) {
            each->addItems(entries);
            if (pointSize) {
                QFont font = each->font();
                font.setPointSize(pointSize);
                each->setFont(font);
            }
        }
        QCOMPARE(list.sizeHint(), qtList.sizeHint());
        QCOMPARE(list.minimumSizeHint(), qtList.minimumSizeHint());
        for (QComboBox* each : both)
            for (int i = 0; i < changedTo.size(); ++i)
                each->setItemText(i, changedTo[i]);
        // Qt's list keeps the minimum it first measured; this one measures its entries anew.
        QCOMPARE(list.sizeHint(), qtList.sizeHint());
        QCOMPARE(list.minimumSizeHint(), list.sizeHint());
    }

    // In a layout the list grows and shrinks with its entries, as Qt's does.
    void aLayoutFollowsItsEntries() {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* list = new EntrySizedList;
        list->addItems({"A", "B"});
        layout->addWidget(list);
        layout->addStretch(1);
        window.resize(600, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int narrow = list->width();
        list->setItemText(1, QStringLiteral("A much longer entry"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(list->width() > narrow);
        QCOMPARE(list->width(), list->sizeHint().width());
        list->removeItem(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(list->width(), narrow);
    }

    void buildsItsPopupOnlyWhenItOpens() {
        EntrySizedList list;
        list.addItems({"Off", "On"});
        list.setItemText(0, QStringLiteral("关"));
        list.resize(list.sizeHint());
        QVERIFY(list.findChildren<QAbstractItemView*>().isEmpty());

        list.show();
        list.showPopup();
        QVERIFY(list.view()->isVisible());
        QCOMPARE(list.view()->model()->rowCount(), 2);
        list.hidePopup();
    }
};

ORVEL_QTEST_MAIN(EntrySizedListTest)
#include "entry_sized_list_test.moc"
