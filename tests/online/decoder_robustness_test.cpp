// Every decoder on random and truncated replies: it must stay inside the bytes
// it is given (the sanitizer build checks that) and keep its fixed shapes.
#include "online/communicator_decoder.h"
#include "online/general_status_decoder.h"
#include "online/panel_reply_decoders.h"
#include "online/trouble_decoder.h"

#include "reply_fixture.h"

#include <QByteArrayView>

#include <gtest/gtest.h>

#include <random>

namespace vxp::online {
namespace {

// Every frame kind, so each decoder also meets bytes laid out for another frame.
constexpr FrameKind kFrames[] = {FrameKind::Standard, FrameKind::Orx330Net, FrameKind::Novo, FrameKind::Large,
                                 FrameKind::Communicator};
constexpr catalog::ModelCode kModels[] = {8, 16, 24, 30, 32, 37, 52, 65, 81, 0xFF};

// The zone-list sizes the general status must keep whatever the bytes or their count: 64 for Novo,
// 256 for Large, none for the communicator and 48 for the rest.
std::size_t zonesOf(FrameKind frame) {
    switch (frame) {
    case FrameKind::Novo:
        return 64;
    case FrameKind::Large:
        return 256;
    case FrameKind::Communicator:
        return 0;
    default:
        return 48;
    }
}

// Runs every decoder over one payload; calls without an assertion discard their result and can
// fail only through a read outside the payload.
void decodeEverything(ReplyBytes payload) {
    for (const FrameKind frame : kFrames) {
        const GeneralStatus status = decodeGeneralStatus(frame, payload);
        ASSERT_EQ(status.zonesOpen.size(), zonesOf(frame));
        ASSERT_EQ(status.zonesViolated.size(), zonesOf(frame));
        for (const catalog::ModelCode model : kModels) {
            const TroubleList troubles = decodeTroubles(frame, model, payload);
            // Trouble numbers stay within 0-224 on the large frame and within 0-71 on the others,
            // even for random bytes.
            for (const Trouble& trouble : troubles.troubles)
                ASSERT_TRUE(trouble.number >= 0 && trouble.number <= (frame == FrameKind::Large ? 224 : 71))
                    << trouble.number;
            decodeFunctionStatus(frame, model, payload);
        }
        decodeBypassedZones(frame, payload);
    }
    // Bus lists keep their full length even when the payload is empty.
    ASSERT_EQ(decodeBusDevices(FrameKind::Novo, payload).receivers.size(), 4u);
    ASSERT_EQ(decodeBusDevices(FrameKind::Large, payload).zoneExpanders.size(), 12u);
    decodeArmReply(payload);
    decodeDownloadProgress(payload);
    const CommunicatorStatus communicator = decodeCommunicatorStatus(payload);
    // The IMEI never exceeds 15 characters, however many nonzero bytes follow it.
    ASSERT_LE(communicator.imei.value_or(QString()).size(), 15);
}

TEST(DecoderRobustness, randomAndTruncatedReplies_decodeWithinTheirBytes) {
    // A fixed seed feeds the same bytes on every run, so a failing length can be replayed.
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t length = 0; length <= 300; ++length) {
        SCOPED_TRACE(length);
        Bytes bytes(length); // exactly sized, so a read past it is caught
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(byte(random));
        decodeEverything(bytes);
        // Also decodes whatever replyPayload makes of the same bytes taken as a whole reply.
        decodeEverything(replyPayload(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))));

        // All bits set fills every flag list and gives every field its largest value.
        const Bytes allSet(length, 0xFF);
        decodeEverything(allSet);
    }
}

} // namespace
} // namespace vxp::online
