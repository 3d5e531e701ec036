/*
 * Builds the plan for a fleet backup from the database: it reads the modem configuration and the
 * settings file once, derives the link options every session shares and the computer's side of
 * every link, then turns each chosen code into an entry that holds either a target or the reason
 * it is not tried.
 */
#include "fleet/fleet_plan.h"

#include "db/client_session.h"
#include "db/clients.h"
#include "db/data_module.h"
#include "db/modem_settings.h"
#include "link/link_settings.h"

#include <algorithm>

namespace vxp::fleet {
namespace {

constexpr std::int64_t kMinuteMs = 60'000;

} // namespace

QList<int> storedClientCodes(db::DataModule& data) {
    QList<int> codes;
    // A failed listing yields an empty list through value_or, so the caller gets no codes rather
    // than an error.
    for (const db::ClientSummary& client : db::listClients(data).value_or(QList<db::ClientSummary>{}))
        codes.append(client.code);
    std::sort(codes.begin(), codes.end());
    return codes;
}

FleetPlan planFleetBackup(db::DataModule& data, const QList<int>& clients) {
    const link::ModemConfig modem = db::readModemConfig(data).value_or(link::ModemConfig{});
    FleetPlan plan;
    plan.options = link::linkOptionsFromSettings(data.settingsFile());
    // A positive modem limit replaces the settings file's connection limit for every session: 5
    // minutes gives 300000 ms. Zero or less keeps the value from the settings file.
    if (modem.maxConnectionMinutes > 0) plan.options.maxConnectionMs = modem.maxConnectionMinutes * kMinuteMs;
    const LocalLinkSettings local = localLinkSettings(data.settingsFile(), modem);
    for (const int code : clients) {
        const db::ClientConnection stored =
            db::readClientConnection(data, code, data.currentOperator().profile);
        // Clients that cannot be reached still get an entry, so the report has a line for every
        // chosen code, in the order given.
        FleetEntry entry{code, stored.description, std::nullopt, {}};
        auto target = fleetTargetOf(code, stored, local);
        if (auto* reachable = std::get_if<FleetTarget>(&target))
            entry.target = std::move(*reachable);
        else
            entry.notTried = std::get<QString>(target);
        plan.entries.append(std::move(entry));
    }
    return plan;
}

} // namespace vxp::fleet
