#pragma once
// Opening a client for a connection: the record's connection data as the
// panel link needs them, and the clients an IP receiver application names by
// account, found or created with their receiver.
#include "catalog/model_catalog.h"
#include "db/clients.h"
#include "db/profile.h"

#include <QString>

#include <optional>

namespace vxp::db {

class DataModule;

struct ClientConnection {
    catalog::ModelCode model = 0;
    QString description;
    int lastLinkKind = 0;
    QString phone;
    QString panelAddress;
    int panelPort = 0;
    QString mac; // empty when the stored mask holds no digit
    quint16 account = 0;
    QString remotePassword; // in the clear
    int firmware = 0;
    QString monitoringCompanyCode;
    bool sendMonitoringCompanyCode = false;
    bool autoDownload = false;
    QString receiverHost; // empty and 0 when the client has no receiver
    int receiverPort = 0;
    // False when the client was not found or the database failed: the
    // fields hold what was read before that.
    bool complete = false;
};

// The account as the link sends it and as a client created for it is named:
// four upper-case hexadecimal digits.
QString accountText(quint16 account);

// The stored cloud MAC trimmed; empty when the stored mask holds no digit.
QString macText(const QString& stored);

// The client's connection data. Automatic download counts only for the
// profiles with its right (Administrador, Supervisor). A record that still
// holds its address as four octets is read as "a.b.c.d" port 9009 and
// rewritten that way, octets cleared.
ClientConnection readClientConnection(DataModule& data, int code, Profile profile);

// Remembers the link kind of the client's last successful connection
// (SalvaTipoConexao), preselected next time; a failure is ignored.
void storeLastConnection(DataModule& data, int client, int linkKind);

// The first client (lowest code) with this account; nothing when none has it
// or the database failed.
std::optional<ClientSummary> findClientByAccount(DataModule& data, quint16 account);

// The first client (lowest code) that is reached through a receiver by this
// account; nothing when none is or the database failed.
std::optional<ClientSummary> findReceiverClientByAccount(DataModule& data, quint16 account);

// Makes the client use the receiver at host:port, created when no receiver
// has that address. The receiver's code; 0 when the database failed.
int atualizaReceptorCliente(DataModule& data, int client, const QString& host, quint16 port);

// A new client for the account: named by accountText(), reached through the
// receiver at host:port (found or created), with the remote password given or,
// when it is empty, the default of the settings file; history 16. The new
// client's code; nothing when the database failed, which leaves nothing
// written.
std::optional<int> criaClienteConta(DataModule& data, const QString& host, quint16 port, quint16 account,
                                    const QString& password, catalog::ModelCode model, bool autoDownload);

} // namespace vxp::db
