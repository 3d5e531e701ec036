#pragma once
// Profiles and the functions each may use. A smaller profile number means
// more rights; a function open "up to level n" is open to profiles 1 to n.
#include "db/current_operator.h"

#include <QString>

namespace vxp::db {

enum class Profile : int { Administrador = 1, Supervisor = 2, Operador = 3, Monitor = 4 };

// Functions of the program that not every profile may use.
enum class ProgramFunction {
    Operators,             // &Usuários
    Clients,               // &Clientes
    CommunicationSettings, // Con&figuração
    History,               // &Histórico
    Supervision,           // S&upervisão
    EditorPages,           // Edição, Mensagens, Dispositivos sem fio, Backup
    PasswordPages,         // Senhas and Senhas 4P of the configuration editors
    ConfigurationTransfer, // Baixar / Enviar configurações
    AutomaticDownload,     // download right after connecting
    Events,                // Eventos
};

// The highest profile number allowed to use the function.
int requiredLevel(ProgramFunction function);

// PossuiAutorizacao: whether a profile may do what needs requiredLevel.
bool possuiAutorizacao(int requiredLevel, int profile);
bool possuiAutorizacao(ProgramFunction function, int profile);

// The rights check of a main-window button: refused without a message while
// nobody is logged in, refused with the message for an operator whose
// profile does not reach the level.
struct RightsCheck {
    bool allowed = false;
    QString message; // shown in the box "Erro" when not empty
};
RightsCheck checkRights(int requiredLevel, const CurrentOperator& current);

} // namespace vxp::db
