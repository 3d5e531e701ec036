#pragma once
// How a session's messages travel over each kind of link: the network frame
// of every TCP link, or the stuffed panel frame of the modem and the serial
// cable. The session engine takes one of these when the session starts and
// asks it wherever the two differ, instead of asking for the link kind.
#include "link/connection_log.h"
#include "link/frame_listener.h"
#include "link/frame_receiver.h"
#include "link/frames.h"
#include "link/link_kind.h"
#include "link/link_state.h"
#include "link/session_config.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace vxp::link {

struct SessionFraming {
    // The message as it goes on the wire.
    QByteArray (*frame)(const Message& message);
    // The code the connection log files a sent frame under, from its command.
    std::uint8_t (*sentLogCode)(std::uint8_t command);
    LogFraming logFraming;
    // The receiver that cuts the link's bytes into frames and acceptances.
    std::unique_ptr<FrameReceiver> (*makeReceiver)(LinkState& state, FrameListener& listener);

    // A valid reply (`command` as received) that the session hands on to the
    // online page or to a partition read, while `lastCommand` is in flight.
    bool (*handsOnReply)(std::uint8_t command, std::uint8_t lastCommand);
    // Whether a reply of this code (bit 7 clear) answers the message in
    // flight; a transfer block waits for its own reply all the same.
    bool (*answersMessage)(std::uint8_t replyCode);
    // Whether a reply of this code answers a refresh.
    bool (*answersRefresh)(std::uint8_t replyCode);

    // How long the panel has to answer `command`.
    std::int64_t (*replyTimeoutMs)(std::uint8_t command, const SessionConfig& config);
    // Silence after which an idle session refreshes to keep the link up.
    std::int64_t inactivityMs;
    // Transfers walk the larger blocks and page entries of the network link.
    bool largeBlocks;
    // A session ended by the maximum connection time tells the operator in a message box.
    bool tellsMaxTimeReached;
};

const SessionFraming& sessionFraming(LinkKind kind);

} // namespace vxp::link
