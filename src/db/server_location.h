#pragma once
// Where the program looks for its database, and what it tells the operator
// when the database server cannot be reached.
#include "db/database_settings.h"

#include <QString>

namespace vxp::db {

inline constexpr char kDatabaseFileName[] = "VXPDADOS.FDB";

// The database the program opens (CaminhoBaseDados). Local: VXPDADOS.FDB in
// the program folder. Otherwise "server:alias" (server from the argument when
// given, else from Server, up to two leading backslashes dropped), or with Adv
// "AdvServer:AdvPath" ("AdvPath" alone when AdvServer is blank); a blank server
// gives "127.0.0.1:alias".
QString caminhoBaseDados(const DatabaseSettings& settings, const QString& server = {});

// The server part of the registration of the application account: AdvServer
// when Adv is on and AdvServer is not blank, else Server; "127.0.0.1" when
// blank. Registering on another server than the one the database lives on
// could never let the program in.
QString registrationServer(const DatabaseSettings& settings);

// The text shown when the database server cannot be reached
// (MensagemFalhaServidor), for the given server or the Server setting; the
// line about the network is left out for this computer itself.
QString mensagemFalhaServidor(const DatabaseSettings& settings, const QString& server = {});

} // namespace vxp::db
