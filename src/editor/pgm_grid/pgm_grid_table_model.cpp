/*
 * Holds the shown rows of an output grid. load() fills them through grid_.read, edits change only
 * rows_, and save() writes every row back through grid_.write. Font colours compare the working
 * copy with the reference rather than with the shown rows, so an edited cell recolours only after
 * save. setData resolves the chosen event or mode from either an index or a text, applies the
 * grid's afterCellChange rule, and then emits rowEdited and, when the row differs from the copy,
 * changed.
 */
#include "editor/pgm_grid/pgm_grid_table_model.h"

#include "catalog/language.h"
#include "editor/core/change_marking.h"

#include <QColor>

namespace vxp::editor {

PgmGridTableModel::PgmGridTableModel(const PgmGrid& grid, WorkingCopy& copy, const WorkingCopy& reference,
                                     QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), copy_(copy), reference_(reference),
      rows_(static_cast<std::size_t>(grid.outputs)) {}

// A model reset makes views re-read every cell. No changed is emitted here.
void PgmGridTableModel::load() {
    beginResetModel();
    for (int output = 1; output <= grid_.outputs; ++output)
        rows_[static_cast<std::size_t>(output - 1)] = grid_.read(copy_, output);
    endResetModel();
}

// Writes every row, including rows that were not edited.
void PgmGridTableModel::save() const {
    for (int output = 1; output <= grid_.outputs; ++output)
        grid_.write(copy_, output, shownRow(output));
}

void PgmGridTableModel::setMarking(bool on) {
    marking_ = on;
    // Only the foreground role is refreshed, across all cells.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

int PgmGridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.outputs;
}

int PgmGridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PgmGridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // View row 0 is output 1.
    const int output = index.row() + 1;
    const OutputSetting& row = shownRow(output);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case TitleColumn:
            // The title joins "PGM" and the number with no space, for example "PGM5".
            return catalog::lookup("PGM") + QString::number(output);
        case EventColumn:
            return grid_.eventText(output, row.event);
        default:
            return modeText(row.mode);
        }
    case Qt::ForegroundRole: {
        // Reads the copy, not rows_, so an unsaved edit keeps its old colour. The title column
        // stays equal and takes the unchanged colour.
        const OutputSetting current = grid_.read(copy_, output);
        const OutputSetting reference = grid_.read(reference_, output);
        bool equal = true;
        if (index.column() == EventColumn) equal = current.event == reference.event;
        if (index.column() == ModeColumn) equal = current.mode == reference.mode;
        const FontColour colour = getFontColor(marking_, equal);
        return QColor(colour.red, colour.green, colour.blue);
    }
    // The mode list depends on the shown event, so it follows as soon as the event cell changes.
    case kChoicesRole: {
        if (index.column() == EventColumn) return grid_.eventChoices(output);
        if (index.column() != ModeColumn) return {};
        QStringList modes;
        for (int mode : grid_.modeValues(output, row.event))
            modes << modeText(mode);
        return modes;
    }
    default:
        return {};
    }
}

QVariant PgmGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case TitleColumn:
        return catalog::lookup("PGM");
    case EventColumn:
        return catalog::lookup("Evento");
    case ModeColumn:
        return catalog::lookup("Modo");
    default:
        return {};
    }
}

bool PgmGridTableModel::editable(const QModelIndex& index) const {
    return !readOnly_ && index.isValid() && index.column() != TitleColumn;
}

Qt::ItemFlags PgmGridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index)) f |= Qt::ItemIsEditable;
    return f;
}

// An Int is taken as an index into eventChoices and turned back into a value through its text; for
// example choice 2 is the third text, and an index outside the list gives nullopt. Any other type
// is matched as text.
std::optional<int> PgmGridTableModel::chosenEvent(int output, const QVariant& value) const {
    if (value.typeId() != QMetaType::Int) return grid_.eventFromText(output, value.toString());
    const QStringList choices = grid_.eventChoices(output);
    const int choice = value.toInt();
    if (choice < 0 || choice >= choices.size()) return std::nullopt;
    return grid_.eventFromText(output, choices.at(choice));
}

// Modes are those offered for the event currently shown. An Int indexes that list; anything else
// is matched against modeText.
std::optional<int> PgmGridTableModel::chosenMode(int output, const QVariant& value) const {
    const std::vector<int> modes = grid_.modeValues(output, shownRow(output).event);
    if (value.typeId() == QMetaType::Int) {
        const int choice = value.toInt();
        if (choice < 0 || choice >= static_cast<int>(modes.size())) return std::nullopt;
        return modes[static_cast<std::size_t>(choice)];
    }
    for (int mode : modes)
        if (modeText(mode) == value.toString()) return mode;
    return std::nullopt;
}

// Only EditRole reaches the row. A rejected choice leaves the row untouched and returns false.
bool PgmGridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !editable(index)) return false;
    const int output = index.row() + 1;
    OutputSetting row = shownRow(output);
    const std::optional<int> chosen =
        index.column() == EventColumn ? chosenEvent(output, value) : chosenMode(output, value);
    if (!chosen) return false;
    (index.column() == EventColumn ? row.event : row.mode) = *chosen;
    // afterCellChange may change either field, so both the event and mode cells are refreshed.
    rows_[static_cast<std::size_t>(output - 1)] = grid_.afterCellChange(output, row);
    emit dataChanged(this->index(index.row(), EventColumn), this->index(index.row(), ModeColumn));
    emit rowEdited(output);
    // rowEdited is always emitted, but changed is emitted only when the row differs from the copy;
    // editing a row back to its stored value reports nothing.
    if (shownRow(output) != grid_.read(copy_, output)) emit changed();
    return true;
}

} // namespace vxp::editor
