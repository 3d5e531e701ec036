#pragma once
// How the program reaches the panel, and what the operator asked the link to do.
#include <cstdint>

namespace vxp::link {

enum class LinkKind : std::uint8_t {
    Modem = 1,
    LanTcp = 2,
    ReceiverAccount = 4,
    SerialCable = 5,
    CloudRelay = 6,
};

// Modem and serial cable speak the stuffed panel frame; the rest are TCP.
constexpr bool isTcpLink(LinkKind kind) {
    return kind == LinkKind::LanTcp || kind == LinkKind::ReceiverAccount || kind == LinkKind::CloudRelay;
}

enum class RequestedAction : std::uint8_t {
    Connect = 0,
    ConnectOnly = 1,
    DownloadConfiguration = 2,
    DownloadNames = 3,
    DownloadEvents = 4,
    DownloadDevices = 5,
    UploadConfiguration = 6,
    UploadNames = 7,
    UploadDevices = 9,
    AnswerCallBack = 10,
};

constexpr bool isTransferAction(RequestedAction action) {
    const auto code = static_cast<std::uint8_t>(action);
    return code >= 2 && code <= 9;
}

} // namespace vxp::link
