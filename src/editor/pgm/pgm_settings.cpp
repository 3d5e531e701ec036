/*
 * Maps the programmable outputs onto the working copy's bytes and supplies their translated event
 * and mode texts. Outputs 1..3 pack event and mode into one byte, while outputs 4..19 use a mode
 * byte and a separate event byte. readOutput and writeOutput hide that split behind OutputSetting,
 * and writeOutput turns out-of-range values into 0. The choice lists are rebuilt from catalog
 * lookups on every call, and a position in a list equals the stored value. The PGM page's model
 * checks and the two bit-map grids come at the end.
 */
#include "editor/pgm/pgm_settings.h"
#include "catalog/model_codes.h"

#include "catalog/language.h"

namespace vxp::editor {

namespace models = catalog::models;
namespace {

constexpr int kOutputBytes = 563;
constexpr int kOutputEvents = 8678;
constexpr int kArmingPartitionBytes = 8943;
// Value 13 of the nibble outputs, the last of their fourteen events.
constexpr int kSirenEvent = 13;
// Values 69..72 of the wide outputs, the triggers on partitions A..D.
constexpr int kFirstPartitionTrigger = 69;
constexpr int kLastPartitionTrigger = 72;
constexpr catalog::ModelCode kDisabledOutputModel = models::kOrx350;
constexpr catalog::ModelCode kProgrammedOutputModel = models::kOrx330Net;
constexpr catalog::ModelCode kNoTelephoneModel = models::kOrx315Net;

bool isNibbleOutput(int output) {
    return output <= kNibbleOutputs;
}

// twoDigits(7) gives "07".
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Events 1..12 of outputs 1..3, the same on every page and row.
QStringList sharedEventTexts() {
    // These become values 1..12 once value 0 is put in front of them.
    return {catalog::lookup("Acionamento de senha"),
            catalog::lookup("Ativação do sistema"),
            catalog::lookup("Desativação do sistema"),
            catalog::lookup("Reportagem de eventos"),
            catalog::lookup("Falha na reportagem de eventos"),
            catalog::lookup("Corte da linha telefônica"),
            catalog::lookup("Corte ou curto-circuito na sirene"),
            catalog::lookup("Disparo ou pânico"),
            catalog::lookup("Disparo ou pânico silenciosos"),
            catalog::lookup("Disparo de zona de incêndio"),
            catalog::lookup("Abertura da zona 01"),
            catalog::lookup("Dispositivo sem fio")};
}

QStringList sirenTexts() {
    return {catalog::lookup("Operar no modo sirene – Partição B"),
            catalog::lookup("Operar no modo sirene – Partição C"),
            catalog::lookup("Operar no modo sirene – Partição D")};
}

QStringList nibbleEventChoices(int output) {
    QStringList texts{catalog::lookup("Somente por telefone")};
    // 1 + 12 + 1 gives 14 entries. The text at 13 depends on the row: partition B for output 1, C
    // for 2, D for 3; at() needs an output of 1..3.
    texts << sharedEventTexts() << sirenTexts().at(output - 1);
    return texts;
}

QStringList wideEventChoices() {
    QStringList texts{catalog::lookup("Acionamento por senha ou disp. RF")};
    const QString zone = catalog::lookup("Acionamento no disparo da zona");
    // Zone z lands at value z, so zone 1 is value 1 and zone 64 is value 64.
    for (int z = 1; z <= 64; ++z)
        texts << zone + QLatin1Char(' ') + twoDigits(z);
    // Arming of partitions A..D sits at 65..68 and their triggers at 69..72.
    texts << catalog::lookup("Acionamento na ativação da partição A")
          << catalog::lookup("Acionamento na ativação da partição B")
          << catalog::lookup("Acionamento na ativação da partição C")
          << catalog::lookup("Acionamento na ativação da partição D")
          << catalog::lookup("Acionamento no disparo da partição A")
          << catalog::lookup("Acionamento no disparo da partição B")
          << catalog::lookup("Acionamento no disparo da partição C")
          << catalog::lookup("Acionamento no disparo da partição D");
    const QString block = catalog::lookup("Acionamento no disparo do bloco");
    // Blocks 1..8 sit at 73..80, giving 81 entries in all.
    for (int b = 1; b <= 8; ++b)
        texts << block + QLatin1Char(' ') + QString::number(b);
    return texts;
}

QStringList modeTexts() {
    return {catalog::lookup("Liga / Desliga"),   catalog::lookup("Pulso 1 segundo"),
            catalog::lookup("Pulso 2 segundos"), catalog::lookup("Pulso 3 segundos"),
            catalog::lookup("Pulso 4 segundos"), catalog::lookup("Pulso 5 segundos"),
            catalog::lookup("Pulso 6 segundos"), catalog::lookup("Pulso 7 segundos"),
            catalog::lookup("Pulso 8 segundos"), catalog::lookup("Pelo tempo de sirene")};
}

int eventCount(int output) {
    return isNibbleOutput(output) ? kNibbleEventCount : kWideEventCount;
}

} // namespace

int outputByteAddress(int output) {
    return kOutputBytes + output;
}
int outputEventAddress(int output) {
    return kOutputEvents + output;
}
int armingPartitionAddress(int output) {
    return kArmingPartitionBytes + output;
}

OutputSetting readOutput(const WorkingCopy& copy, int output) {
    const int stored = copy.byte(outputByteAddress(output));
    // A byte of 0x2B gives event 11 and mode 2; a nibble event can read 14 or 15, which have no
    // text.
    if (isNibbleOutput(output)) return {stored & 0x0F, stored >> 4};
    // For output 4 the mode comes from 567 and the event from 8682.
    return {copy.byte(outputEventAddress(output)), stored};
}

void writeOutput(WorkingCopy& copy, int output, OutputSetting setting) {
    // The event range depends on the output: 0..13 for outputs 1..3 and 0..80 for the rest, so 200
    // or -1 becomes 0.
    const int event = setting.event >= 0 && setting.event < eventCount(output) ? setting.event : 0;
    const int mode = setting.mode >= 0 && setting.mode < kModeCount ? setting.mode : 0;
    if (isNibbleOutput(output)) {
        // Mode 3 with event 5 gives 53 (0x35), and the whole byte is replaced.
        copy.setByte(outputByteAddress(output), static_cast<std::uint8_t>(mode * 16 + event));
        return;
    }
    copy.setByte(outputByteAddress(output), static_cast<std::uint8_t>(mode));
    copy.setByte(outputEventAddress(output), static_cast<std::uint8_t>(event));
}

QStringList outputEventChoices(int output) {
    return isNibbleOutput(output) ? nibbleEventChoices(output) : wideEventChoices();
}

QString outputEventText(int output, int event) {
    return event >= 0 && event < eventCount(output) ? outputEventChoices(output).at(event) : QString();
}

std::optional<int> outputEventFromText(int output, const QString& text) {
    const int choice = static_cast<int>(outputEventChoices(output).indexOf(text));
    if (choice >= 0) return choice;
    // Wide outputs accept only texts of their current list.
    if (!isNibbleOutput(output)) return std::nullopt;
    const QStringList olderSirenTexts{catalog::lookup("Acionamento com partição B"),
                                      catalog::lookup("Acionamento com partição C"),
                                      catalog::lookup("Acionamento com partição D")};
    // Any of the three siren texts maps to 13 whatever the row, as do the older partition names.
    if (sirenTexts().contains(text) || olderSirenTexts.contains(text)) return kSirenEvent;
    if (text == catalog::lookup("Acionamento por senha ou disp. sem fio")) return 0;
    return std::nullopt;
}

QString modeText(int mode) {
    return mode >= 0 && mode < kModeCount ? modeTexts().at(mode) : QString();
}

std::vector<int> modeChoiceValues(int output, int event) {
    // A partition trigger on a wide output leaves siren time as the only mode.
    if (!isNibbleOutput(output) && event >= kFirstPartitionTrigger && event <= kLastPartitionTrigger)
        return {kSirenTimeMode};
    std::vector<int> modes;
    // Nibble outputs offer siren time among the other modes; wide outputs offer it only with a
    // partition trigger.
    const int last = isNibbleOutput(output) ? kSirenTimeMode : kSirenTimeMode - 1;
    for (int mode = 0; mode <= last; ++mode)
        modes.push_back(mode);
    return modes;
}

OutputSetting afterCellChange(int output, OutputSetting setting) {
    if (isNibbleOutput(output)) return setting;
    // Event 70 with mode 2 becomes mode 9; if the event then moves to 10, mode 9 turns back to 0.
    if (setting.event >= kFirstPartitionTrigger && setting.event <= kLastPartitionTrigger)
        setting.mode = kSirenTimeMode;
    else if (setting.mode == kSirenTimeMode)
        setting.mode = 0;
    return setting;
}

bool armingPartitionsEnabled(int event) {
    // Values 2 and 3 are arming and disarming in the shared list.
    return event == 2 || event == 3;
}

QStringList pgmPageEventTexts(catalog::ModelCode model) {
    QStringList texts{model == kDisabledOutputModel ? catalog::lookup("Desabilitada")
                                                    : catalog::lookup("Somente por telefone")};
    // On this page value 13 reads "PGM Programada" instead of a siren text.
    texts << sharedEventTexts() << catalog::lookup("PGM Programada");
    return texts;
}

bool pgmPageEventEnabled(catalog::ModelCode model, int event) {
    constexpr int kTelephoneOnly = 0;
    constexpr int kLineCut = 6;
    // Value 13 is offered only on kProgrammedOutputModel, and values 0 and 6 (line cut) are not
    // offered on kNoTelephoneModel.
    if (event == kSirenEvent) return model == kProgrammedOutputModel;
    if (event == kTelephoneOnly || event == kLineCut) return model != kNoTelephoneModel;
    return true;
}

const OutputMapGrid& userOutputGrid() {
    // 19 maps of 8 bytes each from 8776, so output 19's map starts at 8776 + 8 * 18 = 8920; 60
    // users fit in its 64 bits.
    static const OutputMapGrid grid{
        8776,
        kPgmOutputs,
        60,
        [] { return catalog::lookup("Usuário"); },
        twoDigits,
        twoDigits,
        [] { return catalog::lookup("Master"); },
    };
    return grid;
}

const OutputMapGrid& zoneBlockGrid() {
    // Block 8 starts at 8699 + 56 = 8755, and the nullptr fixed-row title means the grid has no
    // fixed row.
    static const OutputMapGrid grid{
        8699,
        8,
        64,
        [] { return catalog::lookup("Zonas"); },
        [](int block) { return catalog::lookup("Bloco") + QLatin1Char(' ') + QString::number(block); },
        [](int zone) { return catalog::lookup("Zona") + QLatin1Char(' ') + QString::number(zone); },
        nullptr,
    };
    return grid;
}

} // namespace vxp::editor
