#include "sim_cli_support.h"

namespace vxp::sim {

void printLine(std::FILE* stream, const QByteArray& line) {
    std::fputs(line.constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

std::optional<std::uint64_t> parseNumber(const QString& text, std::uint64_t maximum) {
    bool ok = false;
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const std::uint64_t value = hex ? text.mid(2).toULongLong(&ok, 16) : text.toULongLong(&ok, 10);
    if (!ok || value > maximum) return std::nullopt;
    return value;
}

} // namespace vxp::sim
