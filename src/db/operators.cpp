/*
 * Lists, reads, saves and removes operators in USUARIO on the main connection. saveOperator checks
 * the editor's texts, the profile, whether the login is free and the last-administrator rule, in
 * that order. It then takes a new code from GEN_USUARIO_ID for an insert, makes the stored
 * password and writes the row in one transaction, and records history only after the commit.
 * removeOperator reads the row first so that registraItemRemovido can keep the deleted operator's
 * name. isLastAdministrator works inside its caller's transaction, so the check and the change run
 * together.
 */
#include "db/operators.h"

#include "catalog/language.h"
#include "db/data_module.h"
#include "db/history.h"
#include "db/operator_password.h"
#include "db/transaction.h"

namespace vxp::db {
namespace {

using catalog::lookup;

// This is the fewest characters allowed for a login and for a password, counted after trimming.
// The messages in brokenRule state 4 as well, so the number and the texts must change together.
constexpr int kMinimumLength = 4;

// Reads a row in kSelectRow's column order, with the name and login trimmed.
OperatorRow rowOf(const QSqlQuery& query) {
    return {query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString().trimmed(),
            storedProfile(query.value(3))};
}

const QString kSelectRow = QStringLiteral("SELECT USU_CODIGO, USU_NOME, USU_LOGIN, USU_PERFIL FROM USUARIO");

// The first rule the editor's texts break, in the order the operator is told.
std::optional<QString> brokenRule(const OperatorEdit& edit) {
    if (edit.name.trimmed().isEmpty()) return lookup("Informe um nome para o usuário");
    if (edit.login.trimmed().size() < kMinimumLength)
        return lookup("Informe um identificador contendo pelo menos 4 caracteres para login do usuário");
    const QString password = edit.password.trimmed();
    // An existing operator may leave the password box empty to keep the stored password, while a
    // new operator (code 0) must type one. For example, an empty box passes for operator 5 but
    // fails for code 0, and "abc" fails for both.
    const bool keepsPassword = edit.code != 0 && password.isEmpty();
    if (!keepsPassword && password.size() < kMinimumLength)
        return lookup("Informe uma senha contendo pelo menos 4 caracteres para o usuário");
    return std::nullopt;
}

bool loginTaken(Transaction& transaction, const OperatorEdit& edit) {
    const QString login = edit.login.trimmed();
    // The login check of the built-in administrator looks at operator 1 only:
    // anyone else called ADMIN could never log in.
    if (edit.code != kBuiltInAdministratorCode &&
        login.toUpper() == QLatin1String(kBuiltInAdministratorLogin))
        return true;
    // The comparison ignores case, so "Maria" counts as taken when "MARIA" exists. The operator
    // being edited is left out by its own code.
    return transaction
        .value(QStringLiteral(
                   "SELECT USU_CODIGO FROM USUARIO WHERE UPPER(USU_LOGIN) = UPPER(?) AND USU_CODIGO <> ?"),
               {login, edit.code})
        .isValid();
}

} // namespace

// Returns true only when this operator's stored profile is Administrador and the count of
// administrators is at most one.
bool isLastAdministrator(Transaction& transaction, int code) {
    const std::optional<Profile> profile = storedProfile(
        transaction.value(QStringLiteral("SELECT USU_PERFIL FROM USUARIO WHERE USU_CODIGO = ?"), {code}));
    return profile == Profile::Administrador &&
           transaction
                   .value(QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE USU_PERFIL = ?"),
                          {profileColumn(Profile::Administrador)})
                   .toInt() <= 1;
}

QString lastAdministratorMessage() {
    // clang-format off
    return lookup("Este usuário não pode ser excluido pois é necessário pelo menos um usuário com perfil administrador.");
    // clang-format on
}

std::optional<QList<OperatorRow>> listOperators(DataModule& data) {
    // Operators come sorted by name.
    return readRows(data.mainConnection(), kSelectRow + QStringLiteral(" ORDER BY USU_NOME"), {}, rowOf);
}

std::optional<OperatorRow> readOperator(DataModule& data, int code) {
    const auto rows =
        readRows(data.mainConnection(), kSelectRow + QStringLiteral(" WHERE USU_CODIGO = ?"), {code}, rowOf);
    // A failed read and an unknown code both give nothing.
    if (!rows || rows->isEmpty()) return std::nullopt;
    return rows->first();
}

SaveOutcome saveOperator(DataModule& data, const OperatorEdit& edit) {
    // A broken rule is reported with the edit's own code and its message, and nothing is written.
    if (const std::optional<QString> rule = brokenRule(edit)) return {false, edit.code, *rule};
    const SaveOutcome failed{false, edit.code, lookup("Não foi possível salvar informações do usuário")};
    // A value cast from a number that names no profile is not stored.
    if (!storedProfile(profileColumn(edit.profile))) return failed;

    Transaction transaction(data.mainConnection());
    // These checks run in the same transaction that writes the row.
    if (loginTaken(transaction, edit))
        return {false, edit.code, lookup("Este login já está sendo usado por outro usuário")};
    // Only an existing operator who is leaving the Administrador profile is checked, since a new
    // operator never lowers the count of administrators.
    if (edit.code != 0 && edit.profile != Profile::Administrador &&
        isLastAdministrator(transaction, edit.code))
        return {false, edit.code, lookup("É necessário pelo menos um usuário com perfil administrador.")};

    const bool isNew = edit.code == 0;
    // The code is fixed before the password is made, because storedOperatorPassword needs it. A
    // generator value is not given back when a save later fails.
    const int code =
        isNew ? transaction.value(QStringLiteral("SELECT NEXT VALUE FOR GEN_USUARIO_ID FROM RDB$DATABASE"))
                    .toInt()
              : edit.code;
    const QString password = edit.password.trimmed();
    const QString stored = password.isEmpty() ? QString() : storedOperatorPassword(code, password);
    // A typed password that the column can hold in neither form fails the save rather than storing
    // an empty password.
    if (!password.isEmpty() && stored.isEmpty()) return failed;

    const QString name = edit.name.trimmed();
    const QString login = edit.login.trimmed();
    const int profile = profileColumn(edit.profile);
    // The stored password changes only when a new one was typed.
    const QSqlQuery written =
        isNew ? transaction.run(
                    QStringLiteral("INSERT INTO USUARIO (USU_CODIGO, USU_NOME, USU_LOGIN, USU_SENHA, "
                                   "USU_PERFIL) VALUES (?, ?, ?, ?, ?)"),
                    {code, name, login, stored, profile})
        : stored.isEmpty()
            ? transaction.run(QStringLiteral("UPDATE USUARIO SET USU_NOME = ?, USU_LOGIN = ?, USU_PERFIL = ? "
                                             "WHERE USU_CODIGO = ?"),
                              {name, login, profile, code})
            : transaction.run(QStringLiteral("UPDATE USUARIO SET USU_NOME = ?, USU_LOGIN = ?, USU_SENHA = ?, "
                                             "USU_PERFIL = ? WHERE USU_CODIGO = ?"),
                              {name, login, stored, profile, code});
    // An operator deleted meanwhile on another workstation is not "saved".
    if (written.numRowsAffected() != 1 || !transaction.commit()) return failed;

    // History is recorded only after the commit, so a refused save leaves no entry.
    registraHistorico(data, isNew ? HistoryEvent::OperatorInserted : HistoryEvent::OperatorChanged, code);
    return {true, code, {}};
}

RemoveOutcome removeOperator(DataModule& data, int code) {
    const RemoveOutcome failed{false, lookup("Não foi possível remover informações do usuário")};
    Transaction transaction(data.mainConnection());
    QSqlQuery query = transaction.run(kSelectRow + QStringLiteral(" WHERE USU_CODIGO = ?"), {code});
    // An operator already gone gets the general failure message.
    if (!query.next()) return failed;
    // The row is read before the delete so that its name survives for registraItemRemovido.
    const OperatorRow row = rowOf(query);
    if (isLastAdministrator(transaction, code)) return {false, lastAdministratorMessage()};
    transaction.run(QStringLiteral("DELETE FROM USUARIO WHERE USU_CODIGO = ?"), {code});
    if (!transaction.commit()) return failed;

    // The name read before the delete is recorded only after the commit succeeds.
    registraItemRemovido(data, DeletedItem::Operator, code, row.name);
    registraHistorico(data, HistoryEvent::OperatorRemoved, code);
    return {true, {}};
}

} // namespace vxp::db
