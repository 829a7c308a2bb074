// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clone exchange's surroundings on a virtual clock, as a driver provides them: the port with
// its receive buffer, the send timer, the timeout timer and the reply delay. A Responder plays
// the radio: it is handed each message the exchange sends and returns what comes back, and
// when. Time moves only inside run(), one event at a time, so a test sees every tick.

#include "radiolink/radio_exchange.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace orvel::sim {

struct Arrival {
    std::vector<Byte> bytes;
    int afterMs = 1; // after the message went out
};

class SimulatedLine : public RadioExchange::Host {
  public:
    using Responder = std::function<std::vector<Arrival>(std::span<const Byte> message)>;
    using Prompt = std::function<RetryAnswer()>;

    // --- set up by the test --------------------------------------------------------------
    Responder responder = [](std::span<const Byte>) { return std::vector<Arrival>{}; };
    Prompt prompt = [] { return RetryAnswer::Cancel; };
    std::function<bool()> onOpenIfClosed; // whether the port opens; it does when not set
    std::function<void()> duringPauseAfterEnd;
    std::function<void(int value)> onProgress; // after the progress is noted
    // The receive event fires as soon as any byte waits, whatever was expected.
    bool eagerReceiveEvent = false;
    // The receive event also fires at every send tick while the expected bytes wait, whether
    // or not the exchange asked again (a serial component that repeats it until read).
    bool repeatedReceiveEvent = false;
    // A timeout event that was already queued arrives right after each receive event and
    // each end of the reply delay (a timer stopped too late).
    bool staleTimeoutEvents = false;
    // The send timer ticks no faster than this, as on systems whose timers are coarse.
    int timerResolutionMs = 1;
    bool keepTrace = true; // off where speed matters more than the call-by-call record

    // --- what the exchange did -----------------------------------------------------------
    std::vector<std::vector<Byte>> sent;
    std::vector<std::int64_t> sentAt;
    std::vector<std::pair<int, int>> progressSeen; // (value, maximum)
    std::vector<std::int64_t> promptsAt;
    std::vector<CloneOutcome> outcomes;
    std::vector<std::string> trace;      // host calls in order, for ordering checks
    std::vector<std::string> violations; // calls a driver could not honour
    int modelMismatchReports = 0;
    int flushes = 0;
    int opens = 0;
    int closes = 0;
    bool portOpen = true;
    std::int64_t now = 0;
    long events = 0;

    void attach(RadioExchange& exchange) { exchange_ = &exchange; }

    // Starts the exchange and delivers events until it finishes; false when it did not
    // finish within maxEvents events or nothing was left that could happen.
    bool run(long maxEvents) {
        exchange_->start();
        while (outcomes.empty() && events < maxEvents) {
            if (!deliverNext())
                return false;
        }
        return !outcomes.empty();
    }

    std::deque<Byte> waiting; // the receive buffer

    // --- Host ----------------------------------------------------------------------------
    void send(std::span<const Byte> bytes) override {
        note("send");
        if (!portOpen)
            violations.push_back("send on a closed port");
        sent.emplace_back(bytes.begin(), bytes.end());
        sentAt.push_back(now);
        for (Arrival& a : responder(bytes))
            inFlight_.emplace(now + a.afterMs, std::move(a.bytes));
    }
    void expect(int n) override {
        note("expect", n);
        threshold_ = n;
        armed_ = true;
    }
    std::vector<Byte> readAvailable(int n) override {
        note("read", n);
        std::vector<Byte> out;
        out.reserve(std::min(waiting.size(), static_cast<std::size_t>(std::max(n, 0))));
        while (!waiting.empty() && static_cast<int>(out.size()) < n) {
            out.push_back(waiting.front());
            waiting.pop_front();
        }
        return out;
    }
    void flush() override {
        note("flush");
        ++flushes;
        waiting.clear();
    }
    bool openIfClosed() override {
        note("openIfClosed");
        if (onOpenIfClosed && !onOpenIfClosed())
            return false;
        if (!portOpen) {
            portOpen = true;
            ++opens;
        }
        return true;
    }
    void close() override {
        note("close");
        portOpen = false;
        ++closes;
    }
    void startSendTimer(int intervalMs) override {
        note("startSendTimer", intervalMs);
        tickInterval_ = std::max(intervalMs, timerResolutionMs);
        nextTick_ = now + tickInterval_;
    }
    void stopSendTimer() override {
        note("stopSendTimer");
        nextTick_ = kNever;
    }
    void startTimeout(int ms) override {
        note("startTimeout", ms);
        timeoutAt_ = now + ms;
    }
    void stopTimeout() override {
        note("stopTimeout");
        timeoutAt_ = kNever;
    }
    void startReplyDelay(int ms) override {
        note("startReplyDelay", ms);
        if (replyDelayAt_ != kNever)
            violations.push_back("a second reply delay while one runs");
        replyDelayAt_ = now + ms;
    }
    void startEndPause(int ms) override {
        note("startEndPause", ms);
        endPauseAt_ = now + ms;
        if (duringPauseAfterEnd)
            duringPauseAfterEnd();
    }
    void progress(int value, int maximum) override {
        note("progress");
        progressSeen.emplace_back(value, maximum);
        if (onProgress)
            onProgress(value);
    }
    RetryAnswer askRetry() override {
        note("askRetry");
        promptsAt.push_back(now);
        if (nextTick_ != kNever || timeoutAt_ != kNever)
            violations.push_back("a timer runs while the prompt is open");
        return prompt();
    }
    void reportModelMismatch() override {
        note("reportModelMismatch");
        ++modelMismatchReports;
    }
    void finished(CloneOutcome outcome) override {
        note("finished");
        outcomes.push_back(outcome);
    }

    // Whether the End message went out.
    bool sentEnd() const {
        for (const auto& m : sent) {
            if (m.size() == 1 && m[0] == 'E')
                return true;
        }
        return false;
    }

  private:
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    void note(const char* call) {
        if (!outcomes.empty())
            violations.push_back(std::string(call) + " after the exchange finished");
        if (keepTrace)
            trace.emplace_back(call);
    }
    void note(const char* call, int value) {
        if (!outcomes.empty() || keepTrace)
            note((std::string(call) + " " + std::to_string(value)).c_str());
    }

    void arrive() {
        while (!inFlight_.empty() && inFlight_.begin()->first <= now) {
            for (const Byte b : inFlight_.begin()->second)
                waiting.push_back(b);
            inFlight_.erase(inFlight_.begin());
        }
    }

    bool receiveDue() const {
        if (!armed_)
            return false;
        const std::size_t needed = eagerReceiveEvent ? 1 : static_cast<std::size_t>(threshold_);
        return waiting.size() >= needed;
    }

    // One event: a receive event that is due now, or the earliest timer.
    bool deliverNext() {
        arrive();
        if (receiveDue()) {
            armed_ = false;
            ++events;
            exchange_->dataReceived();
            deliverStaleTimeout();
            return true;
        }
        std::int64_t next = std::min({nextTick_, timeoutAt_, replyDelayAt_, endPauseAt_});
        if (!inFlight_.empty())
            next = std::min(next, inFlight_.begin()->first);
        if (next == kNever)
            return false;
        now = std::max(now, next);
        arrive();
        if (receiveDue())
            return true; // delivered on the next round, before any timer of the same moment
        ++events;
        if (endPauseAt_ <= now) {
            endPauseAt_ = kNever;
            exchange_->endPauseElapsed();
        } else if (replyDelayAt_ <= now) {
            replyDelayAt_ = kNever;
            exchange_->replyDelayElapsed();
            deliverStaleTimeout();
        } else if (timeoutAt_ <= now) {
            timeoutAt_ = kNever;
            exchange_->timeout();
        } else if (nextTick_ <= now) {
            nextTick_ = now + tickInterval_;
            exchange_->sendTick();
            if (repeatedReceiveEvent && outcomes.empty() &&
                waiting.size() >= static_cast<std::size_t>(threshold_))
                exchange_->dataReceived();
        } else {
            --events; // only bytes arrived
        }
        return true;
    }

    void deliverStaleTimeout() {
        if (staleTimeoutEvents && outcomes.empty())
            exchange_->timeout();
    }

    RadioExchange* exchange_ = nullptr;
    std::multimap<std::int64_t, std::vector<Byte>> inFlight_;
    int threshold_ = 1;
    bool armed_ = false;
    int tickInterval_ = 1;
    std::int64_t nextTick_ = kNever;
    std::int64_t timeoutAt_ = kNever;
    std::int64_t replyDelayAt_ = kNever;
    std::int64_t endPauseAt_ = kNever;
};

} // namespace orvel::sim
