/*
 * Reads section BD of the settings file into DatabaseSettings, with a default for each key that is
 * missing. It also provides two helpers for the server setting.
 */
#include "db/database_settings.h"

#include "catalog/app_info.h"

namespace vxp::db {
namespace {

const QString kSection = QStringLiteral("BD");

} // namespace

DatabaseSettings DatabaseSettings::read(const catalog::SettingsFile& file) {
    DatabaseSettings s;
    s.local = file.readBool(kSection, QStringLiteral("Local"), false);
    s.server = file.readString(kSection, QStringLiteral("Server"), defaultServerSetting());
    s.alias = file.readString(kSection, QStringLiteral("Alias"), QStringLiteral("VXProgrammer"));
    s.adv = file.readBool(kSection, QStringLiteral("Adv"), false);
    s.advServer = file.readString(kSection, QStringLiteral("AdvServer"));
    s.advPath = file.readString(kSection, QStringLiteral("AdvPath"));
    s.appUser = file.readString(kSection, QStringLiteral("AppUser"), QStringLiteral("VXPORXUS"));
    s.appPassword = file.readString(kSection, QStringLiteral("AppPassword"), QStringLiteral("KQDWNBRT"));
    // Both administrator texts are cut to kAdministratorFieldLength (20) characters, whatever the
    // file holds.
    s.adminUser = file.readString(kSection, QStringLiteral("AdminUser"), QStringLiteral("SYSDBA"))
                      .left(kAdministratorFieldLength);
    s.adminPassword = file.readString(kSection, QStringLiteral("AdminPassword"), QStringLiteral("tulipvane"))
                          .left(kAdministratorFieldLength);
    return s;
}

QString defaultServerSetting() {
    // For a computer named "srv", this gives a backslash pair followed by "SRV".
    return QStringLiteral("\\\\") + catalog::computerName().toUpper();
}

QString withoutLeadingBackslashes(const QString& text) {
    QString result = text;
    // The loop stops after two backslashes. A text starting with three keeps one, a text starting
    // with one loses it, and a text with none is returned unchanged.
    for (int i = 0; i < 2 && result.startsWith(u'\\'); ++i)
        result.remove(0, 1);
    return result;
}

} // namespace vxp::db
