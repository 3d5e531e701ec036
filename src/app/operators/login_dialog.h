#pragma once
// The login dialog (TFormAcesso): login and password, checked against the
// operators; &Trocar changes the password after proving the current one.
#include "db/current_operator.h"
#include "ui/message_boxes.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace vxp::db {
class DataModule;
}

namespace vxp::app {

class TFormAcesso final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormAcesso(db::DataModule& data, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                         QWidget* parent = nullptr);

    // The operator the dialog accepted; nothing until it closed with OK.
    const std::optional<db::CurrentOperator>& loggedIn() const { return loggedIn_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // VerificaUsuario with its message and focus; the operator when accepted.
    std::optional<db::CurrentOperator> check();
    void confirm();        // &Ok
    void changePassword(); // &Trocar

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    QLineEdit* login_;
    QLineEdit* password_;
    QPushButton* change_;
    std::optional<db::CurrentOperator> loggedIn_;
};

// The start-up login: the dialog with caption "Login" and empty boxes, shown
// modally. On OK the operator becomes the current one and the result is true.
bool runLogin(db::DataModule& data, QWidget* parent = nullptr);

} // namespace vxp::app
