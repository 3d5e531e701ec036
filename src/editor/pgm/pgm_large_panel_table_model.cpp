/*
 * Keeps one OutputSetting per PGM 1..33 in rows_ as the shown, unsaved values; load reads them and
 * save writes them back through the large-panel layout functions. The view reads texts, colours
 * and choice lists through data. It writes cell edits through setData, which turns a list index or
 * a text into a value, updates rows_ and signals the page. Colours compare the copy's stored
 * values with the reference, not with rows_.
 */
#include "editor/pgm/pgm_large_panel_table_model.h"

#include "catalog/language.h"
#include "editor/core/change_marking.h"

#include <QColor>

#include <functional>
#include <optional>

namespace vxp::editor {
namespace {

// Modes 0..9 in order, so a position in this list equals the mode value.
std::vector<int> modeValues() {
    std::vector<int> modes;
    for (int mode = 0; mode < kModeCount; ++mode)
        modes.push_back(mode);
    return modes;
}

// The value of a choice given as its index in the list or as its text.
std::optional<int> chosenValue(const std::vector<int>& values, const std::function<QString(int)>& text,
                               const QVariant& value) {
    // An int is a position in the offered list. For PGM 1, whose values are 1..5 and 7..12, index
    // 5 gives function 7; a negative or too-large index gives nothing.
    if (value.typeId() == QMetaType::Int) {
        const int choice = value.toInt();
        if (choice < 0 || choice >= static_cast<int>(values.size())) return std::nullopt;
        return values[static_cast<std::size_t>(choice)];
    }
    // Otherwise each value's text is compared with the given text and the first match wins; with
    // no match setData rejects the edit.
    for (int v : values)
        if (text(v) == value.toString()) return v;
    return std::nullopt;
}

} // namespace

LargePanelPgmTableModel::LargePanelPgmTableModel(WorkingCopy& copy, const WorkingCopy& reference,
                                                 QObject* parent)
    : QAbstractTableModel(parent), copy_(copy), reference_(reference) {}

void LargePanelPgmTableModel::load() {
    // The reset makes attached views read every cell again after rows_ is replaced.
    beginResetModel();
    for (int pgm = 1; pgm <= kLargePanelPgms; ++pgm)
        rows_[static_cast<std::size_t>(pgm - 1)] = readLargePanelPgm(copy_, pgm);
    endResetModel();
}

void LargePanelPgmTableModel::save() const {
    // Writes each PGM's shown row, so rows never edited write back what load read, and values
    // without a text end up as 0 through writeLargePanelPgm.
    for (int pgm = 1; pgm <= kLargePanelPgms; ++pgm)
        writeLargePanelPgm(copy_, pgm, shownRow(pgm));
}

void LargePanelPgmTableModel::setMarking(bool on) {
    marking_ = on;
    // Only the foreground of every cell depends on marking, so only that role is announced.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

int LargePanelPgmTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kLargePanelPgms;
}

int LargePanelPgmTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LargePanelPgmTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int pgm = index.row() + 1;
    const OutputSetting& row = shownRow(pgm);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case TitleColumn:
            return catalog::lookup("PGM") + QString::number(pgm);
        case FunctionColumn:
            return largePanelFunctionText(pgm, row.event);
        default:
            return modeText(row.mode);
        }
    case Qt::ForegroundRole: {
        // Reads the copy and the reference afresh, so a cell edited but not yet saved keeps its
        // old colour until save.
        const OutputSetting current = readLargePanelPgm(copy_, pgm);
        const OutputSetting reference = readLargePanelPgm(reference_, pgm);
        // The title column leaves equal as true, so it always takes the unchanged colour.
        bool equal = true;
        if (index.column() == FunctionColumn) equal = current.event == reference.event;
        if (index.column() == ModeColumn) equal = current.mode == reference.mode;
        const FontColour colour = getFontColor(marking_, equal);
        return QColor(colour.red, colour.green, colour.blue);
    }
    case kChoicesRole: {
        QStringList texts;
        // The texts follow the order of largePanelFunctionValues, which is the list that
        // chosenValue indexes into in setData.
        if (index.column() == FunctionColumn)
            for (int function : largePanelFunctionValues(pgm))
                texts << largePanelFunctionText(pgm, function);
        if (index.column() == ModeColumn)
            for (int mode : modeValues())
                texts << modeText(mode);
        return texts;
    }
    default:
        return {};
    }
}

QVariant LargePanelPgmTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case TitleColumn:
        return catalog::lookup("PGM");
    case FunctionColumn:
        return catalog::lookup("Evento");
    case ModeColumn:
        return catalog::lookup("Modo");
    default:
        return {};
    }
}

bool LargePanelPgmTableModel::editable(const QModelIndex& index) const {
    // The title column never edits, and setReadOnly makes every cell uneditable.
    return !readOnly_ && index.isValid() && index.column() != TitleColumn;
}

Qt::ItemFlags LargePanelPgmTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index)) f |= Qt::ItemIsEditable;
    return f;
}

bool LargePanelPgmTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !editable(index)) return false;
    const int pgm = index.row() + 1;
    // Starts from the shown row, so editing one column keeps the other column's unsaved value.
    OutputSetting row = shownRow(pgm);
    const bool function = index.column() == FunctionColumn;
    const std::optional<int> chosen =
        function ? chosenValue(
                       largePanelFunctionValues(pgm), [pgm](int f) { return largePanelFunctionText(pgm, f); },
                       value)
                 : chosenValue(modeValues(), modeText, value);
    if (!chosen) return false;
    (function ? row.event : row.mode) = *chosen;
    rows_[static_cast<std::size_t>(pgm - 1)] = row;
    emit dataChanged(index, index);
    // rowEdited fires on every accepted edit, even one that picks the same value; the page uses it
    // to refresh PGM 1's boxes.
    emit rowEdited(pgm);
    // changed fires only when the shown row differs from the stored one, so choosing the stored
    // value again emits nothing.
    if (row != readLargePanelPgm(copy_, pgm)) emit changed();
    return true;
}

} // namespace vxp::editor
