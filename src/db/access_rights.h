#pragma once
// The functions each profile may use. A function open "up to" a profile is
// open to that profile and to every profile with more rights.
#include "db/current_operator.h"
#include "db/profile.h"

#include <QString>

namespace vxp::db {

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

// The profile with the fewest rights allowed to use the function.
Profile requiredLevel(ProgramFunction function);

// PossuiAutorizacao: whether a profile may do what is open up to
// requiredLevel; the one comparison of profiles.
bool possuiAutorizacao(Profile requiredLevel, Profile profile);
bool possuiAutorizacao(ProgramFunction function, Profile profile);

// The rights check of a main-window button: refused without a message while
// nobody is logged in, refused with the message for an operator whose
// profile does not reach the level.
struct RightsCheck {
    bool allowed = false;
    QString message; // shown in the box "Erro" when not empty
};
RightsCheck checkRights(Profile requiredLevel, const CurrentOperator& current);

} // namespace vxp::db
