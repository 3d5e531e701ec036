#pragma once
// Small pieces every vxp-panelsim mode shares on its command line and output.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <optional>

namespace vxp::sim {

// Writes one line and flushes at once: tests wait for these lines.
void printLine(std::FILE* stream, const QByteArray& line);

// Decimal, or hexadecimal with a 0x prefix (firmware bytes read naturally as 0x50).
std::optional<std::uint64_t> parseNumber(const QString& text, std::uint64_t maximum);

} // namespace vxp::sim
