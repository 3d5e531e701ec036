#pragma once
// The passwords and SIM PINs a new installation starts with. They are the
// company's choice, not the program's: section Padroes of the settings file
// holds them, and each value missing or of the wrong form falls back to the
// program's own default below, so a typing error can never put a password
// the panel would not accept into a new configuration.
//
// Built-in defaults (key: value):
//   SenhaMaster 1234, SenhaInstalador 9999, SenhaRemota 123456 (the main
//   family's master, installer and remote configuration passwords),
//   PinChip 0000 (the main family's SIM PIN, both chips),
//   PinChipComunicador 00000 (the communicator's SIM PIN, both chips),
//   SenhaComunicador 123456 (the communicator's remote connection password).
#include "catalog/settings_file.h"

#include <QString>

namespace vxp::editor {

struct DefaultSecrets {
    QString master = QStringLiteral("1234");                 // 4 digits
    QString installer = QStringLiteral("9999");              // 4 digits
    QString remoteConfiguration = QStringLiteral("123456");  // 6 digits
    QString chipPin = QStringLiteral("0000");                // 4 digits
    QString communicatorChipPin = QStringLiteral("00000");   // 5 digits
    QString communicatorPassword = QStringLiteral("123456"); // 6 digits
};

// Each value of section Padroes, trimmed, when it is a number of exactly the
// value's length; the built-in default otherwise.
DefaultSecrets readDefaultSecrets(const catalog::SettingsFile& settings);

} // namespace vxp::editor
