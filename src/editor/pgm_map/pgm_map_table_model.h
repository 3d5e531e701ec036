#pragma once
// A grid of check boxes over the output bit maps: users allowed to
// switch each output ("PGM de usuário") or the zones of each block ("Bloco
// PGM"). Column 0 holds the row titles, then one column per map; a fixed
// first row (the master user) shows every cell on and cannot be changed. Bits
// without a row are never written. A cell whose shown bit differs from the
// working copy reports changed(); the font colour compares the bit of the
// working copy with the reference.
#include "editor/pgm/pgm_settings.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

namespace vxp::editor {

class PgmMapTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    PgmMapTableModel(const OutputMapGrid& grid, WorkingCopy& copy, const WorkingCopy& reference,
                     QObject* parent = nullptr);

    // Every map read from the copy; never reports a change.
    void load();
    void save() const;

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setMarking(bool on);

    bool shownBit(int map, int member) const;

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
    int fixedRows() const { return grid_.fixedRowTitle != nullptr ? 1 : 0; }
    // The member (1-based) of a grid row; 0 for the fixed row.
    int memberOf(int row) const { return row + 1 - fixedRows(); }
    bool editable(const QModelIndex& index) const;

    const OutputMapGrid& grid_;
    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    std::vector<std::uint64_t> maps_;
    bool readOnly_ = false;
    bool marking_ = false;
};

} // namespace vxp::editor
