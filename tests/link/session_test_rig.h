#pragma once
// A session engine wired to a panel on an in-memory link, which records what
// is written and answers from its own memory when the test says so, and to a
// listener that records what the engine reports.
#include "link/command_set.h"
#include "link/frames.h"
#include "link/session_engine.h"
#include "link/transfer_plan.h"

#include "in_memory_panel.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace vxp::link::testing {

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

struct SessionRig {
    explicit SessionRig(LinkKind kind = LinkKind::LanTcp, catalog::ModelCode model = 24)
        : panel(kind, model), image(configurationImageSize(model), '\0') {
        config.kind = kind;
        config.model = model;
        config.remotePassword = QStringLiteral("123456");
        engine.setImages({&image});
        QObject::connect(&panel, &Transport::bytesReceived,
                         [this](const QByteArray& chunk) { engine.onBytesReceived(chunk); });
        QObject::connect(&panel, &Transport::closed, [this] { engine.onTransportClosed(); });
    }

    void start() { engine.start(config); }
    // Starts the session and lets the panel accept the refresh and the password.
    void connect() {
        start();
        panel.answerAll();
        ASSERT_EQ(engine.sessionState(), SessionState::Idle);
    }

    // The message of the last frame the engine wrote.
    QByteArray lastMessage() const { return panel.messageIn(panel.writes().back()); }
    std::size_t writes() const { return panel.writes().size(); }
    void feed(const QByteArray& bytes) { panel.inject(bytes); }
    // What the panel answers with its own authentication code.
    void setAuthReply(std::uint8_t code) {
        panel.reconfigure([code](sim::PanelConfig& c) { c.authReply = code; });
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
                expected[a] = panel.memory().bytes()[a];
        return expected;
    }

    ManualClock clock;
    sim::InMemoryPanel panel;
    RecordingSessionListener listener;
    QByteArray image;
    SessionConfig config;
    SessionEngine engine{clock, panel, listener};
};

} // namespace vxp::link::testing
