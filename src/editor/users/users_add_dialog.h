#pragma once
// TFormEdUsuarioORX ("Inserir usuário(s)"): a first and perhaps a last user
// number to add, with the password, expiry and permissions the new rows get.
// A range is added without a password.
#include "editor/users/users_list.h"
#include "ui/message_boxes.h"

#include <QDialog>

#include <array>
#include <set>

class QCheckBox;
class QLineEdit;

namespace vxp::editor {

class TFormEdUsuarioORX final : public QDialog {
    Q_OBJECT
  public:
    // present: the numbers of the list's numbered users.
    explicit TFormEdUsuarioORX(std::set<int> present, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                               QWidget* parent = nullptr);

    UserRange range() const;
    UserSettings settings() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void lastNumberLeft();
    void confirm();

    std::set<int> present_;
    ui::MessageBoxes boxes_;
    QLineEdit* first_;
    QLineEdit* last_;
    QLineEdit* password_;
    QLineEdit* expiry_;
    std::array<QCheckBox*, kUserPermissions> permissions_{};
};

} // namespace vxp::editor
