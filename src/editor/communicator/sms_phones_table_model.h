#pragma once
// The " Telefones para SMS " grid: five rows, one "Número" column. Edits
// change the shown rows; save() stores them compacted towards slot 1 and
// shows the stored list again. A row is drawn red while marking is on and its
// slot differs from the reference's.
#include "editor/communicator/sms_phones.h"

#include <QAbstractTableModel>

namespace vxp::editor {

class SmsPhoneTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    SmsPhoneTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent = nullptr);

    // The rows of the working copy; never reports a change.
    void load();
    // Five empty rows, whatever the copy holds.
    void showEmpty();
    void save();

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setMarking(bool on);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes only the characters a phone holds: digits, "#", "*", ",", at most
    // 20; other text is refused and the row keeps its number.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    void changed();

  private:
    void show(const SmsPhoneRows& rows);

    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    SmsPhoneRows rows_;
    bool readOnly_ = false;
    bool marking_ = false;
};

} // namespace vxp::editor
