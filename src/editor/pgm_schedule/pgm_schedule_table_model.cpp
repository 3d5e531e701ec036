/*
 * Keeps one text per output and time column, filled from the working copy by load() and written
 * back only by save(); edits change only these texts. Column c >= 1 stands for day (c - 1) / 2:
 * the switch-on time when c is odd, the switch-off time when c is even. addressOf() turns that
 * into the pair's address. The font colour compares the stored pair in the copy with the
 * reference, so an edited cell shows as changed only after save().
 */
#include "editor/pgm_schedule/pgm_schedule_table_model.h"

#include "editor/core/change_marking.h"

#include <QColor>

namespace vxp::editor {
namespace {

// Two columns per day, 14 in all.
constexpr int kTimeColumns = 2 * kWeekDays;
// One optional and one required hour digit, two required minute digits;
// places not typed yet show "_".
const QString kTimeMask = QStringLiteral("09:99;_");

} // namespace

PgmScheduleTableModel::PgmScheduleTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent)
    : QAbstractTableModel(parent), copy_(copy), reference_(reference) {
    // One empty text per cell, so textAt() is in range before the first load().
    for (int i = 0; i < kScheduledOutputs * kTimeColumns; ++i)
        texts_ << QString();
}

// Column 4 gives day 3 / 2 = 1 (Monday) and kind Off (3 % 2 = 1), so the address is
// switchOffAddress(row, 1).
int PgmScheduleTableModel::addressOf(const QModelIndex& index) {
    const Cell cell = cellOf(index.column());
    return scheduleAddress(index.row(), cell.day, cell.kind);
}

QString& PgmScheduleTableModel::textAt(const QModelIndex& index) {
    // Same layout as texts_: row 2 column 1 is entry 2 * 14 + 0 = 28. Not valid for column 0.
    return texts_[index.row() * kTimeColumns + index.column() - 1];
}

const QString& PgmScheduleTableModel::textAt(const QModelIndex& index) const {
    return texts_.at(index.row() * kTimeColumns + index.column() - 1);
}

void PgmScheduleTableModel::load() {
    beginResetModel();
    // The stored texts are copied as they are; they are not checked as times.
    for (int row = 0; row < kScheduledOutputs; ++row)
        for (int column = 1; column <= kTimeColumns; ++column)
            textAt(index(row, column)) = storedTimeText(copy_, addressOf(index(row, column)));
    endResetModel();
}

void PgmScheduleTableModel::save() const {
    // Each text goes through writeTimeText(), so a blank text stores 00:00.
    for (int row = 0; row < kScheduledOutputs; ++row)
        for (int column = 1; column <= kTimeColumns; ++column)
            writeTimeText(copy_, addressOf(index(row, column)), textAt(index(row, column)));
}

void PgmScheduleTableModel::setMarking(bool on) {
    marking_ = on;
    // No check for empty is needed, because the row count is always kScheduledOutputs.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

int PgmScheduleTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kScheduledOutputs;
}

int PgmScheduleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1 + kTimeColumns;
}

QVariant PgmScheduleTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const bool title = index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return title ? scheduleRowTitle(index.row()) : textAt(index);
    case kInputMaskRole:
        return title ? QVariant() : kTimeMask;
    case Qt::TextAlignmentRole:
        return title ? QVariant() : QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole: {
        const int address = title ? 0 : addressOf(index);
        // Title cells never read a byte: the || stops before the address is used.
        const bool same = title || (copy_.byte(address) == reference_.byte(address) &&
                                    copy_.byte(address + 1) == reference_.byte(address + 1));
        const FontColour colour = getFontColor(marking_, same);
        return QColor(colour.red, colour.green, colour.blue);
    }
    default:
        return {};
    }
}

QVariant PgmScheduleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Section 0, the title column, has no header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section <= 0 || section >= columnCount())
        return {};
    const Cell cell = cellOf(section);
    // A two-line header: the day, then the switch kind.
    return scheduleDayTitle(cell.day) + QLatin1Char('\n') + scheduleSwitchTitle(cell.kind);
}

bool PgmScheduleTableModel::editable(const QModelIndex& index) const {
    return !readOnly_ && index.isValid() && index.column() > 0;
}

Qt::ItemFlags PgmScheduleTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index)) f |= Qt::ItemIsEditable;
    return f;
}

bool PgmScheduleTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only EditRole is accepted; the delegate's text arrives in that role.
    if (role != Qt::EditRole || !editable(index)) return false;
    const QString typed = value.toString();
    const std::optional<QTime> time = timeOfText(typed);
    // A text counts as blank only when it is not a time.
    const bool blank = !time && isBlankTimeText(typed);
    // A refused text still changes the cell: after the message it becomes "00:00".
    if (!time && !blank) {
        const Cell place = cellOf(index.column());
        emit refused(refusedTimeMessage(typed, index.row(), place.day, place.kind));
    }
    // "7:05" is kept as "07:05", a blank text as an empty string, and the refused "25:00" as
    // "00:00".
    const QString kept = blank ? QString() : timeText(time.value_or(QTime(0, 0)));
    QString& cell = textAt(index);
    // An unchanged result emits nothing, so retyping "7:05" over "07:05" reports no change.
    if (kept == cell) return true;
    cell = kept;
    emit dataChanged(index, index);
    emit changed();
    return true;
}

} // namespace vxp::editor
