#pragma once
// A relay handshake wired to doubles: the in-memory line of the session
// tests, with the panel behind the relay at its far end, a listener that
// records what the handshake reports, a manual clock, and the relay's answers
// as they come over the wire.
#include "catalog/language.h"
#include "link/frames.h"
#include "link/relay_handshake_listener.h"
#include "link/relay_requests.h"
#include "session_test_rig.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// Failure messages show texts, not their UTF-16 code units.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vxp::link::testing {

class RecordingRelayListener final : public RelayHandshakeListener {
  public:
    void statusChanged(const QString& line) override { statusLines.push_back(line); }
    void linked(int relayPathCode) override { linkedPathCodes.push_back(relayPathCode); }
    void failed(std::optional<SessionEnd> reason, const QString& closingStatus) override {
        failures.push_back({reason, closingStatus});
    }

    struct Failure {
        std::optional<SessionEnd> reason;
        QString closingStatus;
    };

    std::vector<QString> statusLines;
    std::vector<int> linkedPathCodes;
    std::vector<Failure> failures;
};

// The status line of a text, as the handshakes show it.
inline QString statusLine(const char* text) {
    return catalog::lookup("Situação") + QStringLiteral(": ") + catalog::lookup(text);
}

inline std::vector<QString> statusLines(const std::vector<const char*>& texts) {
    std::vector<QString> lines;
    for (const char* text : texts)
        lines.push_back(statusLine(text));
    return lines;
}

// An IP receiver's answer to a relay request.
inline QByteArray relayAnswer(std::uint8_t command, std::uint8_t result) {
    return relayFrame(command, QByteArray(1, static_cast<char>(result)));
}

// What a frame written by a handshake asks: "E3 45" (command and path code
// of an account request), "E0", "EA", "E5"; "hang-up" for the panel's hang-up
// command through the relay.
inline std::string requestName(const QByteArray& frame) {
    const auto command = static_cast<std::uint8_t>(frame.at(1));
    if (command == kNetworkMarker)
        return static_cast<std::uint8_t>(frame.at(3)) == 0x15 ? "hang-up" : "network frame";
    std::string name = QByteArray(1, static_cast<char>(command)).toHex().toUpper().toStdString();
    if (command == 0xE3 || command == 0xE4) name += " " + frame.mid(2, 1).toHex().toUpper().toStdString();
    return name;
}

inline std::vector<std::string> requestNames(const std::vector<QByteArray>& writes) {
    std::vector<std::string> names;
    for (const QByteArray& frame : writes)
        names.push_back(requestName(frame));
    return names;
}

// Bytes of any value from a seeded generator, except `excluded`.
inline QByteArray noise(std::size_t size, unsigned seed, int excluded = -1) {
    std::mt19937 generator(seed);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(size));
    while (static_cast<std::size_t>(bytes.size()) < size) {
        const auto byte = static_cast<int>(generator() & 0xFF);
        if (byte != excluded) bytes.append(static_cast<char>(byte));
    }
    return bytes;
}

// Drives a handshake: feeds the relay's bytes, lets the manual clock run.
template <typename Handshake> struct HandshakeRig {
    void feed(const QByteArray& bytes) { handshake.onBytesReceived(bytes); }
    void wait(std::int64_t ms) {
        clock.advance(ms);
        handshake.tick();
    }
    // Ticks every 100 ms until the handshake stops, at most `limitMs`.
    void runFor(std::int64_t limitMs) {
        for (std::int64_t t = 0; t < limitMs && handshake.running(); t += 100)
            wait(100);
    }
    std::vector<std::string> requests() const { return requestNames(transport.writes()); }
    QString lastStatus() const {
        return listener.statusLines.empty() ? QString() : listener.statusLines.back();
    }

    ManualClock clock;
    sim::InMemoryPanel transport{LinkKind::ReceiverAccount};
    RecordingRelayListener listener;
    Handshake handshake{clock, transport, listener};
};

} // namespace vxp::link::testing
