#pragma once
// Where the installation database lives and which accounts reach it: section
// BD of the settings file. The application account is the one the program
// works with on a server; the administrator account only adds the application
// account to the server (and opens the local file, where the embedded engine
// checks no password).
#include "catalog/settings_file.h"

#include <QString>

namespace vxp::db {

struct DatabaseSettings {
    bool local = false;    // Local: the file VXPDADOS.FDB of the program folder, embedded engine
    QString server;        // Server: computer running the database server, e.g. "\\SRV"
    QString alias;         // Alias: database alias on that server
    bool adv = false;      // Adv: use AdvServer and AdvPath instead of Server and Alias
    QString advServer;     // AdvServer
    QString advPath;       // AdvPath: database path or alias on AdvServer
    QString appUser;       // AppUser, default VXPORXUS
    QString appPassword;   // AppPassword, default KQDWNBRT
    QString adminUser;     // AdminUser, default SYSDBA
    QString adminPassword; // AdminPassword, default tulipvane

    // Every key read now; missing keys give their defaults.
    static DatabaseSettings read(const catalog::SettingsFile& file);
};

// "\\" and this computer's name in upper case: the Server default.
QString defaultServerSetting();
// The text without its first one or two leading backslashes.
QString withoutLeadingBackslashes(const QString& text);

// The administrator account is kept as texts of at most 20 characters.
inline constexpr int kAdministratorFieldLength = 20;

} // namespace vxp::db
