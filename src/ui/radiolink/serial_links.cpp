#include "serial_links.h"

#include "common/module_loader.h"
#include "prompter.h"

#include <memory>
#include <optional>

namespace orvel {

namespace {

// The text number passed to localText for the missing-module message.
constexpr int kNoSerialPortsText = 1722;

// A port that cannot be opened because the serial module is missing: open() says so.
class UnavailableTransport : public RadioTransport {
  public:
    UnavailableTransport(const QString& device, const QString& reason)
        : device_(device), reason_(reason) {}
    bool open(QString* error) override {
        if (error)
            *error = localText(kNoSerialPortsText) + QStringLiteral("\n\n") + reason_;
        return false;
    }
    void close() override {}
    bool isOpen() const override { return false; }
    void flush() override {}
    void write(const QByteArray&) override {}
    qint64 bytesAvailable() const override { return 0; }
    QByteArray read(qint64) override { return {}; }
    QString description() const override { return device_; }

  private:
    QString device_;
    QString reason_;
};

// The module's links once loaded; each attempt that fails tells why.
class LoadedLinks {
  public:
    explicit LoadedLinks(QStringList folders) : folders_(std::move(folders)) {}
    const SerialLinks* get(QString* error) {
        // Loading is retried on every call while no links are held; after success the module's
        // links are reused.
        if (!links_) {
            const auto getLinks = reinterpret_cast<GetSerialLinks>(loadModuleEntry(
                folders_, QStringLiteral(ORVEL_SERIAL_MODULE), kSerialLinksSymbol, error));
            if (getLinks)
                getLinks(&links_.emplace());
        }
        return links_ ? &*links_ : nullptr;
    }

  private:
    QStringList folders_;
    std::optional<SerialLinks> links_;
};

} // namespace

SerialLinks serialLinksOnDemand(const QStringList& folders) {
    const auto loaded = std::make_shared<LoadedLinks>(folders);
    return {[loaded] {
                // Listing passes no error string, so a load failure there just yields no ports.
                const SerialLinks* links = loaded->get(nullptr);
                return links ? links->ports() : QList<SerialPortEntry>();
            },
            [loaded](const QString& device) -> std::unique_ptr<RadioTransport> {
                QString error;
                if (const SerialLinks* links = loaded->get(&error))
                    return links->open(device);
                return std::make_unique<UnavailableTransport>(device, error);
            }};
}

const SerialLinks& windowSerialLinks() {
    // A function-local static is initialised once, on the first call.
    static const SerialLinks links = serialLinksOnDemand(moduleFolders());
    return links;
}

} // namespace orvel
