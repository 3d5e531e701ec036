#pragma once
// The backups of an installation: every stored configuration (CONFIGORX) and
// names image (MESSAGEORX) of a client except its newest of each kind, which
// is the version being edited. The operator lists them and deletes the ones
// not worth keeping.
#include <QDateTime>
#include <QList>
#include <QString>

namespace vxp::db {

class DataModule;

enum class BackupKind : int { Configuration = 1, Names = 2 };

struct BackupVersion {
    int code = 0; // CFG_CODIGO or MSG_CODIGO
    BackupKind kind = BackupKind::Configuration;
    // When it was stored: "dd/MM/yyyy hh:mm:ss" for configurations,
    // "dd/MM/yyyy hh:mm" for names; empty when the row has no date.
    QString dateText;
    QDateTime storedAt;   // the same date, for ordering by it
    QString operatorName; // who stored it
};

// CarregaConfiguracoesBackup: the configurations, then the names, each newest
// first. Versions stored by an operator who no longer exists are left out. A
// database failure gives what was read before it.
QList<BackupVersion> carregaConfiguracoesBackup(DataModule& data, int client);

// Deletes one backup of the client in a transaction of its own and records
// history "Remoção backup" with its code. Refused (false) when the version is
// gone, belongs to another client or is the client's newest of its kind: the
// list the operator chose from may be older than the database.
bool deleteBackup(DataModule& data, int client, BackupKind kind, int code);

} // namespace vxp::db
