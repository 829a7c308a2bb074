// The program's PNG reader: once taken, pictures read by name, as pixmaps and as icons come out
// as Qt's built-in reader makes them, texts included, no image-format plugin is loaded for
// them, and what it declines (a JPEG named .png) and writing PNG work as before.

#include "qt_test_main.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QtPlugin>

// The reader, taken below once the reference pictures are read without it.
extern const QStaticPlugin qt_static_plugin_OrvelPngReaderPlugin();

namespace {
// Qt's built-in PNG reader, asked for by name, which loads no plugin.
QImage readBuiltIn(const QString& path, QSize scaledTo = {}) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    if (scaledTo.isValid())
        reader.setScaledSize(scaledTo);
    return reader.read();
}

bool imagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false; // not Linux: not checked
    return maps.readAll().contains("/imageformats/");
}
} // namespace

class PngReaderTest : public QObject {
    Q_OBJECT

    struct Reference {
        QString path;
        QImage image, halved;
    };
    QList<Reference> references_;

  private slots:
    void initTestCase() {
        // The style's pictures (frames, arrows, the toolbar's overflow arrow) and the program's
        // icon: what the window reads.
        QStringList paths;
        for (const QString& root :
             {QStringLiteral(":/qt-project.org/styles"), QStringLiteral(":/appicon")}) {
            QDirIterator it(root, {QStringLiteral("*.png")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                paths << it.next();
        }
        QVERIFY2(paths.size() > 20, qPrintable(paths.join(u' ')));
        QVERIFY(paths.contains(QStringLiteral(":/appicon/orvel-128.png")));
        for (const QString& path : paths) {
            const QImage image = readBuiltIn(path);
            QVERIFY2(!image.isNull(), qPrintable(path));
            references_.append({path, image, readBuiltIn(path, image.size() / 2)});
        }
        QVERIFY(!imagePluginLoaded());
        qRegisterStaticPluginFunction(qt_static_plugin_OrvelPngReaderPlugin());
    }

    void readsEveryPictureAsTheBuiltInReaderDoes() {
        for (const Reference& ref : references_) {
            QImageReader reader(ref.path);
            QCOMPARE(reader.format(), QByteArray("png"));
            QCOMPARE(reader.size(), ref.image.size());
            QCOMPARE(reader.read(), ref.image);
            QVERIFY(reader.read().isNull()); // one picture in each file

            QImageReader scaled(ref.path);
            scaled.setScaledSize(ref.halved.size());
            QCOMPARE(scaled.read(), ref.halved);

            QCOMPARE(QPixmap(ref.path).toImage(), QPixmap::fromImage(ref.image).toImage());
            QIcon icon, reference;
            icon.addFile(ref.path);
            reference.addPixmap(QPixmap::fromImage(ref.image));
            QCOMPARE(icon.pixmap(ref.image.size()).toImage(),
                     reference.pixmap(ref.image.size()).toImage());
        }
        QVERIFY(!imagePluginLoaded());
    }

    void keepsThePicturesTexts() {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("texts.png"));
        QImageWriter writer(path, "png");
        writer.setText(QStringLiteral("Title"), QStringLiteral("Channel list"));
        writer.setText(QStringLiteral("Comment"), QStringLiteral("two: paragraphs\nof text"));
        QVERIFY(writer.write(references_.front().image));
        const QImage reference = readBuiltIn(path);
        QCOMPARE(reference.text(QStringLiteral("Title")), QStringLiteral("Channel list"));

        QImageReader reader(path);
        QCOMPARE(reader.textKeys(), reference.textKeys());
        for (const QString& key : reference.textKeys())
            QCOMPARE(reader.text(key), reference.text(key));
        const QImage read = reader.read();
        for (const QString& key : reference.textKeys())
            QCOMPARE(read.text(key), reference.text(key));
    }

    // Last: writing a JPEG loads Qt's JPEG plugin.
    void leavesOtherPicturesNamedPngAndWritingToQt() {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QVERIFY(QImageWriter(&png, "png").write(references_.front().image));
        QCOMPARE(QImage::fromData(png.data()), references_.front().image);

        const QTemporaryDir dir;
        const QString misnamed = dir.filePath(QStringLiteral("photo.png"));
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        if (!QImageWriter::supportedImageFormats().contains("jpeg"))
            QSKIP("Qt's JPEG plugin is not installed");
        QVERIFY(QImageWriter(misnamed, "jpeg").write(photo));
        QImageReader reader(misnamed);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage read = reader.read();
        QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(read.size(), photo.size());
    }
};

ORVEL_QTEST_MAIN(PngReaderTest)

#include "png_reader_test.moc"
