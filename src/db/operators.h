#pragma once
// The operators of the program (table USUARIO): listing, editing and deleting
// them with the rules that keep the program usable: logins of at least four
// characters, unique without regard to case (ADMIN belongs to the built-in
// administrator), and always at least one administrator.
#include "db/operation_result.h"
#include "db/profile.h"

#include <QList>
#include <QString>

#include <optional>

namespace vxp::db {

class DataModule;
class Transaction;

struct OperatorRow {
    int code = 0;
    QString name;
    QString login;
    std::optional<Profile> profile; // nothing when the stored number names no profile
};

// What the operator editor hands over. The stored password is never shown:
// an empty password keeps it when editing.
struct OperatorEdit {
    int code = 0; // 0: a new operator
    QString name;
    QString login;
    QString password;
    Profile profile = Profile::Operador;
};

// Every operator, ordered by name; nothing on a database failure.
std::optional<QList<OperatorRow>> listOperators(DataModule& data);
std::optional<OperatorRow> readOperator(DataModule& data, int code);

// Checks the editor's texts (trimmed) and writes the operator; records
// history 32 (new) or 34 (edited) with its code.
SaveOutcome saveOperator(DataModule& data, const OperatorEdit& edit);

// Whether the operator is the only one with profile Administrador.
bool isLastAdministrator(Transaction& transaction, int code);

// Why the last administrator cannot be removed.
QString lastAdministratorMessage();

// Deletes the operator unless it is the last administrator; keeps its name
// for the history and records history 33.
RemoveOutcome removeOperator(DataModule& data, int code);

} // namespace vxp::db
