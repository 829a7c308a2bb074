// PNG pictures read by Qt's own PNG reader, offered as the image plugin for "png".
//
// Without it, the first PNG a program reads (the style's frames and arrows, the window's icon)
// makes Qt load every image-format plugin installed (GIF, ICO, JPEG with libjpeg, more where
// there are more) to ask each whether it reads PNG, before it tries the reader it has built in:
// about 300 KiB and half a millisecond before the window's first frame. As the plugin that
// claims "png" this one is asked first, and hands the file to the built-in reader, asked for by
// name. A file named .png that holds something else is declined, and Qt looks for its reader as
// it would without this plugin. A program takes it with Q_IMPORT_PLUGIN(OrvelPngReaderPlugin).

// This file's plugin is linked into the program, not loaded from a file of its own.
#define QT_STATICPLUGIN

#include <QImageIOPlugin>
#include <QImageReader>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace {

// Set while this thread reads with Qt's built-in reader, which first asks the plugin for
// "png" (this one): the plugin then declines, and the built-in reader takes the file.
thread_local bool readingWithQt = false;

bool holdsPng(QIODevice* device) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return device && device->isReadable() && device->peek(signature.size()) == signature;
}

class PngReader : public QImageIOHandler {
    // Runs use with Qt's built-in reader over this handler's device, made on first use.
    template <typename Use> auto withQt(Use use) const {
        if (!reader_) {
            reader_ = std::make_unique<QImageReader>(device(), QByteArrayLiteral("png"));
            reader_->setAutoDetectImageFormat(false); // asks only for "png" by name
        }
        const bool outer = readingWithQt;
        readingWithQt = true;
        auto result = use(*reader_);
        readingWithQt = outer;
        return result;
    }

    mutable std::unique_ptr<QImageReader> reader_;

  public:
    bool canRead() const override {
        if (!holdsPng(device()))
            return false;
        setFormat("png");
        return true;
    }
    bool read(QImage* image) override {
        return withQt([&](QImageReader& reader) { return reader.read(image); });
    }
    bool supportsOption(ImageOption option) const override {
        return option == Size || option == ImageFormat || option == ScaledSize ||
               option == Quality || option == Description;
    }
    QVariant option(ImageOption option) const override {
        switch (option) {
        case Size:
            return withQt([](QImageReader& reader) { return reader.size(); });
        case ImageFormat:
            return withQt([](QImageReader& reader) { return int(reader.imageFormat()); });
        case ScaledSize:
            return withQt([](QImageReader& reader) { return reader.scaledSize(); });
        case Quality:
            return withQt([](QImageReader& reader) { return reader.quality(); });
        case Description: // the picture's texts, as "key: text" paragraphs
            return withQt([](QImageReader& reader) {
                QStringList texts;
                for (const QString& key : reader.textKeys())
                    texts << key + QStringLiteral(": ") + reader.text(key);
                return texts.join(QStringLiteral("\n\n"));
            });
        default:
            return {};
        }
    }
    void setOption(ImageOption option, const QVariant& value) override {
        withQt([&](QImageReader& reader) {
            if (option == ScaledSize)
                reader.setScaledSize(value.toSize());
            else if (option == Quality)
                reader.setQuality(value.toInt());
            return true;
        });
    }
};

} // namespace

class OrvelPngReaderPlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "png_reader.json")

  public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override {
        if (readingWithQt || !(format == "png" || (format.isEmpty() && device)))
            return {};
        return !device || holdsPng(device) ? CanRead : Capabilities();
    }
    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override {
        auto* handler = new PngReader;
        handler->setDevice(device);
        handler->setFormat(format.isEmpty() ? QByteArrayLiteral("png") : format);
        return handler;
    }
};

#include "png_reader.moc"
