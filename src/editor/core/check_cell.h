#pragma once
// Check-box cells of the editor's grids: the value a view or a caller sets,
// read strictly, so that a value of another kind is refused instead of being
// taken as "off".
#include <QVariant>

#include <optional>

namespace vxp::editor {

// Qt::CheckStateRole: Checked is on, Unchecked off; anything else (partly
// checked, a bool, a text) nothing.
std::optional<bool> checkStateValue(const QVariant& value);
// Qt::EditRole: a bool, or the texts "Y" and "N"; anything else nothing.
std::optional<bool> yesNoValue(const QVariant& value);
// A check box cell set under role: checkStateValue for Qt::CheckStateRole,
// yesNoValue for Qt::EditRole; nothing under any other role.
std::optional<bool> checkCellValue(const QVariant& value, int role);

} // namespace vxp::editor
