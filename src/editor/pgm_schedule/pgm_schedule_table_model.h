#pragma once
// The "PGM Programada" grid: one row per scheduled output, column 0 its
// title, then for each day of the week the switch-on ("Ativa") and the
// switch-off ("Desat.") time as text. Edits change the grid's own texts and
// save() writes them all back. A typed text that is neither blank nor a time
// of day is refused: refused() carries the error text and the cell becomes
// "00:00". A cell whose text changes reports changed(); the font colour
// compares the pair in the working copy with the reference.
#include "editor/pgm_schedule/pgm_schedule_settings.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace vxp::editor {

class PgmScheduleTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The input mask of a time cell.
    static constexpr int kInputMaskRole = Qt::UserRole + 1;
    // No cell offers a drop-down list; the delegate asks this role for one.
    static constexpr int kNoChoicesRole = Qt::UserRole + 2;

    PgmScheduleTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent = nullptr);

    // Never reports a change.
    void load();
    void save() const;

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setMarking(bool on);

    // Grid column of a day's switch-on or switch-off time.
    static int timeColumn(int day, OutputSwitch kind) {
        return 1 + 2 * day + (kind == OutputSwitch::Off ? 1 : 0);
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The day over the column title.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    void changed();
    void refused(const QString& message);

  private:
    struct Cell {
        int day;
        OutputSwitch kind;
    };
    static Cell cellOf(int column) {
        return {(column - 1) / 2, (column - 1) % 2 == 0 ? OutputSwitch::On : OutputSwitch::Off};
    }
    static int addressOf(const QModelIndex& index);
    QString& textAt(const QModelIndex& index);
    const QString& textAt(const QModelIndex& index) const;
    bool editable(const QModelIndex& index) const;

    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    QStringList texts_; // row by row, kWeekDays * 2 per row
    bool readOnly_ = false;
    bool marking_ = false;
};

} // namespace vxp::editor
