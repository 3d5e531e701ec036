#pragma once
// The "Zonas" grid over the working copy: one row per zone, the model's
// columns. The grid shows its own rows; edits change those rows through the
// zone logic and save() writes them back. A cell whose shown value differs
// from the working copy reports changed(); the font colour compares the
// working copy with the reference.
#include "editor/zones/zones.h"

#include <QAbstractTableModel>

#include <vector>

namespace vxp::editor {

class ZoneTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The model answers for the choices of a partition or type cell under this role.
    static constexpr int kChoicesRole = Qt::UserRole + 1;

    ZoneTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent = nullptr);

    // CarregaPaginaZonas for the grid: columns and rows for the copy's model
    // and firmware, every row read from it. Never reports a change.
    void load();
    // SalvaPaginaZonas for the grid.
    void save() const;

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setMarking(bool on);

    ZoneColumn columnKind(int column) const { return columns_.at(static_cast<std::size_t>(column)); }
    const ZoneRow& shownRow(int zone) const { return rows_.at(static_cast<std::size_t>(zone - 1)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Flag cells are check boxes: a check state, or a bool or "Y"/"N" as
    // edit value. Partition and type cells take their translated name (as the
    // choices list gives it) or the index of the choice. Anything else is
    // refused and the cell keeps its value.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    void changed();

  private:
    bool editable(const QModelIndex& index) const;
    QString cellText(const ZoneRow& row, int zone, ZoneColumn column) const;

    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    std::vector<ZoneColumn> columns_;
    std::vector<ZoneRow> rows_;
    bool readOnly_ = false;
    bool marking_ = false;
};

} // namespace vxp::editor
