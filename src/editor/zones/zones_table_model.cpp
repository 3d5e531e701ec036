/*
 * Serves the zone grid from its own vector of ZoneRow copies, one per zone. load() reads these
 * rows from the working copy and save() writes them back; edits change only the rows. columns_
 * maps view columns to ZoneColumn and is filled by load(), so queries before load() see an empty
 * grid. data() answers text, check state, the grey of locked cells, the marking colour and the
 * choice lists. setData() parses an edit into the row and reports changed only when the cell now
 * differs from the working copy.
 */
#include "editor/zones/zones_table_model.h"

#include "editor/core/change_marking.h"
#include "editor/core/check_cell.h"

#include <QColor>

namespace vxp::editor {
namespace {

// The grey of cells that cannot be changed.
const QColor kInactiveCell(0x80, 0x80, 0x80);

// Turns an edit value into one of the offered choices. An Int is taken as an index into the list,
// and an index outside the list gives none. Any other value is compared as text with each choice's
// translated name. For example, Int 1 over the list {A, B, None} gives B, while a name not offered
// for this model gives none.
template <typename Choice>
std::optional<Choice> chosen(const std::vector<Choice>& choices, QString (*name)(Choice),
                             const QVariant& value) {
    // Only a value whose type is exactly Int takes the index path; the string "1" is matched as a
    // name.
    if (value.typeId() == QMetaType::Int) {
        const int i = value.toInt();
        if (i >= 0 && i < static_cast<int>(choices.size())) return choices[static_cast<std::size_t>(i)];
        return std::nullopt;
    }
    for (Choice c : choices)
        if (name(c) == value.toString()) return c;
    return std::nullopt;
}

} // namespace

ZoneTableModel::ZoneTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent)
    : QAbstractTableModel(parent), copy_(copy), reference_(reference) {}

void ZoneTableModel::load() {
    // A full reset is needed because the column set can change with the copy's model and firmware,
    // not only the rows.
    beginResetModel();
    columns_ = zoneColumns(copy_.model(), copy_.firmware());
    rows_.clear();
    for (int zone = 1; zone <= catalog::zoneCount(copy_.model()); ++zone)
        rows_.push_back(readZoneRow(copy_, zone));
    endResetModel();
}

void ZoneTableModel::save() const {
    // Row i holds zone i + 1. writeZoneRow clears the flags a zone cannot have, so the stored maps
    // can differ from a shown row.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        writeZoneRow(copy_, static_cast<int>(i) + 1, rows_[i]);
}

void ZoneTableModel::setMarking(bool on) {
    marking_ = on;
    // Only the foreground depends on marking, so one dataChanged over the whole grid for that role
    // repaints every colour. The empty check avoids building invalid indices before load().
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

int ZoneTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ZoneTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QString ZoneTableModel::cellText(const ZoneRow& row, int zone, ZoneColumn column) const {
    switch (column) {
    case ZoneColumn::Zone:
        return zoneNumberText(zone);
    case ZoneColumn::Partition:
        return partitionName(row.partition);
    case ZoneColumn::Type:
        return zoneTypeName(row.type);
    default:
        // Flag columns carry no text; their value is answered under CheckStateRole.
        return {}; // a check box
    }
}

QVariant ZoneTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Row 0 is zone 1.
    const int zone = index.row() + 1;
    const ZoneColumn column = columnKind(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Text comes from the grid's own row, so an unsaved edit shows at once.
        return cellText(shownRow(zone), zone, column);
    case Qt::CheckStateRole: {
        const std::optional<ZoneFlag> flag = columnFlag(column);
        if (!flag) return {};
        return shownRow(zone).flag(*flag) ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole: {
        // Colour compares the working copy with the reference, not the shown row. An edited cell
        // keeps its colour until save() writes it into the copy.
        const bool equal = sameZoneCell(readZoneRow(copy_, zone), readZoneRow(reference_, zone), column);
        const FontColour colour = getFontColor(marking_, equal);
        return QColor(colour.red, colour.green, colour.blue);
    }
    case Qt::BackgroundRole:
        // Locked cells are greyed regardless of read-only mode; the zone-number column is never
        // greyed.
        if (column != ZoneColumn::Zone && !isZoneCellEditable(copy_.model(), zone, column))
            return kInactiveCell;
        return {};
    case kChoicesRole: {
        QStringList names;
        if (column == ZoneColumn::Partition)
            for (Partition p : partitionChoices(copy_.model()))
                names << partitionName(p);
        if (column == ZoneColumn::Type)
            for (ZoneType t : zoneTypeChoices(copy_.model(), copy_.firmware()))
                names << zoneTypeName(t);
        // Columns other than partition and type get an empty list.
        return names;
    }
    default:
        return {};
    }
}

QVariant ZoneTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display captions are given; rows have no header text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return zoneColumnCaption(columnKind(section));
}

bool ZoneTableModel::editable(const QModelIndex& index) const {
    // isZoneCellEditable is false for the zone-number column, so that column is never editable.
    return !readOnly_ && index.isValid() &&
           isZoneCellEditable(copy_.model(), index.row() + 1, columnKind(index.column()));
}

Qt::ItemFlags ZoneTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index))
        f |= columnFlag(columnKind(index.column())) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool ZoneTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable(index)) return false;
    const int zone = index.row() + 1;
    const ZoneColumn column = columnKind(index.column());
    // Starting from the shown row keeps the row's other cells as they are. This matters because
    // the row is stored whole.
    ZoneRow row = shownRow(zone);
    if (const std::optional<ZoneFlag> flag = columnFlag(column)) {
        const std::optional<bool> on = checkCellValue(value, role);
        // A value that cannot be read as on or off is refused, and the cell keeps its value.
        if (!on) return false;
        row.setFlag(*flag, *on);
    } else if (role != Qt::EditRole) {
        return false;
    } else if (column == ZoneColumn::Partition) {
        const auto partition = chosen(partitionChoices(copy_.model()), partitionName, value);
        if (!partition) return false;
        row.partition = *partition;
    } else if (column == ZoneColumn::Type) {
        const auto type = chosen(zoneTypeChoices(copy_.model(), copy_.firmware()), zoneTypeName, value);
        if (!type) return false;
        row.type = *type;
    }
    rows_[static_cast<std::size_t>(zone - 1)] = row;
    emit dataChanged(index, index);
    // The edited cell is compared with the working copy. Unticking a box that is also clear in the
    // copy stores the row but emits nothing.
    if (!sameZoneCell(row, readZoneRow(copy_, zone), column)) emit changed();
    return true;
}

} // namespace vxp::editor
