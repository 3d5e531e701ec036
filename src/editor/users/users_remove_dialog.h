#pragma once
// TFormDelUsuarioORX ("Remover usuário(s)"): a first and perhaps a last user
// number to remove.
#include "editor/users/users_range_rules.h"
#include "ui/message_boxes.h"

#include <QDialog>

#include <set>

class QLineEdit;

namespace vxp::editor {

class TFormDelUsuarioORX final : public QDialog {
    Q_OBJECT
  public:
    // present: the numbers of the list's numbered users; selectedCell: the
    // first cell of the selected row, which the first box starts with when
    // it is a number.
    TFormDelUsuarioORX(std::set<int> present, const QString& selectedCell,
                       ui::MessageBoxes boxes = ui::standardMessageBoxes(), QWidget* parent = nullptr);

    UserRange range() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void confirm();

    std::set<int> present_;
    ui::MessageBoxes boxes_;
    QLineEdit* first_;
    QLineEdit* last_;
};

} // namespace vxp::editor
