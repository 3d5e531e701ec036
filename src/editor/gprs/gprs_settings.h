#pragma once
// The "GPRS" page as data and rules: the two SIM chips, the mobile network's
// DNS servers, link test, link monitoring, reconnection delay and the SMS
// section.
#include "editor/core/network_fields.h"
#include "editor/core/setting_descriptor.h"

#include <array>
#include <span>
#include <string_view>

namespace vxp::editor {

inline constexpr std::string_view kUseChip1 = "Utilizar Chip 1";
inline constexpr std::string_view kUseChip2 = "Utilizar Chip 2";
inline constexpr std::string_view kGprsKeepAlive = "Monitoramento do link (Keep Alive)";
inline constexpr std::string_view kGprsLinkTest = "Transmitir sinal de LINK GPRS a cada";
inline constexpr std::string_view kReconnectionDelay = "Em caso de falha na comunicação aguardar ";

inline constexpr std::string_view kSendSms = "Habilitar o envio de SMS";
inline constexpr std::string_view kReceiveSms = "Habilitar o recebimento de SMS";
inline constexpr std::string_view kSmsOnly = "Modo somente SMS";
inline constexpr std::string_view kCalls = "Habilitar ligações";
inline constexpr std::string_view kSmsArming = "Ativação do sistema";
inline constexpr std::string_view kSmsDisarming = "Desativação do sistema";
inline constexpr std::string_view kSmsAlarm = "Disparo";
inline constexpr std::string_view kSmsDuress = "Senha de coação";

// Chips, link test, link monitoring and reconnection delay.
std::span<const SettingDescriptor> gprsSettings();
// The SMS flags and SMS event flags.
std::span<const SettingDescriptor> smsSettings();

struct GprsChip {
    std::string_view use; // the flag of gprsSettings()
    TextField login;
    TextField password;
    TextField apn;
    int pin; // four digit characters
};

const std::array<GprsChip, 2>& gprsChips();
// Where the four bytes of the primary and secondary DNS servers lie.
const std::array<int, 2>& gprsDnsServers();

// Model 65 from firmware 5.00 on has no SMS section and no reconnection delay.
bool smsSectionActive(catalog::ModelCode model, catalog::FirmwareByte firmware);

// Loading on a model without the SMS section stores no reconnection delay.
void clearReconnectionDelayWithoutSms(WorkingCopy& copy);
// Saving a model without the SMS section stores it as shown: every SMS flag
// unset and the phone slots empty.
void clearSmsSection(WorkingCopy& copy);

} // namespace vxp::editor
