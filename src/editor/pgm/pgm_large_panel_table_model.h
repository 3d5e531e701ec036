#pragma once
// The large panel's "PGM" grid over the working copy: one row per wired PGM
// (1..33) with its function and mode as drop-down lists. The grid keeps its
// own rows and save() writes them back. A cell whose shown value differs
// from the working copy reports changed(); the font colour compares the
// working copy with the reference.
#include "editor/pgm/pgm_large_panel.h"

#include <QAbstractTableModel>

#include <array>

namespace vxp::editor {

class LargePanelPgmTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The model answers for the choices of a function or mode cell under this role.
    static constexpr int kChoicesRole = Qt::UserRole + 1;
    enum Column { TitleColumn, FunctionColumn, ModeColumn, ColumnCount };

    LargePanelPgmTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent = nullptr);

    // Every row read from the copy; never reports a change.
    void load();
    void save() const;

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setMarking(bool on);

    const OutputSetting& shownRow(int pgm) const { return rows_.at(static_cast<std::size_t>(pgm - 1)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Function and mode cells take their text or the index of the choice.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    void changed();
    // A cell of the PGM's row was changed by the operator.
    void rowEdited(int pgm);

  private:
    bool editable(const QModelIndex& index) const;

    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    std::array<OutputSetting, kLargePanelPgms> rows_{};
    bool readOnly_ = false;
    bool marking_ = false;
};

} // namespace vxp::editor
