#pragma once
// The in-use registry (table ACESSOCLI): one row for each client an operator
// has open, so that two operators never edit the same client. It works on the
// data module's registry connection only. Callers carry on whatever these
// report: a registry that cannot be written never stops the work.
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace vxp::db {

class DataModule;

struct InUseEntry {
    int clientCode = 0;
    int operatorCode = 0;
    QString clientName; // empty when the client no longer exists
    QString operatorName;
    QDateTime openedAt;
};

// Empties the registry (start-up on behalf of an IP receiver application).
bool clearInUse(DataModule& data);
// The operator opened the client / closed it again.
bool registerInUse(DataModule& data, int operatorCode, int clientCode);
bool releaseInUse(DataModule& data, int operatorCode, int clientCode);

// The codes of the clients someone has open; nothing on a database failure.
std::optional<QSet<int>> clientsInUse(DataModule& data);
// Every row with the client's and the operator's names.
std::optional<QList<InUseEntry>> inUseEntries(DataModule& data);

} // namespace vxp::db
