/*
 * Builds value options with their takers and runs QCommandLineParser in two steps. parseOptions
 * registers the options and splits the line, then takeValues hands each value to its taker.
 */
#include "cli/option_values.h"

namespace vxp::cli {

QCommandLineOption valued(const char* name, const char* valueName, const char* description) {
    return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description),
                              QString::fromLatin1(valueName));
}

std::optional<std::int64_t> number(const QString& text) {
    bool ok = false;
    // The 0x prefix is matched case-insensitively, so "0x1F" and "0X1F" give 31, while "1F" is
    // refused.
    const qlonglong value = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
                                ? text.mid(2).toLongLong(&ok, 16)
                                : text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

ValueTaker textInto(QString& target) {
    // The taker holds a reference, so target must outlive it.
    return [&target](const QString& value) -> std::optional<QString> {
        target = value;
        return std::nullopt;
    };
}

ValueTaker endpointInto(QString& host, quint16& port, const char* message) {
    return [&host, &port, message](const QString& value) -> std::optional<QString> {
        // The last colon splits host from port and must not come first: "panel:9009" gives panel
        // and 9009, while ":9009", "panel" and "panel:0" are refused.
        const qsizetype colon = value.lastIndexOf(QChar(':'));
        bool ok = false;
        const uint number = colon > 0 ? value.mid(colon + 1).toUInt(&ok) : 0;
        if (!ok || number == 0 || number > 65535) return QString::fromLatin1(message);
        host = value.left(colon);
        port = static_cast<quint16>(number);
        return std::nullopt;
    };
}

std::optional<QString> parseOptions(QCommandLineParser& parser, const QStringList& arguments,
                                    std::span<const ValueOption> valueOptions,
                                    const QList<QCommandLineOption>& flags, QStringList& positionals) {
    for (const ValueOption& valueOption : valueOptions)
        parser.addOption(valueOption.option);
    parser.addOptions(flags);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) return parser.errorText();
        const QString& name = unknown.first();
        // A one-letter unknown option is shown with one dash and a longer one with two; other
        // failures, such as a missing value, keep the parser's own text.
        return QStringLiteral("unknown option %1%2").arg(name.size() == 1 ? "-" : "--", name);
    }
    positionals = parser.positionalArguments();
    return std::nullopt;
}

std::optional<QString> takeValues(const QCommandLineParser& parser,
                                  std::span<const ValueOption> valueOptions) {
    for (const ValueOption& valueOption : valueOptions)
        for (const QString& value : parser.values(valueOption.option))
            if (auto refusal = valueOption.take(value)) return refusal;
    return std::nullopt;
}

} // namespace vxp::cli
