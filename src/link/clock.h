#pragma once
// Time source of every state machine of the link. Time-outs and intervals are
// checked against it, so a test advances a ManualClock instead of sleeping.
#include <QElapsedTimer>

#include <cstdint>

namespace vxp::link {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale; only differences are meaningful.
    virtual std::int64_t nowMs() const = 0;
};

class SteadyClock final : public Clock {
  public:
    SteadyClock() { timer_.start(); }
    std::int64_t nowMs() const override { return timer_.elapsed(); }

  private:
    QElapsedTimer timer_;
};

class ManualClock final : public Clock {
  public:
    explicit ManualClock(std::int64_t startMs = 1'000'000) : now_(startMs) {}
    std::int64_t nowMs() const override { return now_; }
    void advance(std::int64_t ms) { now_ += ms; }

  private:
    std::int64_t now_;
};

} // namespace vxp::link
