#include "relay_frame_parser.h"

#include "link/frames.h"
#include "link/relay_requests.h"

namespace vxp::sim {
namespace {

// The count byte's value plus the count byte and the check byte.
constexpr int kCountAndCheck = 2;

// A byte that is no command the relay knows cannot start a frame, so a stray
// count byte does not hold back the frames behind it.
bool isRelayCommand(std::uint8_t byte) {
    using link::RelayCommand;
    for (const RelayCommand command :
         {RelayCommand::ApplicationId, RelayCommand::AccountVerify, RelayCommand::SetLink,
          RelayCommand::CloudLink, RelayCommand::CompanyCode})
        if (byte == static_cast<std::uint8_t>(command)) return true;
    return byte == link::kNetworkMarker;
}

bool checkByteMatches(QByteArrayView frame) {
    std::uint8_t sum = 0;
    for (qsizetype i = 0; i + 1 < frame.size(); ++i)
        sum ^= static_cast<std::uint8_t>(frame[i]);
    return static_cast<std::uint8_t>(~sum) == static_cast<std::uint8_t>(frame.back());
}

} // namespace

ParsedRelayChunk RelayFrameParser::feed(QByteArrayView chunk) {
    pending_.append(chunk);
    ParsedRelayChunk result;
    qsizetype start = 0;
    while (start < pending_.size()) {
        const int count = static_cast<std::uint8_t>(pending_[start]);
        if (count > 0 && pending_.size() - start < 2) break;
        // A frame holds at least its command, and one this relay knows.
        if (count == 0 || !isRelayCommand(static_cast<std::uint8_t>(pending_[start + 1]))) {
            ++start;
            ++result.bytesDiscarded;
            continue;
        }
        const qsizetype size = count + kCountAndCheck;
        if (pending_.size() - start < size) break;
        const QByteArrayView frame = QByteArrayView(pending_).sliced(start, size);
        if (!checkByteMatches(frame)) {
            ++start;
            ++result.badFrames;
            continue;
        }
        result.frames.push_back(frame.toByteArray());
        start += size;
    }
    pending_.remove(0, start);
    return result;
}

} // namespace vxp::sim
