#pragma once
// The statements that build the delivered installation database: every table
// the program reads or writes, the key generators, the built-in administrator
// and the one row of modem settings. Each statement runs and commits alone, in
// this order. The tables added by later versions are created by the same
// statements the schema upgrade uses.
#include <QStringList>

namespace vxp::db {

QStringList deliveredSchemaStatements();

// The built-in administrator: code 1, login ADMIN, profile 1, name
// "Administrador"; one value to bind, the stored form of its password.
extern const char kInsertBuiltInAdministrator[];
// The one row of MDMCONFIG: 10-minute sessions, modem of kind 1 ("Padrão")
// with its initialisation command on COM1, both disabled.
extern const char kInsertModemSettings[];

// Tables and indexes that the schema upgrade adds to older databases.
extern const char kCreateDeviceTable[];
extern const char kCreateDeviceTableIndex[];
extern const char kCreateInUseTable[];
extern const char kCreateInUseIndexOperator[];
extern const char kCreateInUseIndexClient[];
// Indexes of the history listings by client and by operator.
extern const char kCreateHistoryIndexClient[];
extern const char kCreateHistoryIndexOperator[];
extern const char kCreateHistoryIndexItem[];
// The link-health log of every connection, its key generator and its index by client.
extern const char kCreateLinkHealthSequence[];
extern const char kCreateLinkHealthTable[];
extern const char kCreateLinkHealthIndex[];
// Comments belong to their client, and are found by their version.
extern const char kAddCommentClientKey[];
extern const char kCreateCommentVersionIndex[];

} // namespace vxp::db
