#pragma once
// A grid over the working copy in which each row holds one setting edited as
// text in a single column, beside columns that only describe the row (the
// telephone and event-code grids). Edits change the grid's own texts and
// save() writes them back, so rows the grid does not show pass through. A
// text that differs from the working copy reports changed(); the font colour
// compares the working copy with the reference, row by row.
#include "editor/core/working_copy.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>

namespace vxp::editor {

class TextColumnModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Never reports a change.
    void load();
    void save() const;

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setMarking(bool on);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes text that accepted() keeps, in an editable row, unless read-only.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    void changed();

  protected:
    TextColumnModel(WorkingCopy& copy, const WorkingCopy& reference, int rows, int columns, int textColumn,
                    QObject* parent);

    // The row's setting as its cell shows it (row 0-based).
    virtual QString storedText(const WorkingCopy& copy, int row) const = 0;
    virtual void writeText(WorkingCopy& copy, int row, const QString& text) const = 0;
    // The typed text as the cell keeps it; nothing when it is refused.
    virtual std::optional<QString> accepted(const QString& typed) const = 0;
    // Whether the kept text stores what the working copy holds.
    virtual bool storesSame(int row, const QString& text) const { return text == storedText(copy_, row); }
    virtual QString header(int column) const = 0;
    // The text of a describing column, and every role the grid does not
    // answer itself (background, hint, alignment).
    virtual QVariant describingData(int row, int column, int role) const = 0;
    virtual bool isRowEditable(int) const { return true; }
    virtual bool isSelectable(int) const { return true; }
    // The columns drawn in the row's marking colour.
    virtual bool isMarked(int column) const { return column == textColumn_; }

    const WorkingCopy& copy() const { return copy_; }

  private:
    bool editable(const QModelIndex& index) const;

    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    int rows_;
    int columns_;
    int textColumn_;
    QStringList texts_;
    bool readOnly_ = false;
    bool marking_ = false;
};

} // namespace vxp::editor
