#pragma once
// The password-change dialog of the login dialog (TFormTrocaSenha): the new
// password typed twice.
#include <QDialog>

class QLineEdit;

namespace vxp::app {

class TFormTrocaSenha final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormTrocaSenha(QWidget* parent = nullptr);

    QString newPassword() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // &Ok closes only when both boxes hold exactly the same text.
    void confirm();

    QLineEdit* newPassword_;
    QLineEdit* confirmation_;
};

} // namespace vxp::app
