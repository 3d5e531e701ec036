#pragma once
// vxp db client list: every client with what reaches its panel, as a text
// table, JSON or CSV. The remote password is never part of it.
#include "db/data_module.h"

#include <QList>
#include <QString>

#include <optional>

namespace vxp::cli {

struct ClientListRow {
    int id = 0;
    QString description;
    int model = 0;
    int firmware = 0;
    QString link; // empty while the client was never reached
    QString host;
    int port = 0;
    QString account;      // four upper-case hexadecimal digits
    QString receiverHost; // empty and 0 without a receiver
    int receiverPort = 0;
    QString mac; // empty when none is stored
    QString phone;
};

enum class ListFormat { Text, Json, Csv };

// Every client ordered by id; nothing on a database failure.
std::optional<QList<ClientListRow>> readClientList(db::DataModule& data);

// Text: a table with a header line. JSON: a list of objects with the keys id,
// description, model, firmware, link, host, port, account, receiver_host,
// receiver_port, mac, phone. CSV: a header line of those names, then a line
// per client.
QString formatClientList(const QList<ClientListRow>& rows, ListFormat format);

} // namespace vxp::cli
