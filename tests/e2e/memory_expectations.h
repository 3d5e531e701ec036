#pragma once
// What a transfer should leave behind, built from the simulator's known
// initial memory: images and memories with chosen address ranges copied in,
// range sets as the simulator reports them, and the first byte where two
// images differ (a readable failure instead of thousands).
#include "link/transfer_plan.h"

#include <QByteArray>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace vxp::link {
void PrintTo(const AddressRange& range, std::ostream* out);
}

namespace vxp::e2e {

// The simulator's memory after --random-memory seed.
QByteArray randomMemory(std::uint64_t seed);

// Copies source[first..last] of every range to target from (first - shift) on.
void copyRanges(QByteArray& target, const QByteArray& source, std::span<const link::AddressRange> ranges,
                std::uint32_t shift = 0);

// The ranges as the simulator reports a set of addresses: sorted, with
// overlapping and touching ranges merged.
std::vector<link::AddressRange> merged(std::span<const link::AddressRange> ranges);
// The merged ranges without the addresses of hole.
std::vector<link::AddressRange> without(std::span<const link::AddressRange> ranges, link::AddressRange hole);

// Empty when equal; otherwise the sizes or the first differing offset.
std::string firstDifference(const QByteArray& expected, const QByteArray& actual);

QByteArray fileContents(const QString& path);

} // namespace vxp::e2e
