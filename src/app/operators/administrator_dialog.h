#pragma once
// The administrator dialog (TFormSysAcc): the database server's administrator
// account, asked for when the server refuses the one the program has while
// adding the program's own account. The password box is masked.
#include "db/data_module.h"
#include "ui/message_boxes.h"

#include <QDialog>

class QLineEdit;

namespace vxp::app {

class TFormSysAcc final : public QDialog {
    Q_OBJECT
  public:
    // The boxes start with the account the program has now.
    explicit TFormSysAcc(const db::ServerAccount& current, QWidget* parent = nullptr);

    // The boxes as typed; the data module trims and shortens them.
    db::ServerAccount account() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLineEdit* user_;
    QLineEdit* password_;
};

// The data module's administrator prompt: tells why the program needs the
// administrator, then asks with TFormSysAcc; nothing on Cancel.
db::DataModule::AdministratorPrompt
administratorPromptDialog(QWidget* parent, ui::MessageBoxes boxes = ui::standardMessageBoxes());

} // namespace vxp::app
