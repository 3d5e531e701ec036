#pragma once
// Named ways of answering that no honest panel has, for tests that show the
// program either completes a transfer exactly or ends it cleanly: every reply
// twice, a copy of each reply arriving late, relay frames where memory
// replies belong, a trickle of random bytes instead of them, and status polls
// answered with the refresh reply. Random bytes come from a seeded generator.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <random>

namespace vxp::sim {

enum class HostileMode {
    None,
    Duplicate,   // "duplicate": every reply twice, back to back in one write
    LateCopy,    // "late-copy": a copy of each reply goes out again in front of the next reply
    RelayFrames, // "relay-frames": memory reads and writes answered 02 E0 01 1C
    Trickle,     // "trickle": memory reads and writes unanswered; one random byte every 20 ms instead
    PollRefresh, // "poll-refresh": status and command requests answered with the refresh reply
};

std::optional<HostileMode> hostileModeNamed(QStringView name);
// The names, comma separated, for a help text.
QString hostileModeNames();

class HostileAnswers {
  public:
    static constexpr int kTrickleIntervalMs = 20;

    HostileAnswers(HostileMode mode, std::uint64_t seed);

    HostileMode mode() const { return mode_; }
    // A new connection has no reply to copy.
    void connectionStarted() { previous_.clear(); }
    // What goes on the wire for `frame`, the network frame answering a request
    // coded `requestCode`; empty for nothing at all.
    QByteArray wire(std::uint8_t requestCode, const QByteArray& frame);
    // In trickle mode a memory request gets no answer and starts the trickle.
    bool startsTrickle(std::uint8_t requestCode) const;
    QByteArray trickleByte();

  private:
    HostileMode mode_;
    QByteArray previous_;
    std::mt19937_64 generator_;
};

} // namespace vxp::sim
