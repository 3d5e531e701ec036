/*
 * Supplies the phone grid's cell contents to the base text-column model. That model asks it which
 * typed numbers to accept, which headers to show, and each row's slot number, function, tooltip
 * and background. Reading and writing the stored numbers is delegated to readPhone and writePhone.
 */
#include "editor/communication/communication_phone_table_model.h"

#include "catalog/language.h"

#include <QColor>

namespace vxp::editor {
namespace {

// The grey of rows that cannot be changed.
const QColor kInactiveCell(0x80, 0x80, 0x80);

} // namespace

std::optional<QString> PhoneTableModel::accepted(const QString& typed) const {
    if (!isPhoneText(typed)) return std::nullopt;
    return typed;
}

QString PhoneTableModel::header(int column) const {
    switch (column) {
    case PhoneColumn:
        return catalog::lookup("Telef.");
    case FunctionColumn:
        return catalog::lookup("Função");
    default:
        return catalog::lookup("Número");
    }
}

QVariant PhoneTableModel::describingData(int row, int column, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        // Rows are 0-based and slots 1-based: row 0 shows "01" and the function of slot 1.
        return column == PhoneColumn ? QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0'))
                                     : phoneFunction(row + 1);
    case Qt::ToolTipRole:
        if (column == NumberColumn)
            return catalog::lookup("Digite o caracter \",\" vírgula para representar espaço (pausa)");
        return {};
    case Qt::BackgroundRole:
        // An empty variant leaves editable rows with the default background.
        return isRowEditable(row) ? QVariant() : QVariant(kInactiveCell);
    default:
        return {};
    }
}

} // namespace vxp::editor
