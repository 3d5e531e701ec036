#pragma once
// A grid of check boxes over the output bit maps: users allowed to switch
// each output ("PGM de usuário") or the zones of each block ("Bloco PGM").
// Column 0 holds the row titles, then one column per map; a locked row (model
// 65's master user) shows every cell on and cannot be changed, a row without
// a bit shows no cells. Bits without a row are never written. A cell whose
// shown bit differs from the working copy reports changed(); the font colour
// compares the bit of the working copy with the reference.
#include "editor/pgm_map/pgm_map_layout.h"

#include <QAbstractTableModel>

#include <vector>

namespace vxp::editor {

class PgmMapTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    PgmMapTableModel(MapGridLayout layout, WorkingCopy& copy, const WorkingCopy& reference,
                     QObject* parent = nullptr);

    // Every cell read from the copy; never reports a change.
    void load();
    // The same from another copy of the same model.
    void loadFrom(const WorkingCopy& source);
    void save() const;
    // Other rows, for instance after the user list changed; their cells
    // are read by the next load().
    void setRows(std::vector<MapGridRow> rows);

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setMarking(bool on);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Check cells take a check state, or a bool or "Y"/"N" as edit value;
    // anything else is refused and the cell keeps its bit.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    void changed();

  private:
    int mapCount() const { return static_cast<int>(layout_.mapAddresses.size()); }
    const MapGridRow& row(int index) const { return layout_.rows[static_cast<std::size_t>(index)]; }
    int mapAddress(int column) const { return layout_.mapAddresses[static_cast<std::size_t>(column - 1)]; }
    std::size_t tickIndex(int row, int column) const;
    bool hasCheckBox(const QModelIndex& index) const;
    bool editable(const QModelIndex& index) const;

    MapGridLayout layout_;
    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    std::vector<bool> ticks_; // row by row, one per map
    bool readOnly_ = false;
    bool marking_ = false;
};

} // namespace vxp::editor
