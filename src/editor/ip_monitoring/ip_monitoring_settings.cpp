/*
 * Describes where the monitoring settings sit in the working copy and converts them to and from
 * ServerView. A table of descriptors covers the server flags, ports and priority, and
 * monitoringServers() binds its entries to each server. loadServer can point a server named by the
 * cloud relay at the maker's numeric server. The priority functions decide which buttons each
 * model and firmware shows, enables and loads.
 */
#include "editor/ip_monitoring/ip_monitoring_settings.h"
#include "catalog/language.h"
#include "catalog/model_codes.h"
#include "catalog/model_sets.h"

#include "link/cloud_endpoint.h"

#include <QStringList>

#include <algorithm>

namespace vxp::editor {

namespace models = catalog::models;
namespace {

// One byte holds four bits: 0x01 and 0x02 are events for servers 1 and 2, and 0x04 and 0x08 are
// DNS for servers 1 and 2.
constexpr int kServerFlags = 1164;
constexpr int kPriorityAddress = 1156;
constexpr int kPortMaximum = 9999;

// clang-format off
constexpr SettingDescriptor kSettings[]{
    {catalog::programText("Servidor 1: eventos"), kServerFlags, ValueEncoding::Bits, 0x01, 0, 1, kNetworkPageModels},
    {catalog::programText("Servidor 2: eventos"), kServerFlags, ValueEncoding::Bits, 0x02, 0, 1, kNetworkPageModels},
    {catalog::programText("Servidor 1: DNS"), kServerFlags, ValueEncoding::Bits, 0x04, 0, 1, kNetworkPageModels},
    {catalog::programText("Servidor 2: DNS"), kServerFlags, ValueEncoding::Bits, 0x08, 0, 1, kNetworkPageModels},
    {catalog::programText("Servidor 1: Porta"), 1028, ValueEncoding::BigEndian16, 0xFF, 0, kPortMaximum, kNetworkPageModels},
    {catalog::programText("Servidor 2: Porta"), 1074, ValueEncoding::BigEndian16, 0xFF, 0, kPortMaximum, kNetworkPageModels},
    {" Prioridade na comunicação ", kPriorityAddress, ValueEncoding::Byte, 0xFF, 0, 255, kNetworkPageModels},
};
// clang-format on

} // namespace

// Server 1 takes table entries 0, 2 and 4 and server 2 takes 1, 3 and 5, in the order events,
// byName, port. Reordering kSettings breaks these indices and the one in
// reportingPrioritySetting().
const std::array<MonitoringServer, 2>& monitoringServers() {
    // Built once on the first call. The references stay valid because kSettings has static
    // storage.
    static const std::array<MonitoringServer, 2> servers{{
        {kSettings[0], kSettings[2], kSettings[4], 1024, {1030, 40}},
        {kSettings[1], kSettings[3], kSettings[5], 1070, {1076, 40}},
    }};
    return servers;
}

const SettingDescriptor& reportingPrioritySetting() {
    return kSettings[6];
}

std::optional<Ipv4Address> makerMonitoringServer(const catalog::SettingsFile& settings) {
    // An unset setting splits into one part and so returns nothing.
    const QStringList octets = settings.makerMonitoringServer().split(u'.');
    if (octets.size() != static_cast<qsizetype>(std::tuple_size_v<Ipv4Address>)) return std::nullopt;
    Ipv4Address address{};
    for (std::size_t i = 0; i < address.size(); ++i) {
        const QString& octet = octets[static_cast<qsizetype>(i)];
        bool isNumber = false;
        const int value = octet.toInt(&isNumber, 10);
        // toInt accepts a sign or surrounding spaces, so this check rejects "+1" and " 1". "001"
        // passes as 1, and "0001" fails the three-character limit.
        const bool digitsOnly = std::ranges::all_of(octet, [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!isNumber || !digitsOnly || octet.size() > 3 || value > 255) return std::nullopt;
        address[i] = static_cast<std::uint8_t>(value);
    }
    return address;
}

CloudRelayReplacement cloudRelayReplacement(const catalog::SettingsFile& settings) {
    return {link::productionCloudEndpoint(settings).host, makerMonitoringServer(settings)};
}

bool replacesCloudRelayHost(catalog::ModelCode model) {
    // Every model outside kLargePanelModels replaces the host.
    return !catalog::kLargePanelModels.contains(model);
}

bool namesCloudRelay(const QString& name, const QString& relayHost) {
    const QString trimmed = name.trimmed();
    // An empty name never matches, even when the relay host is empty too.
    return !trimmed.isEmpty() && trimmed == relayHost.trimmed();
}

ServerView loadServer(WorkingCopy& copy, const MonitoringServer& server, const CloudRelayReplacement& relay) {
    ServerView view{storedValue(server.events, copy) != 0, storedValue(server.byName, copy) != 0,
                    readIpv4(copy, server.address), shownValue(server.port, copy),
                    readTextField(copy, server.name)};
    // Replacement needs all three: a main-family model, a known maker server and a name equal to
    // the relay host.
    if (replacesCloudRelayHost(copy.model()) && relay.makerServer &&
        namesCloudRelay(view.name, relay.relayHost)) {
        view.byName = false;
        view.name.clear();
        view.address = *relay.makerServer;
        // Only the address reaches the copy here. byName and the name stay in the copy until
        // saveServer writes the view, so until then the copy holds both the old name and the new
        // address.
        writeIpv4(copy, server.address, view.address);
    }
    return view;
}

void saveServer(WorkingCopy& copy, const MonitoringServer& server, const ServerView& view) {
    // All five settings are written whether or not the operator changed them.
    writeSetting(server.events, copy, view.events ? 1 : 0);
    writeSetting(server.byName, copy, view.byName ? 1 : 0);
    writeIpv4(copy, server.address, view.address);
    writeSetting(server.port, copy, view.port);
    writeTextField(copy, server.name, view.name);
}

ServerDifferences serverDifferences(const WorkingCopy& copy, const WorkingCopy& reference,
                                    const MonitoringServer& server) {
    // The address is compared as all four bytes at once and the name as text; the others go
    // through their descriptors.
    return {settingDiffers(server.events, copy, reference), settingDiffers(server.byName, copy, reference),
            readIpv4(copy, server.address) != readIpv4(reference, server.address),
            settingDiffers(server.port, copy, reference),
            readTextField(copy, server.name) != readTextField(reference, server.name)};
}

bool priorityShown(catalog::ModelCode model, ReportingPriority priority) {
    // Only GprsThenEthernet is ever hidden, and only on kOrx330E and kOrx330Net.
    return priority != ReportingPriority::GprsThenEthernet ||
           (model != models::kOrx330E && model != models::kOrx330Net);
}

bool priorityEnabled(catalog::ModelCode model, catalog::FirmwareByte firmware, ReportingPriority priority) {
    // GprsThenEthernet is disabled only on kVx480Rf with firmware kFirmware5_00 or later; every
    // other case is enabled.
    return priority != ReportingPriority::GprsThenEthernet || model != models::kVx480Rf ||
           firmware < catalog::kFirmware5_00;
}

std::optional<ReportingPriority> loadPriority(const WorkingCopy& copy) {
    const int stored = copy.byte(kPriorityAddress);
    // Values 0..3 map to the enum in declaration order, and 4 or more selects no button.
    if (stored >= kReportingPriorities) return std::nullopt;
    const auto priority = static_cast<ReportingPriority>(stored);
    // On kOrx330Net the stored 3 selects no button, matching priorityShown hiding it there.
    if (copy.model() == models::kOrx330Net && priority == ReportingPriority::GprsThenEthernet)
        return std::nullopt;
    return priority;
}

void savePriority(WorkingCopy& copy, std::optional<ReportingPriority> priority) {
    // No selection writes 0, the value of EthernetOnly, so loading again afterwards selects
    // EthernetOnly.
    copy.setByte(kPriorityAddress, static_cast<std::uint8_t>(priority ? static_cast<int>(*priority) : 0));
}

} // namespace vxp::editor
