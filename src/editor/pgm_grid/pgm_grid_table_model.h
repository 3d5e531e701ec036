#pragma once
// An output grid over the working copy: one row per output with its event and
// mode as drop-down lists, laid out by its PgmGrid. The grid keeps its own
// rows; a cell change applies the row's rules and save() writes the rows
// back. A cell whose shown value differs from the working copy reports
// changed(); the font colour compares the working copy with the reference.
#include "editor/pgm_grid/pgm_grid.h"

#include <QAbstractTableModel>

#include <vector>

namespace vxp::editor {

class PgmGridTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The model answers for the choices of an event or mode cell under this role.
    static constexpr int kChoicesRole = Qt::UserRole + 1;
    enum Column { TitleColumn, EventColumn, ModeColumn, ColumnCount };

    PgmGridTableModel(const PgmGrid& grid, WorkingCopy& copy, const WorkingCopy& reference,
                      QObject* parent = nullptr);

    // Every row read from the copy; never reports a change.
    void load();
    void save() const;

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setMarking(bool on);

    const OutputSetting& shownRow(int output) const { return rows_.at(static_cast<std::size_t>(output - 1)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Event and mode cells take their text or the index of the choice.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    void changed();
    // A cell of the output's row was changed by the operator.
    void rowEdited(int output);

  private:
    bool editable(const QModelIndex& index) const;
    std::optional<int> chosenEvent(int output, const QVariant& value) const;
    std::optional<int> chosenMode(int output, const QVariant& value) const;

    const PgmGrid& grid_;
    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    std::vector<OutputSetting> rows_;
    bool readOnly_ = false;
    bool marking_ = false;
};

} // namespace vxp::editor
