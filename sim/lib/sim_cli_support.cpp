/*
 * Shared command-line helpers: line output that is flushed at once, number parsing in decimal or
 * hexadecimal with an upper bound, and a bound check over a list of numeric options.
 */
#include "sim_cli_support.h"

#include <QCommandLineParser>

namespace vxp::sim {

void printLine(std::FILE* stream, const QByteArray& line) {
    std::fputs(line.constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

std::optional<std::uint64_t> parseNumber(const QString& text, std::uint64_t maximum) {
    bool ok = false;
    // Accepts 0x or 0X. "0x1F" parses in base 16 to 31, while "31" parses in base 10. Text that
    // toULongLong rejects, including an empty string, gives nothing.
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const std::uint64_t value = hex ? text.mid(2).toULongLong(&ok, 16) : text.toULongLong(&ok, 10);
    if (!ok || value > maximum) return std::nullopt;
    return value;
}

std::optional<QString> numberBoundsProblem(const QCommandLineParser& parser,
                                           std::span<const NumberBound> bounds) {
    for (const NumberBound& bound : bounds) {
        const QCommandLineOption& option = *bound.option;
        // An option that is neither given nor defaulted is skipped, so a missing optional option
        // passes.
        if (!parser.isSet(option) && option.defaultValues().isEmpty()) continue;
        if (!parseNumber(parser.value(option), bound.maximum))
            return QStringLiteral("--%1: not a number from 0 to %2: %3")
                .arg(option.names().first())
                .arg(bound.maximum)
                .arg(parser.value(option));
    }
    return std::nullopt;
}

} // namespace vxp::sim
