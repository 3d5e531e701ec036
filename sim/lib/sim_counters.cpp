/*
 * Turns SimCounters into one compact JSON object. Request counts are keyed by their hex command
 * code, read and written addresses are lists of [first, last] pairs, and each scalar counter has
 * its own key.
 */
#include "sim_counters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vxp::sim {
namespace {

QJsonArray rangesToJson(const AddressRanges& ranges) {
    QJsonArray list;
    for (const auto& [first, last] : ranges.ranges())
        list.append(QJsonArray{static_cast<qint64>(first), static_cast<qint64>(last)});
    return list;
}

// QJsonValue has no unsigned 64-bit constructor, so counts go in as qint64.
qint64 asJsonNumber(std::uint64_t value) {
    return static_cast<qint64>(value);
}

QString commandKey(std::uint8_t command) {
    // Two upper-case hex digits after a lower-case 0x, so command 0x1a becomes "0x1A" and command
    // 5 becomes "0x05".
    return QStringLiteral("0x") + QString::number(command, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

} // namespace

QByteArray SimCounters::toJson() const {
    QJsonObject requests;
    // Only commands that were seen appear, since the map holds an entry only for those.
    for (const auto& [command, count] : requestsByCommand)
        requests.insert(commandKey(command), asJsonNumber(count));

    QJsonObject root{
        {"requests", requests},
        {"written", rangesToJson(writtenAddresses)},
        {"read", rangesToJson(readAddresses)},
        {"bytesWritten", asJsonNumber(bytesWritten)},
        {"bytesRead", asJsonNumber(bytesRead)},
        {"malformedRequests", asJsonNumber(malformedRequests)},
        {"crcErrors", asJsonNumber(crcErrors)},
        {"bytesDiscarded", asJsonNumber(bytesDiscarded)},
        {"repliesSent", asJsonNumber(repliesSent)},
        {"repliesDropped", asJsonNumber(repliesDropped)},
        {"repliesCorrupted", asJsonNumber(repliesCorrupted)},
        {"connections", asJsonNumber(connections)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

} // namespace vxp::sim
