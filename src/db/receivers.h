#pragma once
// IP receivers (table RECEPTORIP): the relay servers through which panels are
// reached by account number.
#include "db/operation_result.h"

#include <QList>
#include <QString>

#include <optional>

namespace vxp::db {

class DataModule;
class Transaction;

struct Receiver {
    int code = 0; // 0: a new receiver
    QString description;
    QString address;
    int port = 9010;
};

// Every receiver ordered by description; nothing on a database failure.
std::optional<QList<Receiver>> listReceivers(DataModule& data);
std::optional<Receiver> readReceiver(DataModule& data, int code);

// Checks the receiver editor's texts (trimmed) and writes the receiver.
SaveOutcome saveReceiver(DataModule& data, const Receiver& receiver);

// The code of the receiver at host:port, inserted (described as "host:port")
// when there is none; 0 once the transaction has failed.
int receiverAt(Transaction& transaction, const QString& host, quint16 port);

// Deletes the receiver; clients that name it keep their reference.
RemoveOutcome removeReceiver(DataModule& data, int code);

} // namespace vxp::db
