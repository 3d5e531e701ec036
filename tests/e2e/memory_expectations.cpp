/*
 * Builds the results a transfer should leave, starting from the seeded memory the simulator also
 * starts from. randomMemory reproduces that memory, and copyRanges lays chosen address ranges of
 * one image over another to form the expected file or panel memory. merged and without turn range
 * lists into the sorted, joined form the simulator reports, so the two compare with EXPECT_EQ.
 * firstDifference reduces a failed image comparison to one line, and fileContents reads the file
 * vxp wrote.
 */
#include "memory_expectations.h"

#include "panel_memory.h"

#include <QFile>

#include <algorithm>
#include <sstream>

namespace vxp::link {
// Because this overload sits in AddressRange's own namespace, gtest finds it and prints a failed
// range comparison as "first-last" instead of raw bytes.
void PrintTo(const AddressRange& range, std::ostream* out) {
    *out << range.first << "-" << range.last;
}
} // namespace vxp::link

namespace vxp::e2e {

QByteArray randomMemory(std::uint64_t seed) {
    sim::PanelMemory memory;
    memory.fillRandom(seed);
    return memory.bytes();
}

// The shift moves only the write position, never the read. For example, range 100-109 with shift
// 100 copies source[100..109] into target[0..9].
void copyRanges(QByteArray& target, const QByteArray& source, std::span<const link::AddressRange> ranges,
                std::uint32_t shift) {
    for (const link::AddressRange& range : ranges)
        target.replace(range.first - shift, range.length(), source.mid(range.first, range.length()));
}

std::vector<link::AddressRange> merged(std::span<const link::AddressRange> ranges) {
    std::vector<link::AddressRange> sorted(ranges.begin(), ranges.end());
    // The ranges are sorted by start so that each one can only join the last range already kept.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<link::AddressRange> result;
    for (const link::AddressRange& range : sorted) {
        // Touching ranges join as well as overlapping ones: {0,9} then {10,19} becomes {0,19}.
        // Taking the max keeps {0,9} whole when {5,7} follows it.
        if (!result.empty() && range.first <= result.back().last + 1)
            result.back().last = std::max(result.back().last, range.last);
        else
            result.push_back(range);
    }
    return result;
}

std::vector<link::AddressRange> without(std::span<const link::AddressRange> ranges, link::AddressRange hole) {
    std::vector<link::AddressRange> result;
    for (const link::AddressRange& range : merged(ranges)) {
        // A range that misses the hole is kept as it is. One that meets the hole keeps only the
        // parts outside it: {0,99} without {40,59} gives {0,39} and {60,99}, and a range lying
        // inside the hole is dropped.
        if (range.last < hole.first || range.first > hole.last) {
            result.push_back(range);
            continue;
        }
        if (range.first < hole.first) result.push_back({range.first, hole.first - 1});
        if (range.last > hole.last) result.push_back({hole.last + 1, range.last});
    }
    return result;
}

std::string firstDifference(const QByteArray& expected, const QByteArray& actual) {
    std::ostringstream text;
    // Sizes are compared first, so std::mismatch never runs past the end of actual.
    if (expected.size() != actual.size()) {
        text << "size " << actual.size() << ", expected " << expected.size();
        return text.str();
    }
    const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin());
    if (mismatch.first == expected.end()) return {};
    // std::hex comes after the offset, so the offset prints in decimal and the two bytes print in
    // hex.
    text << "offset " << (mismatch.first - expected.begin()) << ": 0x" << std::hex
         << int(static_cast<std::uint8_t>(*mismatch.second)) << ", expected 0x"
         << int(static_cast<std::uint8_t>(*mismatch.first));
    return text.str();
}

QByteArray fileContents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so firstDifference reports it as size 0 and the
    // test fails instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace vxp::e2e
