// Any bytes as a queued online reply: the first byte chooses the model (and
// so the frame), the rest is the reply message from its length byte on.
// Every status decoder reads it, as the model's frame and as the large
// panel's (model 37, whose replies are the longest), and the partition
// settings take it as a working copy. The copy is exactly sized, so the sanitizers catch a read past it.
#include "online/arm_controls.h"
#include "online/communicator_decoder.h"
#include "online/general_status_decoder.h"
#include "online/panel_reply_decoders.h"
#include "online/trouble_decoder.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vxp::online;
    if (size < 1) return 0;
    const vxp::catalog::ModelCode model = data[0];
    const FrameKind frame = frameKindFor(model);
    const std::vector<std::uint8_t> message(data + 1, data + size);
    const ReplyBytes payload =
        replyPayload(QByteArrayView(message.data(), static_cast<qsizetype>(message.size())));

    for (const ReplyBytes bytes : {payload, ReplyBytes(message)}) {
        for (const FrameKind decoding : {frame, FrameKind::Large}) {
            const GeneralStatus status = decodeGeneralStatus(decoding, bytes);
            armedFor(ArmTarget::Both, true, status.partitionsArmed);
            anyOfFirstFourArmed(status.partitionsArmed);
            decodeTroubles(decoding, model, bytes);
            decodeFunctionStatus(decoding, model, bytes);
            decodeBypassedZones(decoding, bytes);
            decodeBusDevices(decoding, bytes);
        }
        decodeArmReply(bytes);
        decodeDownloadProgress(bytes);
        decodeCommunicatorStatus(bytes);
    }
    partitionSettingsFrom(message);
    return 0;
}
