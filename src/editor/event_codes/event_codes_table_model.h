#pragma once
// The "Evento" / "Código" grid: one row per event code 1 to 187 (code 188
// passes through). Titles sit on silver and cannot be selected; a code cell
// takes up to two hexadecimal digits, upper-cased, and an empty cell saves as
// 00.
#include "editor/core/text_column_model.h"
#include "editor/event_codes/event_codes.h"

namespace vxp::editor {

class EventCodeTableModel final : public TextColumnModel {
    Q_OBJECT
  public:
    enum Column { EventColumn, CodeColumn, ColumnCount };

    EventCodeTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent = nullptr)
        : TextColumnModel(copy, reference, kShownEventCodes, ColumnCount, CodeColumn, parent) {}

  protected:
    QString storedText(const WorkingCopy& copy, int row) const override;
    void writeText(WorkingCopy& copy, int row, const QString& text) const override;
    std::optional<QString> accepted(const QString& typed) const override;
    bool storesSame(int row, const QString& text) const override;
    QString header(int column) const override;
    QVariant describingData(int row, int column, int role) const override;
    bool isSelectable(int column) const override { return column != EventColumn; }
};

} // namespace vxp::editor
