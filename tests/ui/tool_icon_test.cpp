// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar's own icons make each drawing when first drawn; whatever size is asked for first,
// and in whatever state, they draw what an icon holding both drawings draws.

#include "mainwindow/tool_icon.h"
#include "mainwindow/tool_pictures.h"
#include "qt_test_main.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace orvel;

namespace {
const QList<int> kSides{12, 16, 20, 24, 32, 48};
const QList<QIcon::Mode> kModes{QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};

QIcon bothDrawings(const QString& name) {
    QIcon icon;
    for (const int side : {16, 32})
        icon.addPixmap(QPixmap::fromImage(toolPicture(name, side)));
    return icon;
}

QImage painted(const QIcon& icon, int side, QIcon::Mode mode) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect(), Qt::AlignCenter, mode);
    return image;
}
} // namespace

class ToolIconTest : public QObject {
    Q_OBJECT

  private slots:
    void drawsAsAnIconHoldingBothDrawings_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("firstSide");
        QTest::newRow("New, first at 24 (the toolbar)") << "document-new" << 24;
        QTest::newRow("Undo, first at 16") << "edit-undo" << 16;
        QTest::newRow("Read, first at 12") << "go-down" << 12;
        QTest::newRow("About, first at 48") << "help-about" << 48;
    }
    void drawsAsAnIconHoldingBothDrawings() {
        QFETCH(QString, name);
        QFETCH(int, firstSide);
        const QIcon reference = bothDrawings(name);
        QVERIFY(!reference.pixmap(32).isNull()); // the drawings are there
        const QIcon icon = ownToolIcon(name);
        QVERIFY(!icon.isNull()); // a button shows it rather than its text
        QCOMPARE(icon.availableSizes(), reference.availableSizes());
        QList<int> sides{firstSide};
        sides += kSides;
        for (const int side : sides) {
            const QSize size(side, side);
            QCOMPARE(icon.actualSize(size), reference.actualSize(size));
            for (const QIcon::Mode mode : kModes) {
                QCOMPARE(icon.pixmap(size, mode).toImage(), reference.pixmap(size, mode).toImage());
                QCOMPARE(painted(icon, side, mode), painted(reference, side, mode));
            }
        }
    }

    // The 32 px drawing is the 16 px one with each pixel doubled.
    void theLargeDrawingIsTheSmallOneDoubled() {
        for (const char* name : {"document-open", "edit-paste", "move-down", "help-about"}) {
            const QImage small = toolPicture(QLatin1String(name), 16);
            const QImage large = toolPicture(QLatin1String(name), 32);
            QCOMPARE(large.size(), QSize(32, 32));
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    QCOMPARE(large.pixel(x, y), small.pixel(x / 2, y / 2));
        }
    }
};

ORVEL_QTEST_MAIN(ToolIconTest)
#include "tool_icon_test.moc"
