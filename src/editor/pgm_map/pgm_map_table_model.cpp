/*
 * Keeps one tick per row and map in a flat vector, read from the working copy by load() or
 * loadFrom() and written back only by save(); the cells show and edit these ticks, not the copy
 * itself. Column 0 is the row title, and column c stands for the map at mapAddresses[c - 1].
 * setData() compares a new tick with the copy's bit to decide on changed(), while the font colour
 * compares the copy's byte with the reference's byte, so a tick that has not been saved yet does
 * not recolour its cell.
 */
#include "editor/pgm_map/pgm_map_table_model.h"

#include "editor/core/change_marking.h"
#include "editor/core/check_cell.h"

#include <QColor>

namespace vxp::editor {

// ticks_ gets rows × maps entries from the start, so tickIndex() is in range even before the first
// load().
PgmMapTableModel::PgmMapTableModel(MapGridLayout layout, WorkingCopy& copy, const WorkingCopy& reference,
                                   QObject* parent)
    : QAbstractTableModel(parent), layout_(std::move(layout)), copy_(copy), reference_(reference),
      ticks_(layout_.rows.size() * layout_.mapAddresses.size(), false) {}

// Map columns start at 1, hence the -1: with 3 maps, row 2 column 1 gives 2 * 3 + 1 - 1 = 6. Only
// valid for column >= 1.
std::size_t PgmMapTableModel::tickIndex(int row, int column) const {
    return static_cast<std::size_t>(row * mapCount() + column - 1);
}

void PgmMapTableModel::load() {
    loadFrom(copy_);
}

void PgmMapTableModel::loadFrom(const WorkingCopy& source) {
    beginResetModel();
    ticks_.assign(layout_.rows.size() * layout_.mapAddresses.size(), false);
    // A row without a bit (bit < 0) keeps false, and the && stops mapBit() from being asked for
    // that row.
    for (int r = 0; r < rowCount(); ++r)
        for (int column = 1; column <= mapCount(); ++column)
            ticks_[tickIndex(r, column)] = row(r).bit >= 0 && source.mapBit(mapAddress(column), row(r).bit);
    endResetModel();
}

void PgmMapTableModel::save() const {
    for (int r = 0; r < rowCount(); ++r) {
        // Rows without a bit and locked rows are skipped, so the copy's bits for them keep
        // whatever they already held.
        if (row(r).bit < 0 || row(r).lockedOn) continue;
        for (int column = 1; column <= mapCount(); ++column)
            copy_.setMapBit(mapAddress(column), row(r).bit, ticks_[tickIndex(r, column)]);
    }
}

void PgmMapTableModel::setRows(std::vector<MapGridRow> rows) {
    beginResetModel();
    layout_.rows = std::move(rows);
    // The ticks are cleared here, not read; the next load() fills them for the new rows.
    ticks_.assign(layout_.rows.size() * layout_.mapAddresses.size(), false);
    endResetModel();
}

void PgmMapTableModel::setMarking(bool on) {
    marking_ = on;
    // Skipped for an empty grid, where index(rowCount() - 1, ...) would not be a valid index.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

int PgmMapTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(layout_.rows.size());
}

int PgmMapTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1 + mapCount();
}

bool PgmMapTableModel::hasCheckBox(const QModelIndex& index) const {
    // A locked row shows a box even without a bit; column 0 never shows one.
    return index.column() > 0 && (row(index.row()).lockedOn || row(index.row()).bit >= 0);
}

QVariant PgmMapTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const MapGridRow& shown = row(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column == 0) return shown.title;
        return {}; // a check box
    case Qt::CheckStateRole:
        if (!hasCheckBox(index)) return {};
        // A locked row shows checked whatever its tick holds.
        return shown.lockedOn || ticks_[tickIndex(index.row(), column)] ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole: {
        // Title cells, locked rows and rows without a bit keep the colour of an unchanged value.
        FontColour colour = getFontColor(marking_, true);
        if (column > 0 && shown.bit >= 0 && !shown.lockedOn) {
            // Bit n of a map sits in byte n / 8 from the map's address, at bit n % 8: bit 11 of a
            // map at 1000 is bit 3 of byte 1001.
            const int address = mapAddress(column) + shown.bit / 8;
            colour = bitGetFontColor(marking_, copy_.byte(address), reference_.byte(address), shown.bit % 8);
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
    // Map titles are indexed like map addresses, by column - 1.
    return section == 0 ? layout_.cornerTitle : layout_.columnTitles[section - 1];
}

bool PgmMapTableModel::editable(const QModelIndex& index) const {
    // A locked row cannot be changed even though it shows a box, and read-only mode blocks every
    // cell.
    return !readOnly_ && index.isValid() && hasCheckBox(index) && !row(index.row()).lockedOn;
}

Qt::ItemFlags PgmMapTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index)) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool PgmMapTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable(index)) return false;
    // An empty result means the value was refused, and the tick is left as it was.
    const std::optional<bool> on = checkCellValue(value, role);
    if (!on) return false;
    const int column = index.column();
    ticks_[tickIndex(index.row(), column)] = *on;
    emit dataChanged(index, index);
    // changed() is reported only when the tick differs from the copy's bit, so ticking a cell back
    // to its stored value reports nothing; dataChanged is emitted in both cases.
    if (*on != copy_.mapBit(mapAddress(column), row(index.row()).bit)) emit changed();
    return true;
}

} // namespace vxp::editor
