#pragma once
// The data side of the "Comunicação" page: how the panel reports to the
// monitoring station and answers remote access. Plain fields are the
// descriptor table; the rest are the telephone slots (one character per
// nibble), the monitoring accounts (panel digits), the periodic test time and
// the reporting mode and protocol choices each model offers. The large panel
// reports over IP and radio only: no telephones, dialling, remote access by
// telephone nor protocols; it has eight accounts of its own.
//
// A descriptor whose range holds a single value is a setting the model fixes:
// the page shows that value, disabled, and saves it.
#include "editor/core/setting_descriptor.h"
#include "editor/core/working_copy.h"

#include <QString>
#include <QTime>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vxp::editor {

// Telephones: nine slots of ten bytes at 585, one character per nibble (the
// SMS phones' encoding).
inline constexpr int kShownPhoneSlots = 8; // slot 9 passes through unchanged

int phoneSlotAddress(int slot); // slot 1..9
QString readPhone(const WorkingCopy& copy, int slot);
void writePhone(WorkingCopy& copy, int slot, const QString& number);
// What the "Número" cell accepts: up to twenty digits, "#", "*" and ",".
bool isPhoneText(const QString& number);
// The translated "Função" of a grid row 1..8.
QString phoneFunction(int row);
// Model 97 edits no number, model 52 not the computer's (row 3).
bool isPhoneRowEditable(catalog::ModelCode model, int row);

// Monitoring accounts: four hexadecimal digits in two bytes of panel digits.
inline constexpr int kAccountCharacters = 4;
struct MonitoringAccount {
    std::string_view caption; // untranslated
    int address;
    ModelSet models;
};
// The main family's accounts, and the large panel's eight.
std::span<const MonitoringAccount> monitoringAccounts();
std::span<const MonitoringAccount> largePanelAccounts();
QString readAccount(const WorkingCopy& copy, int address);
// Trimmed, padded on the left with "0" to four digits; a pair that is no
// hexadecimal number is stored as 00.
void writeAccount(WorkingCopy& copy, int address, const QString& text);
bool sameAccount(const WorkingCopy& copy, const WorkingCopy& reference, int address);

// The fixed time of the periodic test: none when the hour is 255 or the pair
// is no time of day.
inline constexpr int kTestHourAddress = 561;
inline constexpr int kTestMinuteAddress = 562;
std::optional<QTime> readTestTime(const WorkingCopy& copy);
// No time is stored as hour and minute 255.
void writeTestTime(WorkingCopy& copy, std::optional<QTime> time);
bool sameTestTime(const WorkingCopy& copy, const WorkingCopy& reference);

// Radio-button choices of one stored byte. A disabled choice is still ticked
// when it is the stored value; an unavailable one never is.
enum class ChoiceState { Enabled, Disabled, Unavailable };
struct RadioChoice {
    int value;
    QString caption; // translated
    ChoiceState state = ChoiceState::Enabled;
};
inline constexpr int kReportingModeAddress = 552;
inline constexpr std::array<int, 2> kProtocolAddresses{535, 536};
std::vector<RadioChoice> reportingModeChoices(catalog::ModelCode model, catalog::FirmwareByte firmware);
// None for a panel without a telephone line.
std::vector<RadioChoice> protocolChoices(catalog::ModelCode model, catalog::FirmwareByte firmware);
// The choice loading ticks for the stored value; none when no choice takes it
// (saving then stores 0).
std::optional<std::size_t> tickedChoice(const std::vector<RadioChoice>& choices, std::uint8_t stored);

// Captions of the plain settings (untranslated).
inline constexpr std::string_view kRingCount = "Número de Toques para atender";
inline constexpr std::string_view kCallBack = "Call back";
inline constexpr std::string_view kAnsweringMachineOverride = "Sobreposição de secretária eletrônica";
inline constexpr std::string_view kRealTimeReporting = "Reportagem em tempo real";
inline constexpr std::string_view kReportBatteryVoltage = "Reportar tensão da bateria";
inline constexpr std::string_view kNoReportOfFailedReport = "Não reportar falha ao comunicar evento";
inline constexpr std::string_view kNoReportOfWrongPassword = "Não reportar senha incorreta";
inline constexpr std::string_view kPhoneLineTest = "Teste periódico por linha telefônica";
inline constexpr std::string_view kTestInterval = "Intervalo de tempo";
inline constexpr std::string_view kDtmfAmplitude = "Amplitude do sinal DTMF enviado";
inline constexpr std::string_view kDialAttempts = "Número de Tentativas de discagem";
inline constexpr std::string_view kAcFailureReportTime = "Tempo para reportar falha de AC";
inline constexpr std::string_view kSmartphone = "Habilitar comunicação com Smartphone (Android e iOS)";
std::span<const SettingDescriptor> communicationSettings();

// The amplitude can be changed on models 52 and 65 and from firmware 0x13.
bool isDtmfAmplitudeEditable(catalog::ModelCode model, catalog::FirmwareByte firmware);
// Model 52 and the large panel answer no remote access by telephone.
bool hasRemoteAccess(catalog::ModelCode model);
// Whether the panel has a telephone line to report over (the large panel has
// none): the telephone list, dialling options and protocols.
bool reportsByTelephone(catalog::ModelCode model);
// Model 65 from firmware 5.00 always talks to smartphones.
bool isSmartphoneAlwaysOn(catalog::ModelCode model, catalog::FirmwareByte firmware);

} // namespace vxp::editor
