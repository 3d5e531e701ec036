/*
 * Reads the link options from the Comunicacao section of the settings, passing as defaults a 30000
 * ms reply time-out, the zero-block stop off, upload verification on and the log off.
 */
#include "link/link_settings.h"

#include "catalog/program_folder.h"

namespace vxp::link {

LinkOptions linkOptionsFromSettings(const catalog::SettingsFile& settings) {
    LinkOptions o;
    o.timeout19Ms = settings.readInt(QStringLiteral("Comunicacao"), QStringLiteral("Timeout19"), 30000);
    o.stopAtZeroBlock =
        settings.readBool(QStringLiteral("Comunicacao"), QStringLiteral("BloqueiaBlocoZeroDispRF"), false);
    o.verifyUpload = settings.readBool(QStringLiteral("Comunicacao"), QStringLiteral("VerificarEnvio"), true);
    o.log = settings.readBool(QStringLiteral("Comunicacao"), QStringLiteral("Log"), false);
    o.logFolder = catalog::programFolder();
    return o;
}

} // namespace vxp::link
