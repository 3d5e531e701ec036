#pragma once
// Command-line options that take a value, declared once: the option as
// QCommandLineParser knows it (name, value name, help line) beside what
// takes its value into the request, or says why the value is refused.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace vxp::cli {

// Stores the value, or gives the reason it is refused.
using ValueTaker = std::function<std::optional<QString>(const QString&)>;

struct ValueOption {
    QCommandLineOption option;
    ValueTaker take;
};

QCommandLineOption valued(const char* name, const char* valueName, const char* description);

// Decimal, or hexadecimal with a 0x prefix.
std::optional<std::int64_t> number(const QString& text);

// A number from min to max, times scale, into target; else the message.
template <typename Target>
ValueTaker integerInto(Target& target, std::int64_t min, std::int64_t max, const char* message,
                       std::int64_t scale = 1) {
    return [&target, min, max, message, scale](const QString& value) -> std::optional<QString> {
        const auto n = number(value);
        if (!n || *n < min || *n > max) return QString::fromLatin1(message);
        target = static_cast<Target>(*n * scale);
        return std::nullopt;
    };
}
ValueTaker textInto(QString& target);
// "host:port" (port 1..65535) into host and port; else the message.
ValueTaker endpointInto(QString& host, quint16& port, const char* message);

// Reads arguments (arguments[0] the program) into parser, which learns the
// value options and the flags first; the words that are no option go to
// positionals. Gives the reason when the line cannot be read: an unknown
// option, a missing value.
std::optional<QString> parseOptions(QCommandLineParser& parser, const QStringList& arguments,
                                    std::span<const ValueOption> valueOptions,
                                    const QList<QCommandLineOption>& flags, QStringList& positionals);

// Hands every value given to its option's taker, in the order of
// valueOptions; of a repeated option every value is checked and the last one
// stays. The first refusal ends it.
std::optional<QString> takeValues(const QCommandLineParser& parser,
                                  std::span<const ValueOption> valueOptions);

} // namespace vxp::cli
