#pragma once
// The communicator's (model 81) settings as its two pages edit them:
// addresses 0..270 of its image. "Geral" holds 0..248 (SIM chips, servers,
// account, link test, reporting), "Avançado" 249..270 (PGM, input, PABX, line
// supervision, remote password). Every byte of the block belongs to a setting
// of exactly one page, so each page clears its own part before writing it and
// the two saves together build the 271 bytes from zero: padding, the unused
// bits of the chip flags and stray bytes a panel left there come back zero.
#include "catalog/settings_file.h"
#include "editor/core/network_fields.h"
#include "editor/core/setting_descriptor.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vxp::editor {

inline constexpr int kCommunicatorBlockSize = 271;

struct AddressRange {
    int first = 0;
    int end = 0; // one past the last address
};
inline constexpr AddressRange kCommunicatorGeneralBytes{0, 249};
inline constexpr AddressRange kCommunicatorAdvancedBytes{249, kCommunicatorBlockSize};

void clearAddresses(WorkingCopy& copy, AddressRange range);

// Captions of the plain settings (untranslated): the chip flags of byte 150
// and the three spin boxes.
inline constexpr std::string_view kUseSimCard1 = "Utilizar Sim Card 1";
inline constexpr std::string_view kUseSimCard2 = "Utilizar Sim Card 2";
inline constexpr std::string_view kCommunicatorLinkTest = "Teste de link";
inline constexpr std::string_view kPgmTime = "Tempo";
inline constexpr std::string_view kPabxWaitTime = "Tempo Espera PABX";

std::span<const SettingDescriptor> communicatorGeneralSettings();
std::span<const SettingDescriptor> communicatorAdvancedSettings();

struct CommunicatorChip {
    std::string_view use; // the flag of communicatorGeneralSettings()
    TextField apn;
    TextField login;
    TextField password;
    int pin; // four digit characters and a zero byte
};
const std::array<CommunicatorChip, 2>& communicatorChips();

struct CommunicatorServer {
    TextField name; // "IP n/DNS": an address or a host name
    int port;       // five bytes of decimal digit characters
};
const std::array<CommunicatorServer, 2>& communicatorServers();

inline constexpr int kCommunicatorPinField = 5;
// The first four bytes, each byte that is no digit character as "0".
QString readCommunicatorPin(const WorkingCopy& copy, int address);
// Clears the five bytes, then puts each digit character of the trimmed text
// at its own position.
void writeCommunicatorPin(WorkingCopy& copy, int address, const QString& pin);

inline constexpr int kCommunicatorPortField = 5;
inline constexpr int kMinimumCommunicatorPort = 1024;
inline constexpr int kMaximumCommunicatorPort = 65535;
inline constexpr int kDefaultCommunicatorPort = 9009;
// The digit characters of the field (others skipped) as a decimal number, its
// low 16 bits; 0 without digits. The box limits it to its range.
int readCommunicatorPort(const WorkingCopy& copy, int address);
// The port's decimal digits followed by zero bytes.
void writeCommunicatorPort(WorkingCopy& copy, int address, int port);

// "Número da Zona": two digit characters.
inline constexpr int kZoneNumberAddress = 252;
inline constexpr int kZoneNumberDigits = 2;
// The digit characters of the two bytes.
QString readZoneNumber(const WorkingCopy& copy);
// The digits of the trimmed text, right-aligned and filled with "0" to two
// characters ("5" is zone "05"); no digits leave both bytes zero.
void writeZoneNumber(WorkingCopy& copy, const QString& zone);

// "Evento ativação" and "Evento Restauração": up to four of 0..9, B..F.
inline constexpr TextField kActivationEvent{255, 5};
inline constexpr TextField kRestorationEvent{260, 5};
inline constexpr int kEventCharacters = 4;
// The event boxes' key filter: "0".."9", "B".."F" and "b".."f"; every other
// key, backspace included, is discarded.
bool acceptsEventKey(QChar key);
// The trimmed text in upper case, at most four characters, zero-padded.
void writeEventCode(WorkingCopy& copy, TextField field, const QString& code);

// A setting chosen with radio buttons: the byte of the chosen option, or
// `unchosen` when no button is chosen.
struct ChoiceOption {
    std::uint8_t value;
    const char* caption; // untranslated
};
struct CommunicatorChoice {
    const char* caption; // untranslated
    int address;
    std::span<const ChoiceOption> options;
    std::uint8_t unchosen;
};
enum class CommunicatorChoiceId {
    SentAccount,
    Reporting,
    PgmMode,
    Input,
    InputToPgm,
    PabxPause,
    LineSupervision
};
const CommunicatorChoice& communicatorChoice(CommunicatorChoiceId id);

// The option whose value is stored; none when no option has it.
std::optional<std::size_t> chosenOption(const CommunicatorChoice& choice, const WorkingCopy& copy);
void writeChoice(const CommunicatorChoice& choice, WorkingCopy& copy, std::optional<std::size_t> chosen);

// Interface/Avancado of the settings file: the groups " Entrada " and " Linha
// Telefônica " are shown. Off when missing.
bool advancedOptionsShown(const catalog::SettingsFile& settings);

} // namespace vxp::editor
