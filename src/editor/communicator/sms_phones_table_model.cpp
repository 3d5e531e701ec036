/*
 * Presents the five SMS phone rows as a one-column Qt table. The rows_ buffer holds what the grid
 * shows, and edits through setData change only that buffer and emit changed(). save() writes the
 * buffer into the working copy and reloads, so the grid shows the compacted list. The foreground
 * colour compares the stored slots of the working copy and the reference, so it reflects saved
 * bytes, not pending edits.
 */
#include "editor/communicator/sms_phones_table_model.h"

#include "catalog/language.h"
#include "editor/communication/communication_settings.h"
#include "editor/core/change_marking.h"

#include <QColor>

namespace vxp::editor {

SmsPhoneTableModel::SmsPhoneTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent)
    : QAbstractTableModel(parent), copy_(copy), reference_(reference) {}

// Refreshes every row but never emits changed(), so loading does not look like a user edit.
void SmsPhoneTableModel::show(const SmsPhoneRows& rows) {
    rows_ = rows;
    emit dataChanged(index(0, 0), index(kSmsPhones - 1, 0));
}

void SmsPhoneTableModel::load() {
    show(readSmsPhones(copy_));
}

void SmsPhoneTableModel::showEmpty() {
    show({});
}

// Reloading after the write replaces the buffer with the compacted list: an emptied middle row
// disappears and later numbers move up.
void SmsPhoneTableModel::save() {
    writeSmsPhones(copy_, rows_);
    load();
}

void SmsPhoneTableModel::setMarking(bool on) {
    marking_ = on;
    // Only the colour depends on marking, so only ForegroundRole is announced.
    emit dataChanged(index(0, 0), index(kSmsPhones - 1, 0), {Qt::ForegroundRole});
}

int SmsPhoneTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kSmsPhones;
}

int SmsPhoneTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant SmsPhoneTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return rows_[static_cast<std::size_t>(index.row())];
    case Qt::ForegroundRole: {
        const int address = smsPhoneAddress(index.row() + 1);
        const FontColour colour =
            getFontColor(marking_, readPhoneSlot(copy_, address) == readPhoneSlot(reference_, address));
        return QColor(colour.red, colour.green, colour.blue);
    }
    default:
        return {};
    }
}

QVariant SmsPhoneTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return catalog::lookup("Número");
    // The vertical header counts rows from 1, matching the slot numbers.
    return QString::number(section + 1);
}

Qt::ItemFlags SmsPhoneTableModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags shown = QAbstractTableModel::flags(index);
    // Editability follows readOnly_ at each call; setReadOnly emits nothing, so a view picks up
    // the change only when it next asks.
    return readOnly_ ? shown : shown | Qt::ItemIsEditable;
}

bool SmsPhoneTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (readOnly_ || !index.isValid() || role != Qt::EditRole) return false;
    const QString phone = value.toString();
    // Text that isPhoneText rejects leaves the row unchanged and returns false.
    if (!isPhoneText(phone)) return false;
    QString& row = rows_[static_cast<std::size_t>(index.row())];
    // An unchanged value is accepted without signals, so committing the same text again does not
    // mark the page changed.
    if (phone == row) return true;
    row = phone;
    emit dataChanged(index, index);
    emit changed();
    return true;
}

} // namespace vxp::editor
