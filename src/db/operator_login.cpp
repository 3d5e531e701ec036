/*
 * Checks logins against USUARIO and stores new passwords. verificaUsuario trims and checks the
 * dialog's two boxes, then calls confirmaLoginSenha. That function reads the candidate rows in one
 * transaction and tests each one with operatorPasswordMatches. After the commit succeeds, a
 * password not yet stored as a hash is rewritten by upgradeStoredPassword in a second transaction.
 */
#include "db/operator_login.h"

#include "catalog/language.h"
#include "db/operator_password.h"
#include "db/password_hash.h"
#include "db/transaction.h"

namespace vxp::db {
namespace {

// Holds the stored password exactly as read, untrimmed, because the upgrade's WHERE clause
// compares against that text.
struct Candidate {
    CurrentOperator person;
    QString stored;
};

// Replaces a password stored in the older protected form by its hash, unless
// another workstation changed it meanwhile. A failure leaves the older form,
// which still logs in.
void upgradeStoredPassword(DataModule& data, const Candidate& candidate, const QString& password) {
    // Empty means the column can hold no form of this password, so the older form stays as it is.
    const QString stored = storedOperatorPassword(candidate.person.code, password);
    if (stored.isEmpty()) return;
    Transaction transaction(data.mainConnection());
    // The condition on the old stored text is what detects a change made elsewhere: the update
    // then matches no row.
    transaction.run(QStringLiteral("UPDATE USUARIO SET USU_SENHA = ? WHERE USU_CODIGO = ? AND USU_SENHA = ?"),
                    {stored, candidate.person.code, candidate.stored});
    transaction.commit();
}

} // namespace

std::optional<CurrentOperator> confirmaLoginSenha(DataModule& data, const QString& login,
                                                  const QString& password) {
    // An empty password is refused before any database work.
    if (password.isEmpty()) return std::nullopt;
    // ADMIN in any letter case looks up operator 1 by code rather than by login.
    const bool builtInAdministrator = login.toUpper() == QLatin1String(kBuiltInAdministratorLogin);
    Transaction transaction(data.mainConnection());
    const QString columns =
        QStringLiteral("SELECT USU_CODIGO, USU_NOME, USU_LOGIN, USU_SENHA, USU_PERFIL FROM USUARIO ");
    QSqlQuery query =
        builtInAdministrator
            ? transaction.run(columns + QStringLiteral("WHERE USU_CODIGO = ?"), {kBuiltInAdministratorCode})
            : transaction.run(columns + QStringLiteral("WHERE USU_LOGIN = ?"), {login});
    std::optional<Candidate> accepted;
    // The loop stops at the first row whose login and password both match.
    while (!accepted && query.next()) {
        const QString storedLogin = query.value(2).toString().trimmed();
        // For ADMIN, the stored login must still read ADMIN in some case. Any other login must
        // match exactly, so "joao" does not log in as "Joao".
        const bool loginMatches =
            builtInAdministrator ? storedLogin.toUpper() == login.toUpper() : storedLogin == login;
        const Candidate candidate{{query.value(0).toInt(), query.value(1).toString().trimmed(),
                                   actingProfile(storedProfile(query.value(4)))},
                                  query.value(3).toString()};
        if (loginMatches && operatorPasswordMatches(candidate.person.code, candidate.stored, password,
                                                    data.protectionPassPhrase()))
            accepted = candidate;
    }
    // A failed commit refuses the login even when a row matched.
    if (!transaction.commit() || !accepted) return std::nullopt;
    if (!isPasswordHash(accepted->stored)) upgradeStoredPassword(data, *accepted, password);
    return accepted->person;
}

LoginCheck verificaUsuario(DataModule& data, const QString& login, const QString& password) {
    const QString typedLogin = login.trimmed();
    const QString typedPassword = password.trimmed();
    // The login is checked before the password, so when both boxes are empty the message asks for
    // the login and the focus goes to the login box.
    if (typedLogin.isEmpty())
        return {std::nullopt, catalog::lookup("Informe o nome do usuário"), LoginField::Login};
    if (typedPassword.isEmpty())
        return {std::nullopt, catalog::lookup("Informe a senha do usuário"), LoginField::Password};
    if (std::optional<CurrentOperator> accepted = confirmaLoginSenha(data, typedLogin, typedPassword))
        return {accepted, {}, LoginField::Login};
    // An unknown login and a wrong password get the same message.
    return {std::nullopt, catalog::lookup("Login inexistente ou senha incorreta"), LoginField::Login};
}

bool storeOperatorPassword(DataModule& data, int operatorCode, const QString& newPassword) {
    const QString password = newPassword.trimmed();
    if (password.isEmpty()) return false;
    const QString stored = storedOperatorPassword(operatorCode, password);
    if (stored.isEmpty()) return false;
    Transaction transaction(data.mainConnection());
    QSqlQuery query = transaction.run(QStringLiteral("UPDATE USUARIO SET USU_SENHA = ? WHERE USU_CODIGO = ?"),
                                      {stored, operatorCode});
    // Exactly one row must change, so an unknown operator code returns false; in that case the
    // commit is not reached.
    return query.numRowsAffected() == 1 && transaction.commit();
}

} // namespace vxp::db
