/*
 * Feeds request frames in wire form straight into a SerialPanel, with no port in between, and
 * checks the exact bytes it answers: for each request, one acknowledgement byte and then the
 * framed reply. The Panel helper declares memory and counters before behaviour and panel, so both
 * already exist when the constructor builds behaviour and panel from them.
 */
#include "serial_panel.h"

#include "link/frames.h"

#include <gtest/gtest.h>

namespace vxp::sim {
namespace {

struct Panel {
    Panel() : behaviour(PanelConfig{}, memory, counters), panel(behaviour, counters) {}

    PanelMemory memory;
    SimCounters counters;
    PanelBehaviour behaviour;
    SerialPanel panel;
};

QByteArray wire(const link::Message& request) {
    return link::panelFrame(request);
}

QByteArray answerOf(const link::Message& reply) {
    // Each answer on the wire is a single kSerialAck byte followed by the reply frame.
    return QByteArray(1, kSerialAck) + link::panelFrame(reply);
}

TEST(SerialPanel, refresh_answersAcknowledgementThenTheReplyFrame) {
    Panel p;
    const SerialPanelOutput output = p.panel.feed(wire(link::Message(0x10)));
    EXPECT_EQ(output.bytes, QByteArray::fromHex("06020190856303"));
    EXPECT_FALSE(output.hangUp);
}

TEST(SerialPanel, passwordAndHangUp_areAnsweredInOrderAndTheHangUpEndsTheExchange) {
    Panel p;
    const link::Message password(0x11, QByteArray::fromHex("1A3A5A34")); // 103050
    const SerialPanelOutput output = p.panel.feed(wire(link::Message(0x10)) + wire(password) +
                                                  wire(link::Message(0x15)) + wire(link::Message(0x10)));
    // Only three answers appear although four requests were fed: after the hang-up request (0x15)
    // is answered, the trailing refresh is ignored, and input keeps being ignored until reset().
    EXPECT_EQ(output.bytes, answerOf(link::Message(0x90)) + answerOf(link::Message(kAuthWrongPassword)) +
                                answerOf(link::Message(0x95)));
    EXPECT_TRUE(output.hangUp);
    EXPECT_EQ(p.panel.lastAuthReply(), kAuthWrongPassword);
    EXPECT_TRUE(p.panel.feed(wire(link::Message(0x10))).bytes.isEmpty()) << "hung up";
    p.panel.reset();
    EXPECT_EQ(p.panel.lastAuthReply(), std::nullopt);
    EXPECT_EQ(p.panel.feed(wire(link::Message(0x10))).bytes, answerOf(link::Message(0x90)));
}

} // namespace
} // namespace vxp::sim
