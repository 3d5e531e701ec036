#pragma once
// Reply 31 of the GPRS communicator (model 81): product, firmware, digital
// input, GSM level, telephone line, line switch, output and IMEI.
#include "online/reply_bytes.h"
#include "online/status_model.h"

namespace vxp::online {

inline constexpr std::uint8_t kCommunicatorProduct = 81;

CommunicatorStatus decodeCommunicatorStatus(ReplyBytes payload);

} // namespace vxp::online
