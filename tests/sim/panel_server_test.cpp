/*
 * Runs a PanelServer on a loopback TCP port and drives a whole exchange: refresh, password, memory
 * read and hang-up. Each request goes out in a network frame, and each reply is parsed back with a
 * NetworkFrameParser. The fixture seeds panel memory and builds the PanelBehaviour the server
 * uses. After the client is disconnected, the test checks the counters shared by the behaviour and
 * the server.
 */
#include "../support/core_application.h"
#include "panel_server.h"

#include "link/frames.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace vxp::sim {
namespace {

class PanelServerTest : public testing::Test {
  protected:
    // These four bytes at 0x0100 are what the read request later gets back.
    PanelServerTest() {
        memory.write(0x0100, QByteArray("\x11\x22\x33\x44", 4));
        PanelConfig config;
        // The password the behaviour is built with; the 0x11 request below expects the reply 01
        // 50.
        config.password = QStringLiteral("123456");
        behaviour = std::make_unique<PanelBehaviour>(config, memory, counters);
    }

    // Sends one request and waits for the one reply message it brings.
    std::optional<QByteArray> exchange(QTcpSocket& client, const link::Message& request) {
        client.write(link::networkFrame(request));
        std::vector<QByteArray> messages;
        // Polls for up to 5000 ms, and each poll feeds whatever has arrived to the shared replies
        // parser, so a reply split over several reads is joined.
        const bool arrived = QTest::qWaitFor(
            [&] {
                if (client.bytesAvailable() > 0) {
                    const ParsedChunk parsed = replies.feed(client.readAll());
                    messages.insert(messages.end(), parsed.messages.begin(), parsed.messages.end());
                }
                return !messages.empty();
            },
            5000);
        // Null when nothing arrived in time, or when one read brought more than one message, since
        // the wait stops at the first non-empty result.
        if (!arrived || messages.size() != 1) return std::nullopt;
        return messages.front();
    }

    // As the first member it is built before the server and sockets the test body creates.
    test_support::CoreApplication app;
    PanelMemory memory;
    SimCounters counters;
    std::unique_ptr<PanelBehaviour> behaviour;
    // Kept across exchanges, so an unfinished frame left after one read is completed by the next.
    NetworkFrameParser replies; // replies travel in the same network frames as requests
};

TEST_F(PanelServerTest, refreshPasswordReadAndHangUp_overLoopbackTcp) {
    FaultInjector faults({});
    PanelServer server(*behaviour, faults, counters);
    // Port 0 lets the system pick a free port, which port() then reports.
    ASSERT_TRUE(server.listen(0)) << server.errorString().toStdString();
    ASSERT_NE(server.port(), 0);

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(client.waitForConnected(5000));

    EXPECT_EQ(exchange(client, link::Message(0x10)), QByteArray("\x01\x90", 2));
    EXPECT_EQ(exchange(client, link::Message(0x11, QByteArray("\x12\x34\x56\x34", 4))),
              QByteArray("\x01\x50", 2));
    // Data 01 00 04 asks for the seeded region: the reply carries the four bytes written at
    // 0x0100.
    EXPECT_EQ(exchange(client, link::Message(0x12, QByteArray("\x01\x00\x04", 3))),
              QByteArray("\x05\x92\x11\x22\x33\x44", 6));
    EXPECT_EQ(exchange(client, link::Message(0x15)), QByteArray("\x01\x95", 2));
    // After the 0x15 request the server is expected to close the connection within 5 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000));

    EXPECT_EQ(counters.connections, 1u);
    EXPECT_EQ(counters.repliesSent, 4u);
    // The range 256 to 259 is 0x0100 to 0x0103, the four bytes the read returned, given with both
    // ends included.
    EXPECT_EQ(counters.readAddresses.ranges(),
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{256, 259}}));
}

} // namespace
} // namespace vxp::sim
