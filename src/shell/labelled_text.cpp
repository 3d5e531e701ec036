/*
 * Builds status text: the catalog's translated label, ": ", then the value.
 */
#include "shell/labelled_text.h"

#include "catalog/language.h"

namespace vxp::shell {

QString labelledText(const char* label, const QString& value) {
    return catalog::lookup(label) + QStringLiteral(": ") + value;
}

} // namespace vxp::shell
