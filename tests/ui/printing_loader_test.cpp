// The printing module as the window loads it: the module the build made, through the real
// loader, printing and previewing through scripted dialogs; and what the user learns when it
// cannot be loaded.

#include "print/printing_loader.h"
#include "qt_test_main.h"
#include "scripted_print_dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace orvel {

class PrintingLoaderTest : public QObject {
    Q_OBJECT

    const QFileInfo built{QStringLiteral(ORVEL_PRINTING_MODULE_PATH)};

    static bool isPdf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) && f.read(4) == "%PDF";
    }

  private slots:
    // The module found in the second folder prints on the printer the dialog set up and shows
    // the preview, each painting the pages once.
    void theBuiltModulePrintsAndPreviews() {
        QTemporaryDir dir;
        testing::ScriptedPrintDialogs dialogs;
        dialogs.outputPath = dir.filePath(QStringLiteral("printed.pdf"));
        QString error;
        const std::unique_ptr<Printing> printing =
            loadPrinting({dir.path(), built.path()}, &dialogs, &error);
        QVERIFY2(printing, qPrintable(error));

        int painted = 0;
        const PaintPages paint = [&painted](QPagedPaintDevice& device) {
            ++painted;
            QPainter painter(&device);
            painter.drawText(100, 100, QStringLiteral("CH 1"));
        };
        dialogs.answerNext(true);
        printing->print(nullptr, QStringLiteral("radio.dat"), paint);
        QCOMPARE(painted, 1);
        QVERIFY(isPdf(dialogs.outputPath));

        QVERIFY(QFile::remove(dialogs.outputPath));
        printing->preview(nullptr, QStringLiteral("radio.dat"), paint);
        QCOMPARE(dialogs.previews, 1);
        QCOMPARE(painted, 2);
        QVERIFY(isPdf(dialogs.outputPath));
        QVERIFY(dialogs.allAnswersUsed());
    }

    // Without a loadable module there is no printing, and the error names every place looked
    // at and why it failed.
    void noLoadableModuleIsReported_data() {
        QTest::addColumn<QByteArray>("contents"); // of a file with the module's name; none: no file
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << QString();
        QTest::newRow("not a library") << QByteArray("not a library") << built.fileName();
    }
    void noLoadableModuleIsReported() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        QTemporaryDir first;
        QTemporaryDir second;
        const QString inSecond = second.filePath(built.fileName());
        if (!contents.isEmpty()) {
            QFile file(inSecond);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        testing::ScriptedPrintDialogs dialogs;
        QString error;
        QVERIFY(!loadPrinting({first.path(), second.path()}, &dialogs, &error));
        const QStringList lines = error.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QDir::toNativeSeparators(first.filePath(built.fileName())));
        QVERIFY2(lines[1].contains(contents.isEmpty() ? inSecond : reason), qPrintable(error));
    }
};

} // namespace orvel

ORVEL_QTEST_MAIN(orvel::PrintingLoaderTest)
#include "printing_loader_test.moc"
