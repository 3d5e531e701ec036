#pragma once
// The "Monitoramento IP" page as data and rules: the two monitoring servers
// (events flag, address kind, numeric address, port, name) and the order in
// which Ethernet and the mobile network are tried.
#include "catalog/settings_file.h"
#include "editor/core/network_fields.h"
#include "editor/core/setting_descriptor.h"

#include <QString>

#include <array>
#include <optional>

namespace vxp::editor {

// The maker's monitoring server (Comunicacao/ServidorMonitoramento), when the
// setting holds exactly four numbers 0..255 separated by full stops; nothing
// when it is unset or holds anything else. Without it, no configuration is
// given a monitoring server it did not have.
std::optional<Ipv4Address> makerMonitoringServer(const catalog::SettingsFile& settings);

// Panels configured with the cloud relay's host name as a monitoring server
// are pointed at the maker's monitoring server by number instead.
struct CloudRelayReplacement {
    QString relayHost;                      // the configured production relay (Comunicacao/CloudHost)
    std::optional<Ipv4Address> makerServer; // nothing: the server is shown as stored
};
CloudRelayReplacement cloudRelayReplacement(const catalog::SettingsFile& settings);

struct MonitoringServer {
    const SettingDescriptor& events; // "Habilitar transmissão e recepção de eventos ..."
    const SettingDescriptor& byName; // 1 = "DNS" (the name), 0 = "IP" (the address)
    const SettingDescriptor& port;   // big-endian, 0..9999
    int address;                     // four bytes
    TextField name;
};

const std::array<MonitoringServer, 2>& monitoringServers();
const SettingDescriptor& reportingPrioritySetting();

// A server as the page shows it.
struct ServerView {
    bool events = false;
    bool byName = false;
    Ipv4Address address{};
    int port = 0;
    QString name;
};

// The main family's pages point a server named by the relay at the maker's
// server; the large panel shows it as stored.
bool replacesCloudRelayHost(catalog::ModelCode model);
// Whether the trimmed name is the relay's host name (not empty).
bool namesCloudRelay(const QString& name, const QString& relayHost);
// The server as loading shows it. On a model that replaces the relay's host,
// a server named by it, when the maker's server is known, shows "IP", an
// empty name and the maker's server, whose address is written into the copy
// at once; the copy keeps the name and kind until the page is saved.
ServerView loadServer(WorkingCopy& copy, const MonitoringServer& server, const CloudRelayReplacement& relay);
// Writes the server's bits, address, port (range-limited) and name.
void saveServer(WorkingCopy& copy, const MonitoringServer& server, const ServerView& view);

// Which of a server's settings differ from the reference.
struct ServerDifferences {
    bool events = false;
    bool byName = false;
    bool address = false;
    bool port = false;
    bool name = false;
};
ServerDifferences serverDifferences(const WorkingCopy& copy, const WorkingCopy& reference,
                                    const MonitoringServer& server);

// Reporting priority: the stored byte is the index of its button.
enum class ReportingPriority { EthernetOnly, GprsOnly, EthernetThenGprs, GprsThenEthernet };
inline constexpr int kReportingPriorities = 4;

bool priorityShown(catalog::ModelCode model, ReportingPriority priority);
bool priorityEnabled(catalog::ModelCode model, catalog::FirmwareByte firmware, ReportingPriority priority);
// The button the stored byte selects; none for a value without a button, and
// for "GPRS depois Ethernet" on a model that does not load it.
std::optional<ReportingPriority> loadPriority(const WorkingCopy& copy);
// The selected button's value; 0 when none is selected.
void savePriority(WorkingCopy& copy, std::optional<ReportingPriority> priority);

} // namespace vxp::editor
