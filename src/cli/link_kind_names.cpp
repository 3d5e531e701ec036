/*
 * Maps the link-kind words of the command line to link kinds and back through one table, so each
 * name and its kind round-trip.
 */
#include "cli/link_kind_names.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vxp::cli {
namespace {

// Both lookups scan this table in order, so a new kind needs only a new entry here.
const std::pair<const char*, link::LinkKind> kNames[] = {{"tcp", link::LinkKind::LanTcp},
                                                         {"account", link::LinkKind::ReceiverAccount},
                                                         {"cloud", link::LinkKind::CloudRelay},
                                                         {"serial", link::LinkKind::SerialCable},
                                                         {"modem", link::LinkKind::Modem}};

} // namespace

std::optional<link::LinkKind> linkKindNamed(const QString& name) {
    // Matching is exact and case-sensitive, so "TCP" gives nothing.
    const auto it = std::find_if(std::begin(kNames), std::end(kNames),
                                 [&](const auto& entry) { return name == QLatin1String(entry.first); });
    if (it == std::end(kNames)) return std::nullopt;
    return it->second;
}

QString linkKindName(int stored) {
    const auto it = std::find_if(std::begin(kNames), std::end(kNames),
                                 [&](const auto& entry) { return static_cast<int>(entry.second) == stored; });
    // A stored value that matches no entry's kind gives an empty name.
    return it == std::end(kNames) ? QString() : QString::fromLatin1(it->first);
}

} // namespace vxp::cli
