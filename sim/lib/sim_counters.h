#pragma once
// What the simulator saw and did, kept so end-to-end tests can assert on it
// (which commands came, which addresses were written) and printed as one JSON
// line when the program ends.
#include "address_ranges.h"

#include <QByteArray>

#include <cstdint>
#include <map>

namespace vxp::sim {

struct SimCounters {
    std::map<std::uint8_t, std::uint64_t> requestsByCommand;
    AddressRanges writtenAddresses;
    AddressRanges readAddresses;
    std::uint64_t bytesWritten = 0;
    std::uint64_t bytesRead = 0;
    std::uint64_t malformedRequests = 0; // valid frame, request not understood
    std::uint64_t crcErrors = 0;
    std::uint64_t bytesDiscarded = 0; // garbage between frames
    std::uint64_t repliesSent = 0;
    std::uint64_t repliesDropped = 0;
    std::uint64_t repliesCorrupted = 0;
    std::uint64_t connections = 0;

    // One line of compact JSON; command codes are keys like "0x12", address
    // ranges inclusive [first, last] pairs.
    QByteArray toJson() const;
};

} // namespace vxp::sim
