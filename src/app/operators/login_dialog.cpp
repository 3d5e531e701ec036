#include "app/operators/login_dialog.h"

#include "app/operators/change_password_dialog.h"
#include "catalog/language.h"
#include "db/data_module.h"
#include "db/operator_login.h"
#include "ui/dialog_layout.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

// Quotes cannot be typed into either box.
QLineEdit* loginDialogBox(QWidget* parent, const QString& objectName) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"']*")), box));
    return box;
}

} // namespace

TFormAcesso::TFormAcesso(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)),
      login_(loginDialogBox(this, QStringLiteral("login"))),
      password_(loginDialogBox(this, QStringLiteral("password"))),
      change_(ui::dialogButton(this, lookup("&Trocar"), "change")) {
    setWindowTitle(lookup("Acesso"));
    password_->setEchoMode(QLineEdit::Password);
    // No default button: Enter moves on from the login box and confirms from
    // the password box.
    auto* ok = ui::dialogButton(this, lookup("&Ok"), "ok");
    auto* cancel = ui::dialogButton(this, lookup("&Cancelar"), "cancel");
    change_->setEnabled(false);

    connect(login_, &QLineEdit::textChanged, this,
            [this](const QString& text) { change_->setEnabled(!text.trimmed().isEmpty()); });
    connect(login_, &QLineEdit::returnPressed, password_, [this] { password_->setFocus(); });
    connect(password_, &QLineEdit::returnPressed, this, &TFormAcesso::confirm);
    connect(ok, &QPushButton::clicked, this, &TFormAcesso::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(change_, &QPushButton::clicked, this, &TFormAcesso::changePassword);

    ui::layOutForm(this, {{displayText("Login"), login_}, {displayText("Senha"), password_}},
                   ui::buttonRow({change_}, {ok, cancel}));
}

void TFormAcesso::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
    login_->setFocus();
}

std::optional<db::CurrentOperator> TFormAcesso::check() {
    const db::LoginCheck result = db::verificaUsuario(data_, login_->text(), password_->text());
    if (result.accepted) return result.accepted;
    boxes_.tell(this, lookup("Erro"), result.message, ui::MessageIcon::Warning);
    // Both refused texts are selected, so typing replaces them: in the box
    // that gets the focus and, after Enter moves on, in the password box.
    (result.focus == db::LoginField::Password ? password_ : login_)->setFocus();
    login_->selectAll();
    password_->selectAll();
    return std::nullopt;
}

void TFormAcesso::confirm() {
    loggedIn_ = check();
    if (loggedIn_) accept();
}

void TFormAcesso::changePassword() {
    const std::optional<db::CurrentOperator> current = check();
    if (!current) return;
    TFormTrocaSenha change(this);
    if (change.exec() != QDialog::Accepted) return;
    // A password that cannot be stored leaves the dialog open: the old one
    // still logs in.
    if (!db::storeOperatorPassword(data_, current->code, change.newPassword())) return;
    loggedIn_ = current;
    accept();
}

bool runLogin(db::DataModule& data, QWidget* parent) {
    TFormAcesso dialog(data, ui::standardMessageBoxes(), parent);
    dialog.setWindowTitle(lookup("Login"));
    if (dialog.exec() != QDialog::Accepted || !dialog.loggedIn()) return false;
    data.setCurrentOperator(*dialog.loggedIn());
    return true;
}

} // namespace vxp::app
