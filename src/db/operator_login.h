#pragma once
// Logging in: the password check of an operator, the login dialog's check of
// its two boxes, and the password change offered by the login dialog.
#include "db/data_module.h"

#include <QString>

#include <optional>

namespace vxp::db {

// ConfirmaLoginSenha: the operator whose login and password these are.
// Login and password must match exactly, except for the built-in
// administrator (login ADMIN in any case, operator 1), whose password is
// compared without regard to case. An empty password never logs in. An
// operator whose stored profile names none logs in with the fewest rights. A
// password still stored in the older protected form is replaced by its hash
// at this login.
std::optional<CurrentOperator> confirmaLoginSenha(DataModule& data, const QString& login,
                                                  const QString& password);

// The box of the login dialog that gets the focus after a refusal.
enum class LoginField { Login, Password };

struct LoginCheck {
    std::optional<CurrentOperator> accepted;
    QString message; // for the box "Erro" when refused
    LoginField focus = LoginField::Login;
};

// VerificaUsuario, on the trimmed texts of the dialog's two boxes.
LoginCheck verificaUsuario(DataModule& data, const QString& login, const QString& password);

// Stores the trimmed new password of the operator (the password change of the
// login dialog). An empty password is refused: it could never log in again.
bool storeOperatorPassword(DataModule& data, int operatorCode, const QString& newPassword);

} // namespace vxp::db
