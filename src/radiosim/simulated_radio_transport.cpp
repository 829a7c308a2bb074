// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulated_radio_transport.h"

#include "image/default_image.h"
#include "radio_memory_file.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <variant>

namespace orvel::radiosim {

namespace {

// Rounded up, so a nonzero engine delay never becomes an immediate timer: a one-byte line time of
// 1042 us gives 2 ms.
int wholeMilliseconds(std::chrono::microseconds delay) {
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(delay).count());
}

} // namespace

// loaded_ starts true because there is no file to read; the memory-path constructor sets it false
// after delegating here.
SimulatedRadioTransport::SimulatedRadioTransport(std::unique_ptr<RadioEngine> engine,
                                                 QObject* parent)
    : RadioTransport(parent), engine_(std::move(engine)), loaded_(true) {
    // The timer is made before anything can be written, so deliverTimer_ exists for write, flush
    // and scheduleNext.
    setClock(preciseClock());
}

// The new timer is not running, so scheduleNext starts it for any reply already queued, with the
// delay of the front one.
void SimulatedRadioTransport::setClock(Clock& clock) {
    deliverTimer_ =
        clock.makeTimer(QStringLiteral("radioReply"), Clock::Firing::Once, [this] { deliver(); });
    scheduleNext();
}

// Until the first successful open, loaded_ stays false, so saveIfChanged writes nothing and cannot
// replace the file before it has been read.
SimulatedRadioTransport::SimulatedRadioTransport(const QString& memoryPath,
                                                 const MemoryImage& newRadio, QObject* parent)
    : SimulatedRadioTransport(std::make_unique<RadioEngine>(newRadio), parent) {
    memoryPath_ = memoryPath;
    loaded_ = false;
}

std::unique_ptr<SimulatedRadioTransport>
SimulatedRadioTransport::virtualRadio(const QString& memoryPath, const MemoryImage& programImage,
                                      BandLimits band) {
    MemoryImage newRadio = programImage;
    buildDefaultImage(newRadio, band);
    return std::make_unique<SimulatedRadioTransport>(memoryPath, newRadio);
}

SimulatedRadioTransport::~SimulatedRadioTransport() {
    saveIfChanged();
}

QString SimulatedRadioTransport::defaultMemoryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/virtual-radio.dat");
}

QString SimulatedRadioTransport::description() const {
    return QStringLiteral("Virtual radio");
}

bool SimulatedRadioTransport::open(QString* error) {
    // The file is read only at the first successful open; later opens keep the engine's memory as
    // it stands, including changes not yet saved.
    if (!loaded_) {
        // Without the file the memory stays newRadio. A failed load returns before loaded_ is set,
        // so the next open reads the file again and no save overwrites it.
        if (QFileInfo::exists(memoryPath_)) {
            LoadMemoryResult loaded = loadRadioMemory(memoryPath_);
            if (const auto* failure = std::get_if<MemoryFileError>(&loaded)) {
                if (error != nullptr)
                    *error = failure->reason;
                return false;
            }
            engine_->memory() = std::get<MemoryImage>(loaded);
        }
        // Nothing to save until the memory changes: a radio that was only read leaves no file.
        savedMemory_ = engine_->memory();
        loaded_ = true;
    }
    open_ = true;
    return true;
}

void SimulatedRadioTransport::close() {
    // Replies still waiting for the timer are discarded before saving, so none arrives after
    // close.
    flush();
    open_ = false;
    saveIfChanged();
}

void SimulatedRadioTransport::flush() {
    received_.clear();
    pending_.clear();
    deliverTimer_->stop();
}

void SimulatedRadioTransport::write(const QByteArray& bytes) {
    // Bytes written while closed never reach the engine.
    if (!open_)
        return;
    const FeedResult result = engine_->feed(std::span(
        reinterpret_cast<const Byte*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
    for (const Reply& reply : result.replies)
        pending_.push_back(Pending{QByteArray(reinterpret_cast<const char*>(reply.bytes.data()),
                                              static_cast<qsizetype>(reply.bytes.size())),
                                   wholeMilliseconds(reply.delay), false});
    // The hang-up is queued behind this feed's replies with no delay of its own, so the host gets
    // those replies before linkLost.
    if (result.hungUp)
        pending_.push_back(Pending{{}, 0, true});
    // Saves as soon as a session that stored a block ends, rather than waiting for close.
    if (result.writeSessionsCompleted > 0)
        saveIfChanged();
    scheduleNext();
}

QByteArray SimulatedRadioTransport::read(qint64 maxBytes) {
    const QByteArray taken = received_.left(maxBytes);
    received_.remove(0, taken.size());
    return taken;
}

// Only the front reply is timed; its delay counts from the previous delivery, and deliver calls
// this again for the next one.
void SimulatedRadioTransport::scheduleNext() {
    if (!deliverTimer_->isActive() && !pending_.empty())
        deliverTimer_->start(pending_.front().delayMs);
}

void SimulatedRadioTransport::deliver() {
    if (pending_.empty())
        return;
    Pending next = std::move(pending_.front());
    pending_.pop_front();
    // A hang-up empties the queue and closes the link, so nothing queued after it is delivered.
    if (next.hangUp) {
        flush();
        open_ = false;
        saveIfChanged();
        emit linkLost(QStringLiteral("The virtual radio stopped answering and hung up."));
        return;
    }
    // The bytes are appended before readyRead is emitted, so a handler can read them at once.
    received_.append(next.bytes);
    scheduleNext();
    emit readyRead();
}

void SimulatedRadioTransport::saveIfChanged() {
    // Nothing is saved without a file, or before the file was read; an unchanged memory writes
    // nothing. After a failed save savedMemory_ keeps its old value, so the next call tries again.
    if (memoryPath_.isEmpty() || !loaded_)
        return;
    if (savedMemory_ && *savedMemory_ == engine_->memory())
        return;
    if (const auto error = saveRadioMemory(memoryPath_, engine_->memory())) {
        emit memorySaveFailed(error->reason);
        return;
    }
    savedMemory_ = engine_->memory();
}

std::unique_ptr<RadioTransport> virtualRadioForPortChoice(const AppState& state) {
    return SimulatedRadioTransport::virtualRadio(SimulatedRadioTransport::defaultMemoryPath(),
                                                 state.image, state.bandLimits);
}

} // namespace orvel::radiosim
