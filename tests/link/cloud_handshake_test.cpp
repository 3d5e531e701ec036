/*
 * Runs CloudHandshake against the scripted relay, where starting writes one link request built
 * from a MAC address given as text. A single acknowledgement byte links with path code 0. Silence
 * gets one more attempt after kCloudAttemptWaitMs. A second silence, a closed line, or traffic
 * with no acknowledgement ends in a failure with no reason and the no-answer status.
 */
#include "link/cloud_handshake.h"

#include "relay_test_rig.h"

#include <gtest/gtest.h>

namespace vxp::link {
namespace {

using testing::HandshakeRig;
using testing::noise;
using testing::relayAnswer;
using testing::statusLine;

// A one-byte frame holding only the acknowledgement value.
const QByteArray kAck(1, static_cast<char>(kCloudAcknowledgement));

struct CloudRig : HandshakeRig<CloudHandshake> {
    CloudRig() { handshake.start({QStringLiteral("00:1A:3F:FF:0B:C2")}); }

    void expectFailedWithoutAnswer() const {
        EXPECT_FALSE(handshake.running());
        EXPECT_EQ(lastStatus(), statusLine("Não recebeu resposta de Norvalis Cloud"));
        ASSERT_EQ(listener.failures.size(), 1u);
        EXPECT_EQ(listener.failures[0].reason, std::nullopt);
        EXPECT_TRUE(listener.linkedPathCodes.empty());
    }
};

TEST(CloudHandshakeTest, acknowledged_linkedWithoutRelayPathCode) {
    CloudRig rig;
    // The MAC text appears in the request as six bytes with the colons dropped.
    const QByteArray request = QByteArray::fromHex("12E504"
                                                   "0000000000000000"
                                                   "001A3FFF0BC2"
                                                   "0045"
                                                   "5A");
    EXPECT_EQ(rig.transport.writes(), std::vector<QByteArray>{request});
    EXPECT_EQ(rig.lastStatus(), statusLine("Aguardando resposta de Norvalis Cloud"));
    rig.feed(kAck);
    EXPECT_FALSE(rig.handshake.running());
    EXPECT_EQ(rig.listener.linkedPathCodes, std::vector<int>{0});
    EXPECT_TRUE(rig.listener.failures.empty());
}

TEST(CloudHandshakeTest, silentOnce_secondAttemptOnChannelF) {
    CloudRig rig;
    // One millisecond before the wait ends only the first request exists; at the deadline the
    // second one goes out.
    rig.wait(kCloudAttemptWaitMs - 1);
    EXPECT_EQ(rig.transport.writes().size(), 1u);
    rig.wait(1);
    ASSERT_EQ(rig.transport.writes().size(), 2u);
    EXPECT_EQ(rig.transport.writes()[1],
              cloudLinkRequest(parseMacText(QStringLiteral("00:1A:3F:FF:0B:C2")), false));
    EXPECT_EQ(rig.handshake.attempt(), 2);
    // A relay answer arriving ahead of the acknowledgement does not stop the link.
    rig.feed(relayAnswer(0xE5, 1) + kAck);
    EXPECT_EQ(rig.listener.linkedPathCodes, std::vector<int>{0});
}

TEST(CloudHandshakeTest, silentTwice_noAnswerFromTheCloud) {
    CloudRig rig;
    rig.wait(kCloudAttemptWaitMs);
    rig.wait(kCloudAttemptWaitMs - 1);
    EXPECT_TRUE(rig.handshake.running());
    rig.wait(1);
    EXPECT_EQ(rig.requests(), (std::vector<std::string>{"E5", "E5"}));
    rig.expectFailedWithoutAnswer();
}

TEST(CloudHandshakeTest, relayCloses_endsAtOnce) {
    CloudRig rig;
    rig.transport.dropLine();
    rig.handshake.onTransportClosed();
    EXPECT_EQ(rig.transport.writes().size(), 1u);
    rig.expectFailedWithoutAnswer();
}

TEST(CloudHandshakeTest, garbageWithoutAcknowledgement_endsAfterTwoAttempts) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        CloudRig rig;
        for (int chunk = 0; chunk < 16; ++chunk)
            rig.feed(noise(4096, seed * 100 + chunk, kCloudAcknowledgement));
        // Three attempt waits cover both attempts, so the handshake has given up by then.
        rig.runFor(3 * kCloudAttemptWaitMs);
        rig.expectFailedWithoutAnswer();
    }
}

} // namespace
} // namespace vxp::link
