#pragma once
// Fixed code-to-text tables shared by the whole program. Each table is
// translated once, at its first use, and kept for the process's life.
#include <QString>

namespace vxp::catalog {

// 1 Administrador, 2 Supervisor, 3 Operador, 4 Monitor; other codes: empty.
QString operatorProfileText(int profile);

// 0 Residencial, 1 Comercial, 2 Celular; other codes: empty.
QString phoneKindText(int kind);
// The reverse for the texts phoneKindText() shows; any other text is 0.
int phoneKindFromText(const QString& text);

// Texts of the activity history's event codes; unknown codes: empty.
QString historyEventText(int code);

} // namespace vxp::catalog
