#pragma once
// "Usuário: Ana": a translated label, ": " and a value, as the status bar
// panels show them.
#include <QString>

namespace vxp::shell {

QString labelledText(const char* label, const QString& value);

} // namespace vxp::shell
