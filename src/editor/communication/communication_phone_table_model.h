#pragma once
// The " Telefones " grid: rows 1 to 8 show phone slots 1 to 8 with their
// function; only the number can be edited (slot 9 passes through). Model 97
// edits no number and model 52 not the computer's; those rows are grey.
#include "editor/communication/communication_settings.h"
#include "editor/core/text_column_model.h"

namespace vxp::editor {

class PhoneTableModel final : public TextColumnModel {
    Q_OBJECT
  public:
    enum Column { PhoneColumn, FunctionColumn, NumberColumn, ColumnCount };

    PhoneTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent = nullptr)
        : TextColumnModel(copy, reference, kShownPhoneSlots, ColumnCount, NumberColumn, parent) {}

  protected:
    QString storedText(const WorkingCopy& copy, int row) const override { return readPhone(copy, row + 1); }
    void writeText(WorkingCopy& copy, int row, const QString& text) const override {
        writePhone(copy, row + 1, text);
    }
    std::optional<QString> accepted(const QString& typed) const override;
    QString header(int column) const override;
    QVariant describingData(int row, int column, int role) const override;
    bool isRowEditable(int row) const override { return isPhoneRowEditable(copy().model(), row + 1); }
    // The function is marked with its number.
    bool isMarked(int column) const override { return column != PhoneColumn; }
};

} // namespace vxp::editor
