/*
 * Holds the communicator's layout tables (setting descriptors, chip and server fields, radio
 * choices) and the helpers for its own encodings: ports and zone numbers as digit characters,
 * PINs, event codes and choice bytes. Every table is constexpr or a function-local static, so the
 * spans and references returned stay valid for the program's life.
 */
#include "editor/communicator/communicator_settings.h"
#include "catalog/model_codes.h"

#include "catalog/language.h"

#include <algorithm>

namespace vxp::editor {

namespace models = catalog::models;
namespace {

using catalog::programText;

// Both chip flags live in this byte, told apart by the masks 0x01 and 0x02 in kGeneralSettings.
constexpr int kChipFlags = 150;
constexpr Applicability kCommunicator{ModelSet::only({models::kGprs700Mx})};

constexpr SettingDescriptor kGeneralSettings[]{
    {kUseSimCard1, kChipFlags, ValueEncoding::Bits, 0x01, 0, 1, kCommunicator},
    {kUseSimCard2, kChipFlags, ValueEncoding::Bits, 0x02, 0, 1, kCommunicator},
    {kCommunicatorLinkTest, 242, ValueEncoding::Byte, 0xFF, 1, 10, kCommunicator, programText("Minutos")},
};

constexpr SettingDescriptor kAdvancedSettings[]{
    {kPgmTime, 250, ValueEncoding::Byte, 0xFF, 1, 10, kCommunicator, programText("Segundos")},
    {kPabxWaitTime, 266, ValueEncoding::Byte, 0xFF, 1, 10, kCommunicator, programText("Segundos")},
};

constexpr ChoiceOption kSentAccountOptions[]{{1, programText("Painel de Alarme")},
                                             {2, programText("Módulo")}};
constexpr ChoiceOption kReportingOptions[]{{1, programText("Somente IP 1")},
                                           {2, programText("Somente IP 2")},
                                           {3, programText("Regular")},
                                           {4, programText("Duplo")}};
constexpr ChoiceOption kPgmModeOptions[]{
    {0, programText("Desligada")}, {1, programText("Pulso")}, {2, programText("Retensão")}};
constexpr ChoiceOption kInputOptions[]{{0, programText("Desabilitada")}, {1, programText("Habilitada")}};
constexpr ChoiceOption kNoYesOptions[]{{0, programText("NÃO")}, {1, programText("SIM")}};

// The order must match CommunicatorChoiceId, since communicatorChoice() indexes this array by the
// enumerator's value. The last field is written when no button is chosen: Reporting writes 1, the
// others 0; for SentAccount 0 is no option, so it loads back as none chosen.
constexpr CommunicatorChoice kChoices[]{
    {programText("Conta Enviada:"), 241, kSentAccountOptions, 0},
    {programText(" Reporte de eventos "), 248, kReportingOptions, 1},
    {programText(" PGM "), 249, kPgmModeOptions, 0},
    {programText(" Entrada "), 251, kInputOptions, 0},
    {programText("Associar Entrada a PGM:"), 254, kNoYesOptions, 0},
    {programText("Aguardar Pausa PABX ?"), 265, kNoYesOptions, 0},
    {programText("Supervisionar Linha Telefônica ?"), 267, kNoYesOptions, 0},
};

bool isDigitCharacter(std::uint8_t byte) {
    return byte >= '0' && byte <= '9';
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// Half-open range: {249, 271} zeroes 249..270, and an end not above first clears nothing.
void clearAddresses(WorkingCopy& copy, AddressRange range) {
    for (int address = range.first; address < range.end; ++address)
        copy.setByte(address, 0);
}

std::span<const SettingDescriptor> communicatorGeneralSettings() {
    return kGeneralSettings;
}

std::span<const SettingDescriptor> communicatorAdvancedSettings() {
    return kAdvancedSettings;
}

const std::array<CommunicatorChip, 2>& communicatorChips() {
    // Each chip takes 75 bytes: APN 0..29, login 30..49, password 50..69, PIN 70..74; chip 2
    // repeats that from 75, its PIN ending at 149 just before the flag byte 150.
    static constexpr std::array<CommunicatorChip, 2> chips{{
        {kUseSimCard1, {0, 30}, {30, 20}, {50, 20}, 70},
        {kUseSimCard2, {75, 30}, {105, 20}, {125, 20}, 145},
    }};
    return chips;
}

const std::array<CommunicatorServer, 2>& communicatorServers() {
    // Each server is a 40-byte name then a 5-byte port: 151..190 and 191..195, then 196..235 and
    // 236..240.
    static constexpr std::array<CommunicatorServer, 2> servers{{{{151, 40}, 191}, {{196, 40}, 236}}};
    return servers;
}

QString readCommunicatorPin(const WorkingCopy& copy, int address) {
    return readPin(copy, address);
}

void writeCommunicatorPin(WorkingCopy& copy, int address, const QString& pin) {
    // Clearing the five bytes first keeps a shorter PIN from leaving old digits behind.
    clearAddresses(copy, {address, address + kCommunicatorPinField});
    writePin(copy, address, pin);
}

int readCommunicatorPort(const WorkingCopy& copy, int address) {
    unsigned value = 0;
    // Non-digits are skipped rather than ending the number: "12a34" reads 1234. Five digits stay
    // below 100000, and the mask turns 99999 into 34463.
    for (int i = 0; i < kCommunicatorPortField; ++i)
        if (const std::uint8_t byte = copy.byte(address + i); isDigitCharacter(byte))
            value = value * 10 + (byte - '0');
    return static_cast<int>(value & 0xFFFF);
}

void writeCommunicatorPort(WorkingCopy& copy, int address, int port) {
    // A port within the box range has at most five digits, e.g. 9009 is stored as "9009" followed
    // by a zero byte.
    writeTextField(copy, {address, kCommunicatorPortField}, QString::number(port));
}

QString readZoneNumber(const WorkingCopy& copy) {
    QString digits;
    for (int i = 0; i < kZoneNumberDigits; ++i)
        if (const std::uint8_t byte = copy.byte(kZoneNumberAddress + i); isDigitCharacter(byte))
            digits += QChar(byte);
    return digits;
}

void writeZoneNumber(WorkingCopy& copy, const QString& zone) {
    QString digits;
    for (QChar c : zone.trimmed())
        if (isAsciiDigit(c)) digits += c;
    // "7" becomes "07", "123" keeps its last two digits "23", and " a5 " becomes "05"; text
    // without digits writes two zero bytes.
    const QString stored = digits.isEmpty()
                               ? QString()
                               : digits.right(kZoneNumberDigits).rightJustified(kZoneNumberDigits, u'0');
    for (int i = 0; i < kZoneNumberDigits; ++i)
        copy.setByte(kZoneNumberAddress + i,
                     i < stored.size() ? static_cast<std::uint8_t>(stored[i].unicode()) : 0);
}

bool acceptsEventKey(QChar key) {
    const QChar upper = key.toUpper();
    // toUpper lets "b".."f" through as well; "a" and a null QChar are refused.
    return isAsciiDigit(key) || (upper >= u'B' && upper <= u'F');
}

void writeEventCode(WorkingCopy& copy, TextField field, const QString& code) {
    // "  c12ab " is stored as "C12A".
    writeTextField(copy, field, code.trimmed().toUpper().left(kEventCharacters));
}

const CommunicatorChoice& communicatorChoice(CommunicatorChoiceId id) {
    return kChoices[static_cast<std::size_t>(id)];
}

std::optional<std::size_t> chosenOption(const CommunicatorChoice& choice, const WorkingCopy& copy) {
    const std::uint8_t stored = copy.byte(choice.address);
    // The first option holding the stored byte wins; its position is the returned index.
    const auto found = std::ranges::find(choice.options, stored, &ChoiceOption::value);
    if (found == choice.options.end()) return std::nullopt;
    return static_cast<std::size_t>(found - choice.options.begin());
}

void writeChoice(const CommunicatorChoice& choice, WorkingCopy& copy, std::optional<std::size_t> chosen) {
    copy.setByte(choice.address,
                 chosen && *chosen < choice.options.size() ? choice.options[*chosen].value : choice.unchosen);
}

bool advancedOptionsShown(const catalog::SettingsFile& settings) {
    return settings.readBool(QStringLiteral("Interface"), QStringLiteral("Avancado"), false);
}

} // namespace vxp::editor
