#pragma once
// The program's side of a relay link for the simulator tests: a real TCP
// transport to the relay, a relay handshake and then a session engine over
// the same socket, as the connection dialog wires them. Time is a manual
// clock, so a test decides when a time-out has passed; the tick still runs
// every 100 ms of real time.
#include "../support/core_application.h"
#include "link/account_handshake.h"
#include "link/clock.h"
#include "link/cloud_handshake.h"
#include "link/relay_handshake_listener.h"
#include "link/session_engine.h"
#include "link/session_listener.h"
#include "link/tcp_transport.h"
#include "relay_simulator.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace vxp::sim::testing {

// A relay simulator listening on a free port, from its command line (without
// the program and mode words); null, with the test failed, when it cannot start.
template <typename Options>
std::unique_ptr<RelaySimulator> startRelay(const std::variant<Options, UsageText, QString>& parsed,
                                           RelaySimulator::Created (*create)(const Options&,
                                                                             PanelBehaviour::WallClock)) {
    if (!std::holds_alternative<Options>(parsed)) {
        ADD_FAILURE() << "command line refused";
        return nullptr;
    }
    auto created = create(std::get<Options>(parsed), {});
    if (const auto* error = std::get_if<QString>(&created)) {
        ADD_FAILURE() << error->toStdString();
        return nullptr;
    }
    auto simulator = std::move(std::get<std::unique_ptr<RelaySimulator>>(created));
    if (!simulator->listen(0)) {
        ADD_FAILURE() << simulator->errorString().toStdString();
        return nullptr;
    }
    return simulator;
}

inline std::unique_ptr<RelaySimulator> startReceiver(const QStringList& arguments) {
    return startRelay(parseReceiverSimOptions(QStringList{QStringLiteral("vxp-panelsim")} + arguments),
                      &RelaySimulator::receiver);
}

inline std::unique_ptr<RelaySimulator> startCloudRelay(const QStringList& arguments) {
    return startRelay(parseCloudSimOptions(QStringList{QStringLiteral("vxp-panelsim")} + arguments),
                      &RelaySimulator::cloud);
}

template <typename Handshake, typename HandshakeConfig>
class RelayLinkDriver final : public link::RelayHandshakeListener, public link::SessionListener {
  public:
    RelayLinkDriver(quint16 relayPort, HandshakeConfig config)
        : transport_(QStringLiteral("127.0.0.1"), relayPort) {
        QObject::connect(&transport_, &link::Transport::opened, [this, config] { handshake.start(config); });
        QObject::connect(&transport_, &link::Transport::bytesReceived, [this](const QByteArray& chunk) {
            if (linkedPathCode)
                engine.onBytesReceived(chunk);
            else
                handshake.onBytesReceived(chunk);
        });
        QObject::connect(&transport_, &link::Transport::closed, [this] {
            ++closedByPeer;
            if (linkedPathCode)
                engine.onTransportClosed();
            else
                handshake.onTransportClosed();
        });
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            handshake.tick();
            engine.tick();
        });
        session.kind = std::is_same_v<Handshake, link::CloudHandshake> ? link::LinkKind::CloudRelay
                                                                       : link::LinkKind::ReceiverAccount;
        session.model = 24;
        session.remotePassword = QStringLiteral("123456");
        ticker_.start(100);
        transport_.open();
    }
    ~RelayLinkDriver() override {
        // The socket's last signals must not reach the half-destroyed driver.
        QObject::disconnect(&transport_, nullptr, nullptr, nullptr);
        transport_.close();
    }

    // Waits (in real time) until the condition holds; false after 5 s.
    template <typename Condition> bool waitFor(Condition condition) {
        return QTest::qWaitFor(condition, 5000);
    }
    bool connected() const { return completed > 0; }
    // Lets time pass for the handshake and the session, then ticks once.
    void advance(std::int64_t ms) {
        clock.advance(ms);
        handshake.tick();
        engine.tick();
    }

    // RelayHandshakeListener
    void statusChanged(const QString& line) override { statusLines.push_back(line); }
    void linked(int relayPathCode) override {
        linkedPathCode = relayPathCode;
        session.relayPathCode = relayPathCode;
        engine.start(session);
    }
    void failed(std::optional<link::SessionEnd> reason, const QString& closingStatus) override {
        ++handshakeFailures;
        handshakeFailure = reason;
        handshakeClosingStatus = closingStatus;
        transport_.close();
    }

    // SessionListener
    void progressChanged(std::int64_t, std::int64_t) override {}
    void actionCompleted() override { ++completed; }
    void sessionFailed(link::SessionEnd reason) override { sessionFailures.push_back(reason); }
    void showMessage(const link::LinkMessage&) override {}
    void monitoringEnded(bool) override {}
    void linkClosed() override { ++linkClosedCount; }

    link::ManualClock clock;
    link::SessionConfig session;
    std::vector<QString> statusLines;
    std::optional<int> linkedPathCode;
    int handshakeFailures = 0;
    std::optional<link::SessionEnd> handshakeFailure;
    QString handshakeClosingStatus;
    std::vector<link::SessionEnd> sessionFailures;
    int completed = 0;
    int closedByPeer = 0;
    int linkClosedCount = 0;

  private:
    link::TcpTransport transport_;
    QTimer ticker_;

  public:
    Handshake handshake{clock, transport_, *this};
    link::SessionEngine engine{clock, transport_, *this};
};

using AccountLinkDriver = RelayLinkDriver<link::AccountHandshake, link::AccountHandshakeConfig>;
using CloudLinkDriver = RelayLinkDriver<link::CloudHandshake, link::CloudHandshakeConfig>;

} // namespace vxp::sim::testing
