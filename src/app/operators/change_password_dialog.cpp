/*
 * Asks for a new password twice in masked boxes. Ok accepts only when both texts match; otherwise
 * the dialog stays open with no message, and newPassword returns the first box's text.
 */
#include "app/operators/change_password_dialog.h"

#include "catalog/language.h"
#include "ui/dialog_layout.h"

#include <QLineEdit>
#include <QPushButton>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

TFormTrocaSenha::TFormTrocaSenha(QWidget* parent)
    : QDialog(parent), newPassword_(new QLineEdit(this)), confirmation_(new QLineEdit(this)) {
    setWindowTitle(lookup("Troca de senha"));
    newPassword_->setObjectName(QStringLiteral("newPassword"));
    confirmation_->setObjectName(QStringLiteral("confirmation"));
    newPassword_->setEchoMode(QLineEdit::Password);
    confirmation_->setEchoMode(QLineEdit::Password);

    auto* ok = ui::dialogButton(this, lookup("&Ok"), "ok");
    auto* cancel = ui::dialogButton(this, lookup("&Cancelar"), "cancel");
    // Ok is the default button, so Enter in either box runs the match check.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFormTrocaSenha::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    ui::layOutForm(
        this, {{displayText("Nova senha"), newPassword_}, {displayText("Confirmação senha"), confirmation_}},
        ui::buttonRow({}, {ok, cancel}));
}

QString TFormTrocaSenha::newPassword() const {
    return newPassword_->text();
}

void TFormTrocaSenha::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
    // Focus goes to the first box each time the dialog is shown.
    newPassword_->setFocus();
}

void TFormTrocaSenha::confirm() {
    if (newPassword_->text() == confirmation_->text()) accept();
}

} // namespace vxp::app
