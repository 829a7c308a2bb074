// SPDX-License-Identifier: GPL-3.0-or-later
// The tone choices as drop-down lists meet them: every entry in the table's order, found by
// its text, and "None" following the language.

#include "common/tone_list_model.h"
#include "qt_test_main.h"
#include "text/string_table.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

using namespace orvel;

class ToneListModelTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { setLanguage(Language::English); }

    void holdsAConsistentListOfEveryChoice() {
        ToneListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 265);
    }

    void aListShowsAndFindsEachChoice_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "None";
        QTest::newRow("first CTCSS") << 1 << "67.0";
        QTest::newRow("last CTCSS") << 50 << "254.1";
        QTest::newRow("first DCS normal") << 51 << "D017N";
        QTest::newRow("last DCS normal") << 157 << "D754N";
        QTest::newRow("first DCS inverted") << 158 << "D017I";
        QTest::newRow("last DCS inverted") << 264 << "D754I";
    }
    void aListShowsAndFindsEachChoice() {
        QFETCH(int, position);
        QFETCH(QString, text);
        QComboBox list;
        ToneListModel model;
        list.setModel(&model);
        QCOMPARE(list.count(), 265);
        QCOMPARE(list.itemText(position), text);
        QCOMPARE(list.findText(text), position);
        list.setCurrentIndex(position);
        QCOMPARE(list.currentText(), text);
    }

    // Two lists share one model; a switch of language reaches both, and their views are told
    // so that a closed list showing "None" is drawn again.
    void noneFollowsTheLanguageInEveryListOfTheModel() {
        ToneListModel model;
        QComboBox decode, encode;
        decode.setModel(&model);
        encode.setModel(&model);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        setLanguage(Language::Chinese);
        model.applyLanguage();

        QCOMPARE(decode.itemText(0), QStringLiteral("无"));
        QCOMPARE(encode.currentText(), QStringLiteral("无"));
        QCOMPARE(decode.itemText(1), QStringLiteral("67.0"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
    }
};

ORVEL_QTEST_MAIN(ToneListModelTest)
#include "tone_list_model_test.moc"
