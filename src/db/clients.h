#pragma once
// Client records (table ORXCLIENTE with its telephones in TELEFONE): listing,
// reading, and deleting them. Saving an edited record is client_form.h.
#include "db/operation_result.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace vxp::db {

class DataModule;

struct ClientSummary {
    int code = 0;
    QString description;
    QString customer;
};

// TEL_TIPO: 0 Residencial, 1 Comercial, 2 Celular.
struct Telephone {
    QString number;
    int kind = 0;
};

// The texts of the client editor's group " Identificação ".
struct ClientIdentification {
    QString description; // required; lists are ordered by it
    QString customer;    // required
    QString address;
    QString number;
    QString district;
    QString postalCode;
    QString town;
    QString contact;
    QString email;
};

struct ClientRecord {
    int code = 0;
    ClientIdentification identification;
    int receiverCode = 0;   // RIP_CODIGO; 0 = none
    QString phone;          // modem connections; "," is a pause
    int account = 0;        // IP-receiver account, 0..65535
    QString storedPassword; // the panel's remote password, protected form
    int lastConnection = 0; // link kind of the last successful connection
    // The panel's address: ORX_CONNENDERIP, or the four old octets joined by
    // dots when any of them is 1 or more.
    QString ipAddress;
    int port = 9009;
    int model = 0;
    int firmware = 0;
    QString monitoringCompanyCode;
    bool sendMonitoringCompanyCode = false;
    bool autoDownload = false;
    QString mac;
    QList<Telephone> telephones; // ordered by number
};

// Every client ordered by description; nothing on a database failure.
std::optional<QList<ClientSummary>> listClients(DataModule& data);
// The first client (lowest code) whose description or IP-receiver account is
// this value (ReceiverAccount: among the clients that have a receiver);
// nothing when none is or the database failed.
enum class ClientKey { Description, Account, ReceiverAccount };
std::optional<ClientSummary> firstClientWith(DataModule& data, ClientKey key, const QVariant& value);
// Whether the database holds any client (false on a database failure).
bool hasClients(DataModule& data);
// Every client's record without its telephones, ordered by code; nothing on a
// database failure.
std::optional<QList<ClientRecord>> readClients(DataModule& data);
// The record with its telephones; nothing when it does not exist or the
// database failed.
std::optional<ClientRecord> readClient(DataModule& data, int code);

// Deletes the client with its telephones and stored versions, unless it is
// the client open in the main window; keeps its description for the history
// and records history 17.
RemoveOutcome removeClient(DataModule& data, int code);

} // namespace vxp::db
