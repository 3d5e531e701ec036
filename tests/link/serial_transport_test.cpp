/*
 * Runs SerialTransport against a pseudo-terminal. The fixture counts the opened, failed and closed
 * signals and collects received chunks, and openSlave opens the slave end at 9600 baud. The tests
 * cover bytes in both directions, opens that fail, the far end closing, and a SerialReceiver fed
 * the transport's own chunks at every split point of a stuffed frame.
 */
#include "../support/core_application.h"
#include "link/serial_transport.h"

#include "link/frames.h"
#include "link/serial_receiver.h"
#include "pty_test_support.h"
#include "recording_frame_listener.h"

#include <gtest/gtest.h>

namespace vxp::link {
namespace {

using testing::hexText;
using testing::PtyMaster;
using testing::RecordingFrameListener;
using testing::waitUntil;

class SerialTransportTest : public ::testing::Test {
  protected:
    SerialTransportTest() {
        // The signals are connected before any test opens the port, so none is missed.
        QObject::connect(&transport, &Transport::opened, [this] { ++openedCount; });
        QObject::connect(&transport, &Transport::failed, [this](const QString&) { ++failedCount; });
        QObject::connect(&transport, &Transport::closed, [this] { ++closedCount; });
        QObject::connect(&transport, &Transport::bytesReceived, [this](const QByteArray& chunk) {
            received += chunk;
            ++chunks;
        });
    }

    // An ASSERT inside this helper returns only from the helper, so the calling test keeps running
    // after such a failure.
    void openSlave() {
        ASSERT_TRUE(pty.isValid());
        transport.setPortSettings({pty.slavePath(), 9600});
        transport.open();
        // open must report opened at once, before the event loop runs.
        ASSERT_EQ(openedCount, 1);
        ASSERT_TRUE(transport.isOpen());
    }

    // Members are destroyed in reverse order, so the application object outlives the transport and
    // the pty.
    test_support::CoreApplication app;
    PtyMaster pty;
    SerialTransport transport;
    int openedCount = 0;
    int failedCount = 0;
    int closedCount = 0;
    int chunks = 0;
    QByteArray received;
};

TEST_F(SerialTransportTest, openedPty_carriesBytesBothWays) {
    openSlave();
    // The transport passes the bytes as given; the 10 10 pair arrives unchanged.
    transport.write("\x02\x01\x10\x10\x06\x60\x03");
    EXPECT_EQ(pty.read(7), QByteArray("\x02\x01\x10\x10\x06\x60\x03"));
    ASSERT_TRUE(pty.write("\x06\x02\x01\x90\x85\x63\x03"));
    // The answer may arrive in several chunks, so the wait is for the total size, not for one
    // signal.
    EXPECT_TRUE(waitUntil([this] { return received.size() == 7; }));
    EXPECT_EQ(received, QByteArray("\x06\x02\x01\x90\x85\x63\x03"));
}

TEST_F(SerialTransportTest, deviceThatCannotOpen_failsAtOnce) {
    // A missing device and an empty path must each fail inside open and emit failed, two in all.
    for (const QString& device : {QStringLiteral("/dev/vxp-no-such-port"), QString()}) {
        transport.setPortSettings({device, 9600});
        transport.open();
        EXPECT_FALSE(transport.isOpen()) << device.toStdString();
    }
    EXPECT_EQ(failedCount, 2);
    EXPECT_EQ(openedCount, 0);
}

TEST_F(SerialTransportTest, farEndGone_reportsClosed) {
    openSlave();
    // Closing the master end drops the line; the transport must emit closed once and report itself
    // not open.
    pty.closeMaster();
    EXPECT_TRUE(waitUntil([this] { return closedCount == 1; }));
    EXPECT_FALSE(transport.isOpen());
}

// A read reply whose payload and CRC need stuffing, behind the acknowledgement
// byte: cut in two at every byte boundary, also right after an escape byte,
// each piece reaching the receiver as its own chunk.
TEST_F(SerialTransportTest, frameSplitAtEveryByteBoundary_yieldsTheOneMessage) {
    openSlave();
    // Each byte of the payload 02 10 03 41 10 is a value that needs stuffing.
    const Message reply(0x92, QByteArray::fromHex("0210034110"));
    const QByteArray wire = QByteArray(1, '\x06') + panelFrame(reply);
    ASSERT_GT(wire.count('\x10'), 2);

    // Counts cuts where the first piece ends on an escape, read from escapePending after that
    // piece arrives; at least three such cuts must occur.
    int cutsAfterAnEscape = 0;
    for (qsizetype cut = 1; cut < wire.size(); ++cut) {
        LinkState state;
        state.replyClass = ReplyClass::Pending;
        state.awaitingReply = true;
        RecordingFrameListener listener;
        SerialReceiver receiver(state, listener);
        // A fresh state and receiver for each cut, fed from the transport's signal and
        // disconnected at the end, so no later cut feeds an old receiver.
        const QMetaObject::Connection feeding = QObject::connect(
            &transport, &Transport::bytesReceived, [&](const QByteArray& chunk) { receiver.receive(chunk); });
        // The fixture's own connection keeps collecting alongside the feeding one, so its counters
        // are reset for each cut.
        received.clear();
        chunks = 0;

        ASSERT_TRUE(pty.write(wire.first(cut)));
        // The second piece is written only after the first has fully arrived, so each reaches the
        // receiver in its own chunk.
        ASSERT_TRUE(waitUntil([&] { return received.size() == cut; })) << "cut " << cut;
        if (state.escapePending) ++cutsAfterAnEscape;
        ASSERT_TRUE(pty.write(wire.sliced(cut)));
        ASSERT_TRUE(waitUntil([&] { return received.size() == wire.size(); })) << "cut " << cut;
        QObject::disconnect(feeding);

        EXPECT_GE(chunks, 2) << "cut " << cut;
        EXPECT_EQ(listener.messages, std::vector{hexText(reply.bytes())}) << "cut " << cut;
        EXPECT_EQ(state.replyClass, ReplyClass::Accepted) << "cut " << cut;
        EXPECT_EQ(state.receivePosition, 0u) << "cut " << cut;
    }
    EXPECT_GE(cutsAfterAnEscape, 3);
}

} // namespace
} // namespace vxp::link
