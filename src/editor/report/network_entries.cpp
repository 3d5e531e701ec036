/*
 * Turns the network pages of a working copy into report entries, appending to the caller's vector
 * in the order each page shows them. Each function walks a fixed list of servers, chips or DNS
 * addresses and numbers the items from 1, so the report names them as the page does. Each shown
 * value is paired with the panel bytes it occupies. Descriptor settings are filtered by the copy's
 * model and firmware, while the raw IP, text, PIN, port and account fields are appended without
 * that check. PINs and the password fields are passed as secret.
 */
#include "editor/report/network_entries.h"

#include "catalog/language.h"
#include "editor/communicator/communicator_access.h"
#include "editor/communicator/communicator_settings.h"
#include "editor/core/password_code.h"
#include "editor/gprs/gprs_settings.h"
#include "editor/ip_monitoring/ip_monitoring_settings.h"
#include "editor/report/entry_builders.h"

namespace vxp::editor {

// The two monitoring servers (item "1", "2") as stored, and the priority.
void appendIpMonitoring(const QString& page, const WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    // Each list restarts its item numbers, and the prefix increment makes the first server "1".
    int number = 0;
    for (const MonitoringServer& server : monitoringServers()) {
        const QString item = QString::number(++number);
        // Only the descriptor settings whose applies rule accepts this model and firmware become
        // entries; the IP and DNS name below are listed for every server whatever the model.
        for (const SettingDescriptor* setting : {&server.events, &server.byName, &server.port})
            if (setting->applies.appliesTo(copy.model(), copy.firmware()))
                entries.push_back(settingEntry(page, *setting, copy, item));
        // The IPv4 value is read from server.address, and the entry covers the same four bytes.
        entries.push_back(textEntry(page, catalog::lookup("IP"), item,
                                    ipv4Text(readIpv4(copy, server.address)), wholeBytes(server.address, 4)));
        entries.push_back(textEntry(page, catalog::lookup("DNS"), item, readTextField(copy, server.name),
                                    wholeBytes(server.name.address, server.name.width)));
    }
    // One priority setting serves both servers, so its entry carries no item.
    const SettingDescriptor& priority = reportingPrioritySetting();
    if (priority.applies.appliesTo(copy.model(), copy.firmware()))
        entries.push_back(settingEntry(page, priority, copy));
}

// The two chips (item "Chip 1", "Chip 2"): login, password, APN and PIN, the
// password and the PIN secret; then the DNS servers.
void appendGprsChips(const QString& page, const WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    int number = 0;
    for (const GprsChip& chip : gprsChips()) {
        const QString item = chipItem(++number);
        // Each brace pairs a catalog caption with a text field; the true on "Senha" makes that
        // entry secret.
        appendTextFields(page, item,
                         {{"Login", chip.login}, {"Senha", chip.password, true}, {"APN", chip.apn}}, copy,
                         entries);
        // The PIN spans kPinDigits bytes and is passed as secret by the final true.
        entries.push_back(textEntry(page, catalog::lookup("PIN"), item, readPin(copy, chip.pin),
                                    wholeBytes(chip.pin, kPinDigits), true));
    }
    // Reset so the DNS servers are numbered "1", "2" apart from the chips above.
    number = 0;
    for (int address : gprsDnsServers())
        entries.push_back(textEntry(page, catalog::lookup("DNS"), QString::number(++number),
                                    ipv4Text(readIpv4(copy, address)), wholeBytes(address, 4)));
}

// The communicator's chips (APN, login, password and PIN, the last two
// secret), its two servers and its account.
void appendCommunicatorGeneral(const QString& page, const WorkingCopy& copy,
                               std::vector<ReportEntry>& entries) {
    // The descriptor settings come before the chips, following the page's order.
    appendSettings(page, communicatorGeneralSettings(), copy, entries);
    int number = 0;
    for (const CommunicatorChip& chip : communicatorChips()) {
        // The fields here run APN, Login, Senha, unlike the GPRS chips, because each page lists
        // them in its own order.
        const QString item = chipItem(++number);
        appendTextFields(page, item,
                         {{"APN", chip.apn}, {"Login", chip.login}, {"Senha", chip.password, true}}, copy,
                         entries);
        entries.push_back(textEntry(page, catalog::lookup("PIN"), item, readCommunicatorPin(copy, chip.pin),
                                    wholeBytes(chip.pin, kCommunicatorPinField), true));
    }
    number = 0;
    for (const CommunicatorServer& server : communicatorServers()) {
        const QString item = QString::number(++number);
        entries.push_back(textEntry(page, catalog::lookup("IP/DNS"), item, readTextField(copy, server.name),
                                    wholeBytes(server.name.address, server.name.width)));
        entries.push_back(textEntry(page, catalog::lookup("Porta"), item,
                                    QString::number(readCommunicatorPort(copy, server.port)),
                                    wholeBytes(server.port, kCommunicatorPortField)));
    }
    // The account is a single field, so it has no item.
    entries.push_back(textEntry(page, catalog::lookup("Conta"), std::nullopt, readCommunicatorAccount(copy),
                                wholeBytes(kCommunicatorAccountAddress, kCommunicatorAccountField)));
}

// The page's descriptor settings, then the remote password over kPasswordBytes bytes, marked
// secret.
void appendCommunicatorAdvanced(const QString& page, const WorkingCopy& copy,
                                std::vector<ReportEntry>& entries) {
    appendSettings(page, communicatorAdvancedSettings(), copy, entries);
    entries.push_back(textEntry(page, catalog::lookup("Senha"), std::nullopt, readCommunicatorPassword(copy),
                                wholeBytes(kCommunicatorPasswordAddress, kPasswordBytes), true));
}

} // namespace vxp::editor
