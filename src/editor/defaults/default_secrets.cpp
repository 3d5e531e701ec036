/*
 * Reads the six default secrets from section Padroes. A stored value replaces the built-in one
 * only when, once trimmed, it consists solely of the digits 0 to 9 and its length equals that of
 * the default.
 */
#include "editor/defaults/default_secrets.h"

#include <algorithm>

namespace vxp::editor {
namespace {

bool isNumberOfLength(const QString& text, qsizetype length) {
    return text.size() == length && std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void readInto(const catalog::SettingsFile& settings, const char* key, QString& value) {
    const QString stored = settings.readString(QStringLiteral("Padroes"), QString::fromLatin1(key)).trimmed();
    // The default's own length is the required length, so SenhaMaster "12345" is refused against
    // the 4-character "1234". Any refused text leaves the default in place.
    if (isNumberOfLength(stored, value.size())) value = stored;
}

} // namespace

DefaultSecrets readDefaultSecrets(const catalog::SettingsFile& settings) {
    DefaultSecrets secrets;
    readInto(settings, "SenhaMaster", secrets.master);
    readInto(settings, "SenhaInstalador", secrets.installer);
    readInto(settings, "SenhaRemota", secrets.remoteConfiguration);
    readInto(settings, "PinChip", secrets.chipPin);
    readInto(settings, "PinChipComunicador", secrets.communicatorChipPin);
    readInto(settings, "SenhaComunicador", secrets.communicatorPassword);
    return secrets;
}

} // namespace vxp::editor
