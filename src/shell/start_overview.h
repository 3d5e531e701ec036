#pragma once
// What the window shows while no client is open: the clients the operator
// worked on last, newest first, and the ways of reaching a panel that the
// communication settings offer.
#include "link/modem_config.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vxp::db {
class DataModule;
}

namespace vxp::shell {

struct RecentClient {
    int code = 0;
    QString description;
    QString customer;
    QDateTime lastUse; // the operator's newest history entry about it
};

// The clients the operator's history entries name, the one with the newest
// entry first, at most `limit`; deleted clients are left out. Nothing on a
// database failure.
std::optional<QList<RecentClient>> recentClients(db::DataModule& data, int operatorCode, int limit);

// One line per kind of connection with what the settings give it, e.g.
// "Linha telefônica: modem na COM4" or "Receptor IP: nenhum cadastrado".
QStringList connectionKindLines(const link::ModemConfig& modem, int receivers);

} // namespace vxp::shell
