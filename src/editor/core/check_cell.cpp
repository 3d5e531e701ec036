/*
 * Reads check-box cell values strictly, returning nothing rather than false for any value of an
 * unexpected type.
 */
#include "editor/core/check_cell.h"

namespace vxp::editor {

std::optional<bool> checkStateValue(const QVariant& value) {
    // A view sets the state as a number; true or "2" are no states.
    if (value.typeId() == QMetaType::Bool || value.typeId() == QMetaType::QString) return std::nullopt;
    bool isNumber = false;
    const int state = value.toInt(&isNumber);
    if (!isNumber) return std::nullopt;
    if (state == Qt::Checked) return true;
    if (state == Qt::Unchecked) return false;
    // Qt::PartiallyChecked (1) and any other number give nothing.
    return std::nullopt;
}

std::optional<bool> yesNoValue(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    const QString text = value.toString();
    // Only the exact upper-case texts count; "y" gives nothing.
    if (text == u"Y") return true;
    if (text == u"N") return false;
    return std::nullopt;
}

std::optional<bool> checkCellValue(const QVariant& value, int role) {
    if (role == Qt::CheckStateRole) return checkStateValue(value);
    if (role == Qt::EditRole) return yesNoValue(value);
    return std::nullopt;
}

} // namespace vxp::editor
