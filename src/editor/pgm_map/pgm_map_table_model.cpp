#include "editor/pgm_map/pgm_map_table_model.h"

#include "editor/core/change_marking.h"
#include "editor/core/check_cell.h"

#include <QColor>

namespace vxp::editor {

PgmMapTableModel::PgmMapTableModel(const OutputMapGrid& grid, WorkingCopy& copy, const WorkingCopy& reference,
                                   QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), copy_(copy), reference_(reference),
      maps_(static_cast<std::size_t>(grid.mapCount)) {}

void PgmMapTableModel::load() {
    beginResetModel();
    for (int map = 1; map <= grid_.mapCount; ++map) {
        std::uint64_t bits = 0;
        for (int member = 1; member <= grid_.members; ++member)
            if (copy_.mapBit(grid_.mapAddress(map), member - 1)) bits |= std::uint64_t{1} << (member - 1);
        maps_[static_cast<std::size_t>(map - 1)] = bits;
    }
    endResetModel();
}

void PgmMapTableModel::save() const {
    for (int map = 1; map <= grid_.mapCount; ++map)
        for (int member = 1; member <= grid_.members; ++member)
            copy_.setMapBit(grid_.mapAddress(map), member - 1, shownBit(map, member));
}

bool PgmMapTableModel::shownBit(int map, int member) const {
    return (maps_.at(static_cast<std::size_t>(map - 1)) >> (member - 1) & 1) != 0;
}

void PgmMapTableModel::setMarking(bool on) {
    marking_ = on;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

int PgmMapTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : fixedRows() + grid_.members;
}

int PgmMapTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1 + grid_.mapCount;
}

QVariant PgmMapTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int member = memberOf(index.row());
    const int map = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (map == 0) return member == 0 ? grid_.fixedRowTitle() : grid_.memberTitle(member);
        return {}; // a check box
    case Qt::CheckStateRole:
        if (map == 0) return {};
        return member == 0 || shownBit(map, member) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole: {
        FontColour colour = getFontColor(marking_, true);
        if (map > 0 && member > 0) {
            const int address = grid_.mapAddress(map) + (member - 1) / 8;
            colour =
                bitGetFontColor(marking_, copy_.byte(address), reference_.byte(address), (member - 1) % 8);
        }
        return QColor(colour.red, colour.green, colour.blue);
    }
    default:
        return {};
    }
}

QVariant PgmMapTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return section == 0 ? grid_.cornerTitle() : grid_.columnTitle(section);
}

bool PgmMapTableModel::editable(const QModelIndex& index) const {
    return !readOnly_ && index.isValid() && index.column() > 0 && memberOf(index.row()) > 0;
}

Qt::ItemFlags PgmMapTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index)) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool PgmMapTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable(index)) return false;
    const std::optional<bool> on = checkCellValue(value, role);
    if (!on) return false;
    const int map = index.column();
    const int member = memberOf(index.row());
    std::uint64_t& bits = maps_[static_cast<std::size_t>(map - 1)];
    const std::uint64_t bit = std::uint64_t{1} << (member - 1);
    bits = *on ? bits | bit : bits & ~bit;
    emit dataChanged(index, index);
    if (*on != copy_.mapBit(grid_.mapAddress(map), member - 1)) emit changed();
    return true;
}

} // namespace vxp::editor
