#pragma once
// Small pieces every vxp-panelsim mode shares on its command line and output.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

class QCommandLineOption;
class QCommandLineParser;

namespace vxp::sim {

// Writes one line and flushes at once: tests wait for these lines.
void printLine(std::FILE* stream, const QByteArray& line);

// Decimal, or hexadecimal with a 0x prefix (firmware bytes read naturally as 0x50).
std::optional<std::uint64_t> parseNumber(const QString& text, std::uint64_t maximum);

// A numeric option and the largest value it takes.
struct NumberBound {
    const QCommandLineOption* option;
    std::uint64_t maximum;
};
// The message for the first option, given or with a default, whose value is
// not a number from 0 to its maximum; nothing when every one is.
std::optional<QString> numberBoundsProblem(const QCommandLineParser& parser,
                                           std::span<const NumberBound> bounds);

} // namespace vxp::sim
