/*
 * Reads and writes the client fields that opening a panel link needs. readClientConnection reads
 * one ORXCLIENTE row by position through the Column enum, fills a ClientConnection through
 * readRecord, and in the same transaction moves an address still held as four octets into the text
 * column and looks up the client's IP receiver. The other functions serve an IP-receiver
 * application: they find clients by account, point a client at a receiver, or create a client for
 * an account. Every operation runs in one Transaction on the main connection, and history is
 * recorded only after a successful commit.
 */
#include "db/client_session.h"

#include "catalog/text_protection.h"
#include "db/access_rights.h"
#include "db/client_form.h"
#include "db/data_module.h"
#include "db/history.h"
#include "db/receivers.h"
#include "db/transaction.h"

#include <algorithm>
#include <array>

namespace vxp::db {
namespace {

// Both ports have the same value: the port written when an octet address is moved to text, and the
// port a new client is created with.
constexpr int kOctetPort = 9009;
constexpr int kNewClientPort = 9009;

// Each enumerator is the position of a column in kSelectConnection, so the two must be reordered
// together; for example, ReceiverCode is index 17, the last selected column ORX_CONNRECIP.
enum Column {
    Model,
    Description,
    LastLinkKind,
    Phone,
    PanelAddress,
    PanelPort,
    Mac,
    Account,
    StoredPassword,
    Octet1,
    Octet2,
    Octet3,
    Octet4,
    Firmware,
    CompanyCode,
    SendCompanyCode,
    AutoDownload,
    ReceiverCode,
};

const QString kSelectConnection = QStringLiteral(
    "SELECT ORX_MODELO, ORX_DESCRICAO, ORX_LASTCONN, ORX_CONNFONE, ORX_CONNENDERIP, ORX_CONNPORT, ORX_MAC, "
    "ORX_CONNCONTA, ORX_CONNSENHA, ORX_CONNIP1, ORX_CONNIP2, ORX_CONNIP3, ORX_CONNIP4, ORX_VFIRMWARE, "
    "ORX_CODEMPRMON, ORX_ENVCODEMPMON, ORX_AUTOBAIXAR, ORX_CONNRECIP FROM ORXCLIENTE WHERE ORX_CODIGO = ?");

// Ten placeholders are bound in criaClienteConta in this order: code, description, customer,
// receiver, account, protected password, port, model, firmware, automatic download. All other
// columns get fixed empty or zero values.
const QString kInsertClient = QStringLiteral(
    "INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE, ORX_ENDERECO, ORX_ENDERNUM, ORX_BAIRRO, "
    "ORX_CEP, ORX_CIDADE, ORX_UF, ORX_CONTATO, ORX_EMAIL, ORX_CONNRECIP, ORX_CONNFONE, ORX_CONNCONTA, "
    "ORX_CONNSENHA, ORX_LASTCONN, ORX_RXEVENTOS, ORX_CONNIP1, ORX_CONNIP2, ORX_CONNIP3, ORX_CONNIP4, "
    "ORX_CONNENDERIP, ORX_CONNPORT, ORX_MODELO, ORX_VFIRMWARE, ORX_CODEMPRMON, ORX_ENVCODEMPMON, "
    "ORX_AUTOBAIXAR) VALUES (?, ?, ?, '', '', '', '', '', '', '', '', ?, '', ?, ?, 0, 0, 0, 0, 0, 0, '', ?, "
    "?, "
    "?, '', 0, ?)");

// The address of records written before it was kept as text.
std::optional<QString> octetAddress(const QSqlQuery& row) {
    const std::array<int, 4> octets = {row.value(Octet1).toInt(), row.value(Octet2).toInt(),
                                       row.value(Octet3).toInt(), row.value(Octet4).toInt()};
    if (std::none_of(octets.begin(), octets.end(), [](int octet) { return octet >= 1; })) return std::nullopt;
    return QStringLiteral("%1.%2.%3.%4").arg(octets[0]).arg(octets[1]).arg(octets[2]).arg(octets[3]);
}

// Copies the row's fields into connection but leaves the octets and the receiver to the caller.
// The password is turned into clear text with the module's pass phrase.
void readRecord(const QSqlQuery& row, Profile profile, const QString& passPhrase,
                ClientConnection& connection) {
    connection.model = static_cast<catalog::ModelCode>(row.value(Model).toInt());
    connection.description = row.value(Description).toString().trimmed();
    connection.lastLinkKind = row.value(LastLinkKind).toInt();
    connection.phone = row.value(Phone).toString().trimmed();
    connection.panelAddress = row.value(PanelAddress).toString().trimmed();
    connection.panelPort = row.value(PanelPort).toInt();
    connection.mac = macText(row.value(Mac).toString());
    // Keeps only the low 16 bits, so a stored 65537 becomes 1.
    connection.account = static_cast<quint16>(row.value(Account).toInt() & 0xFFFF);
    connection.remotePassword = catalog::unprotect(row.value(StoredPassword).toString(), passPhrase);
    connection.firmware = row.value(Firmware).toInt();
    connection.monitoringCompanyCode = row.value(CompanyCode).toString().trimmed();
    connection.sendMonitoringCompanyCode = row.value(SendCompanyCode).toInt() == 1;
    // Both the profile's right and the stored flag equal to 1 are needed; either one missing gives
    // false.
    connection.autoDownload = possuiAutorizacao(ProgramFunction::AutomaticDownload, profile) &&
                              row.value(AutoDownload).toInt() == 1;
}

} // namespace

// A mask made only of ':' and spaces, for example "  :  :  :  :  :  ", gives an empty string. An
// empty or blank input also gives an empty string.
QString macText(const QString& stored) {
    const QString mac = stored.trimmed();
    const bool onlyMask =
        std::all_of(mac.begin(), mac.end(), [](QChar c) { return c == u':' || c.isSpace(); });
    return onlyMask ? QString() : mac;
}

QString accountText(quint16 account) {
    // Width 4, base 16, padded with '0', then upper-cased: account 26 gives "1a", then "001a",
    // then "001A".
    return QStringLiteral("%1").arg(account, 4, 16, QLatin1Char('0')).toUpper();
}

ClientConnection readClientConnection(DataModule& data, int code, Profile profile) {
    ClientConnection connection;
    Transaction transaction(data.mainConnection());
    QSqlQuery row = transaction.run(kSelectConnection, {code});
    // When no client has this code, the function returns without committing, and complete stays
    // false.
    if (!row.next()) return connection;
    readRecord(row, profile, data.protectionPassPhrase(), connection);
    const std::optional<QString> octets = octetAddress(row);
    const int receiverCode = row.value(ReceiverCode).toInt();
    // Every value needed from the row has been taken first, because after finish() the row can no
    // longer be read. The same transaction then runs further statements.
    row.finish();
    if (octets) {
        connection.panelAddress = *octets;
        connection.panelPort = kOctetPort;
        // The update stores the text address and port and clears the four octets, so later reads
        // find all octets 0 and use the text column.
        transaction.run(QStringLiteral("UPDATE ORXCLIENTE SET ORX_CONNENDERIP = ?, ORX_CONNPORT = ?, "
                                       "ORX_CONNIP1 = 0, ORX_CONNIP2 = 0, ORX_CONNIP3 = 0, ORX_CONNIP4 = 0 "
                                       "WHERE ORX_CODIGO = ?"),
                        {*octets, kOctetPort, code});
    }
    // A receiver code of 0 or less means no receiver; a code with no RECEPTORIP row also leaves
    // the host empty and the port 0.
    if (receiverCode > 0) {
        QSqlQuery receiver = transaction.run(
            QStringLiteral("SELECT RIP_ENDERECO, RIP_PORTA FROM RECEPTORIP WHERE RIP_CODIGO = ?"),
            {receiverCode});
        if (receiver.next()) {
            connection.receiverHost = receiver.value(0).toString().trimmed();
            connection.receiverPort = receiver.value(1).toInt();
        }
    }
    // complete reflects only the commit, so a commit that fails after a full read still reports
    // the connection as incomplete.
    connection.complete = transaction.commit();
    return connection;
}

void storeLastConnection(DataModule& data, int client, int linkKind) {
    // The commit's result is not checked.
    Transaction transaction(data.mainConnection());
    transaction.run(QStringLiteral("UPDATE ORXCLIENTE SET ORX_LASTCONN = ? WHERE ORX_CODIGO = ?"),
                    {linkKind, client});
    transaction.commit();
}

std::optional<ClientSummary> findClientByAccount(DataModule& data, quint16 account) {
    // The account is widened to int for the bound parameter; firstClientWith returns the lowest
    // code that matches.
    return firstClientWith(data, ClientKey::Account, int(account));
}

std::optional<ClientSummary> findReceiverClientByAccount(DataModule& data, quint16 account) {
    return firstClientWith(data, ClientKey::ReceiverAccount, int(account));
}

// Runs in one transaction, so the receiver lookup or creation and the client update are committed
// together.
int atualizaReceptorCliente(DataModule& data, int client, const QString& host, quint16 port) {
    Transaction transaction(data.mainConnection());
    const int receiver = receiverAt(transaction, host, port);
    // IS DISTINCT FROM skips the write when the client already uses this receiver, and it also
    // treats a NULL ORX_CONNRECIP as different, so that case is updated.
    transaction.run(QStringLiteral("UPDATE ORXCLIENTE SET ORX_CONNRECIP = ? WHERE ORX_CODIGO = ? "
                                   "AND ORX_CONNRECIP IS DISTINCT FROM ?"),
                    {receiver, client, receiver});
    return transaction.commit() ? receiver : 0;
}

std::optional<int> criaClienteConta(DataModule& data, const QString& host, quint16 port, quint16 account,
                                    const QString& password, catalog::ModelCode model, bool autoDownload) {
    // The same four-digit text becomes both the description and the customer name.
    const QString name = accountText(account);
    const QString remotePassword =
        password.isEmpty() ? data.settingsFile().defaultAccountPassword() : password;
    Transaction transaction(data.mainConnection());
    const int receiver = receiverAt(transaction, host, port);
    // The code is taken from the generator before the insert, so the new row's code is known
    // without reading it back.
    const int code =
        transaction.value(QStringLiteral("SELECT NEXT VALUE FOR GEN_ORXCLIENTE_ID FROM RDB$DATABASE"))
            .toInt();
    transaction.run(kInsertClient, {code, name, name, receiver, int(account),
                                    catalog::protect(remotePassword, data.protectionPassPhrase()),
                                    kNewClientPort, int(model), kNewClientFirmware, autoDownload ? 1 : 0});
    if (!transaction.commit()) return std::nullopt;
    // History is written only after the client row is committed, so a failed commit records
    // nothing.
    registraHistorico(data, HistoryEvent::ClientInserted, code);
    return code;
}

} // namespace vxp::db
