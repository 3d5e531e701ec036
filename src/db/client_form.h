#pragma once
// Saving the client editor: its rules, checked in the order the operator is
// told about them, and the writing of the record with its telephones in one
// transaction.
#include "db/clients.h"
#include "db/operation_result.h"

#include <QList>
#include <QString>

#include <optional>

namespace vxp::db {

class DataModule;

// The editor's boxes as typed. Every text, passwords included, is trimmed
// before it is checked and stored.
struct ClientForm {
    int code = 0;           // 0: a new client
    QString storedPassword; // ClientRecord::storedPassword; empty for a new client
    ClientIdentification identification;
    int model = 0;
    QString phone;
    QString ipAddress;
    QString portText = QStringLiteral("9009");
    QString receiverDescription; // the receiver chosen in the list; empty: none
    QString accountText;         // four hexadecimal digits, see accountBoxAccepts()
    QString monitoringCompanyCode;
    bool sendMonitoringCompanyCode = false;
    bool autoDownload = true;
    QString mac; // "AA:BB:CC:DD:EE:FF", or the empty mask (blanks and colons)
    QString currentPassword;
    QString newPassword;
    QString confirmation;
    QList<Telephone> telephones;
};

// What the account box lets the operator type: up to four hexadecimal digits
// without the digit A, which accounts on the alarm lines never use.
bool accountBoxAccepts(const QString& text);

// The message of the first rule the form breaks; nothing when it may be saved.
std::optional<QString> checkClientForm(const ClientForm& form, const QString& passPhrase);

// Checks the form and writes the client and its telephones (the rows with a
// number); records history 16 (new) or 18 (edited) with the client's code.
SaveOutcome saveClient(DataModule& data, const ClientForm& form);

} // namespace vxp::db
