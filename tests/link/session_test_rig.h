#pragma once
// A session engine wired to doubles: a transport that records what is written,
// a listener that records what the engine reports, and a panel that decodes
// the last frame written and answers it from its own memory.
#include "link/command_set.h"
#include "link/frames.h"
#include "link/session_engine.h"
#include "link/transfer_plan.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

namespace vxp::link::testing {

class FakeTransport final : public Transport {
  public:
    void open() override { open_ = true; }
    bool isOpen() const override { return open_; }
    void write(const QByteArray& bytes) override { writes.push_back(bytes); }
    void close() override {
        open_ = false;
        ++closeCalls;
    }
    // The far end went away: the engine hears of it through onTransportClosed().
    void dropByPeer() { open_ = false; }

    std::vector<QByteArray> writes;
    int closeCalls = 0;

  private:
    bool open_ = true;
};

class RecordingSessionListener final : public SessionListener {
  public:
    void statusChanged(const QString& line) override { statusLines.push_back(line); }
    void progressChanged(std::int64_t value, std::int64_t maximum) override { progress = {value, maximum}; }
    void actionCompleted() override { ++completed; }
    void sessionFailed(SessionEnd reason) override { failures.push_back(reason); }
    void showMessage(const LinkMessage& message) override { messages.push_back(message); }
    void monitoringEnded(bool maxTime) override { monitoringEnds.push_back(maxTime); }
    void linkClosed() override { ++closed; }

    QString lastStatus() const { return statusLines.empty() ? QString() : statusLines.back(); }
    bool showedStatus(const QString& line) const {
        return std::find(statusLines.begin(), statusLines.end(), line) != statusLines.end();
    }

    std::vector<QString> statusLines;
    std::pair<std::int64_t, std::int64_t> progress{-1, -1};
    int completed = 0;
    std::vector<SessionEnd> failures;
    std::vector<LinkMessage> messages;
    std::vector<bool> monitoringEnds;
    int closed = 0;
};

// One memory read or write the panel carried out.
struct MemoryExchange {
    std::uint8_t code = 0;
    std::uint32_t address = 0;
    int count = 0;
    friend bool operator==(const MemoryExchange&, const MemoryExchange&) = default;
};

inline void PrintTo(const MemoryExchange& e, std::ostream* os) {
    *os << "0x" << std::hex << int(e.code) << std::dec << " " << e.address << "/" << e.count;
}

class FakePanel {
  public:
    static constexpr qsizetype kMemorySize = 260'000;

    FakePanel(LinkKind kind, catalog::ModelCode model) : tcp_(isTcpLink(kind)), model_(model) {
        memory.resize(kMemorySize);
        for (qsizetype a = 0; a < memory.size(); ++a)
            memory[a] = static_cast<char>(a * 7 + (a >> 8) + 1);
    }

    // The message (length byte first) that a frame written by the engine carries.
    QByteArray messageIn(const QByteArray& frame) const {
        if (tcp_) return frame.mid(2, static_cast<std::uint8_t>(frame[2]) + 1);
        QByteArray body;
        for (qsizetype i = 1; i + 1 < frame.size(); ++i) {
            if (frame[i] == char(kFrameEscape)) ++i;
            body.append(frame[i]);
        }
        return body.left(static_cast<std::uint8_t>(body[0]) + 1);
    }

    // What reaches the engine for a reply: the network frame, or on the serial
    // link the acknowledgement byte and the panel frame.
    QByteArray wire(const Message& reply) const {
        return tcp_ ? networkFrame(reply) : QByteArray(1, '\x06') + panelFrame(reply);
    }

    Message replyTo(const QByteArray& message) {
        const auto code = static_cast<std::uint8_t>(message[1]);
        const auto replyCode = static_cast<std::uint8_t>(code | kReplyBit);
        switch (static_cast<RequestCode>(code)) {
        case RequestCode::Password:
            return Message(authCode);
        case RequestCode::ReadMemory:
        case RequestCode::WriteMemory:
        case RequestCode::WriteEventCodes: {
            const int width = catalog::isLargePanel(model_) ? 3 : 2;
            std::uint32_t address = 0;
            for (int i = 0; i < width; ++i)
                address = address << 8 | static_cast<std::uint8_t>(message[2 + i]);
            const int count = static_cast<std::uint8_t>(message[2 + width]);
            log.push_back({code, address, count});
            if (code == static_cast<std::uint8_t>(RequestCode::ReadMemory))
                return Message(replyCode, memory.mid(address, count));
            memory.replace(address, count, message.mid(3 + width, count));
            return Message(replyCode);
        }
        default:
            return Message(replyCode, onlinePayload);
        }
    }

    std::uint8_t authCode = 80;
    QByteArray onlinePayload = QByteArray::fromHex("0102030405");
    QByteArray memory;
    std::vector<MemoryExchange> log;

  private:
    bool tcp_;
    catalog::ModelCode model_;
};

struct SessionRig {
    explicit SessionRig(LinkKind kind = LinkKind::LanTcp, catalog::ModelCode model = 24)
        : panel(kind, model), image(configurationImageSize(model), '\0') {
        config.kind = kind;
        config.model = model;
        config.remotePassword = QStringLiteral("123456");
        engine.setImages({&image});
    }

    void start() { engine.start(config); }
    // Starts the session and lets the panel accept the refresh and the password.
    void connect() {
        start();
        answerAll();
        ASSERT_EQ(engine.sessionState(), SessionState::Idle);
    }

    QByteArray lastMessage() const { return panel.messageIn(transport.writes.back()); }
    // The panel's answer to the last frame written, as it comes over the link.
    QByteArray answerBytes() { return panel.wire(panel.replyTo(lastMessage())); }
    void feed(const QByteArray& bytes) { engine.onBytesReceived(bytes); }
    void answer() {
        answered = transport.writes.size();
        feed(answerBytes());
    }
    // Answers every frame the engine writes until it writes no more.
    void answerAll() {
        for (int guard = 0; guard < 10'000 && answered < transport.writes.size(); ++guard)
            answer();
    }
    void wait(std::int64_t ms) {
        clock.advance(ms);
        engine.tick();
    }

    // What a whole-configuration download leaves in the image: the panel's
    // bytes at every address of the plan, zero elsewhere.
    QByteArray downloadedImage() const {
        QByteArray expected(image.size(), '\0');
        for (const AddressRange& range : wholeConfigurationPlan(config.model, config.firmware).ranges)
            for (std::uint32_t a = range.first; a <= range.last && a < std::uint32_t(expected.size()); ++a)
                expected[a] = panel.memory[a];
        return expected;
    }

    ManualClock clock;
    FakeTransport transport;
    RecordingSessionListener listener;
    FakePanel panel;
    QByteArray image;
    SessionConfig config;
    SessionEngine engine{clock, transport, listener};
    std::size_t answered = 0;
};

} // namespace vxp::link::testing
