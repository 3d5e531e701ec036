#pragma once
// The "Senhas" / "Senhas 4P" grid over the working copy: the layout of the
// copy's model, one row per holder, the page's own rows edited through the
// password logic. save() runs the password check and writes the rows only
// when it passes. A cell whose shown value differs from the working copy
// reports changed(); the font colour compares the working copy with the
// reference.
#include "editor/passwords/passwords.h"

#include <QAbstractTableModel>

#include <optional>

namespace vxp::editor {

class PasswordTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The choices of a permission cell with a drop-down list.
    static constexpr int kChoicesRole = Qt::UserRole + 1;
    // The input mask of a cell typed as digits: one optional digit per place.
    static constexpr int kInputMaskRole = Qt::UserRole + 2;

    PasswordTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent = nullptr);

    // CarregaPaginaSenhas for the grid; never reports a change.
    void load(bool sixDigits);
    // The password check, then SalvaPaginaSenhas; nothing written on a problem.
    std::optional<PasswordProblem> save() const;
    std::optional<PasswordProblem> check() const { return verificaPaginaSenhas(page_); }
    // "Senha com 6 dígitos" clicked: reformats the passwords to the new length.
    void setSixDigits(bool sixDigits);

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setMarking(bool on);
    PasswordLayout layout() const { return page_.layout; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Digit cells keep what acceptedDigitCell() accepts; permission cells
    // take a bool or their texts, check boxes also a check state. Anything
    // else is refused and the cell keeps its value.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    void changed();

  private:
    const PasswordColumn& column(int index) const;
    QString cellText(const PasswordRow& row, int gridRow, int column) const;
    bool isCheckBox(const QModelIndex& index) const;
    QString inputMask(const QModelIndex& index) const;
    bool editable(const QModelIndex& index) const;

    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    PasswordGrid page_;
    bool readOnly_ = false;
    bool marking_ = false;
};

} // namespace vxp::editor
