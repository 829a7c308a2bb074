// SPDX-License-Identifier: GPL-3.0-or-later
// A list sized for a number of characters: as large as Qt makes a list under the policy
// AdjustToMinimumContentsLengthWithIcon, whatever its entries and font, and with no popup
// until it opens.

#include "common/character_sized_list.h"
#include "qt_test_main.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

using namespace orvel;

// Checks that CharacterSizedList reports the same size hints as a Qt combo box set up by hand, and
// that it creates no popup view until the popup is first shown.
class CharacterSizedListTest : public QObject {
    Q_OBJECT

  private slots:
    void hasTheSizeOfQtsListForThatManyCharacters_data() {
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("pointSize"); // 0: the application's font
        QTest::addColumn<QStringList>("entries");
        // Each row gives a character count, a point size and the entries; the expected sizes come
        // from Qt itself, so no row holds a pixel value.
        QTest::newRow("six, empty") << 6 << 0 << QStringList();
        QTest::newRow("five, entries longer than five")
            << 5 << 0 << QStringList{"D754I", "Minus!!"};
        QTest::newRow("six, large font") << 6 << 24 << QStringList{"6.25K"};
        QTest::newRow("six, small font") << 6 << 6 << QStringList{"6.25K"};
    }
    void hasTheSizeOfQtsListForThatManyCharacters() {
        QFETCH(int, characters);
        QFETCH(int, pointSize);
        QFETCH(QStringList, entries);
        QComboBox qtList;
        // The reference is a plain QComboBox under Qt's own policy, sized for the same number of
        // characters.
        qtList.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        qtList.setMinimumContentsLength(characters);
        CharacterSizedList list(characters);
        // Both lists get the same entries and font, so only their sizing code can differ; the
        // casts give the initializer list a single element type.
        for (QComboBox* each : {static_cast<QComboBox*>(&qtList), static_cast<QComboBox*>(&list)}) {
            each->addItems(entries);
            // A point size of 0 leaves the application's font in place, as the data column's
            // comment says.
            if (pointSize) {
                QFont font = each->font();
                font.setPointSize(pointSize);
                each->setFont(font);
            }
        }
        QCOMPARE(list.sizeHint(), qtList.sizeHint());
        QCOMPARE(list.minimumSizeHint(), qtList.minimumSizeHint());
    }

    void buildsItsPopupOnlyWhenItOpens() {
        CharacterSizedList list(6);
        list.addItems({"67.0", "69.3"});
        list.resize(list.sizeHint());
        // No QAbstractItemView child after adding items and resizing shows the view has not been
        // built yet.
        QVERIFY(list.findChildren<QAbstractItemView*>().isEmpty());

        list.show();
        // Opening the popup must build a view that holds both entries added earlier.
        list.showPopup();
        QVERIFY(list.view()->isVisible());
        QCOMPARE(list.view()->model()->rowCount(), 2);
        list.hidePopup();
    }
};

ORVEL_QTEST_MAIN(CharacterSizedListTest)
#include "character_sized_list_test.moc"
