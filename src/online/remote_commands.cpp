/*
 * Builds each operator command through `plain`, as a code, a request from the link builders and an
 * optional history entry. Arm commands derive their history event from the partitioning, the prior
 * armed state and the selection. The clock command encodes the moment in BCD. Bypass validates
 * each zone against the model's zone count and the request's bitmap width. PGM commands send
 * either a function byte or an activatePgm request, chosen by frame, model and firmware. The
 * message helpers assemble the confirmation and refusal texts through catalog lookup.
 */
#include "online/remote_commands.h"
#include "catalog/model_codes.h"

#include "catalog/language.h"
#include "link/command_set.h"
#include "online/status_texts.h"

#include <algorithm>

namespace vxp::online {

namespace models = catalog::models;

using db::HistoryEvent;

namespace {

constexpr int kFunctionSirenOff = 64;
constexpr std::uint8_t kFunctionPgm[] = {96, 128, 192}; // PGM 1, 2, 3
constexpr int kNovoLastPgm = 19;
constexpr int kLargeLastPgm = 32;

// The tens go in the high nibble and the units in the low, so 59 becomes 0x59. Only values 0-99
// fit.
std::uint8_t bcd(int value) {
    return static_cast<std::uint8_t>(value / 10 << 4 | value % 10);
}

OperatorCommand plain(std::uint8_t code, QByteArray request,
                      std::optional<HistoryEvent> event = std::nullopt) {
    // History stays empty unless an event is given.
    OperatorCommand c{code, std::move(request), std::nullopt};
    if (event) c.history = HistoryEntry{*event};
    return c;
}

} // namespace

HistoryEvent armHistoryEvent(bool partitioned, bool armed, int selection) {
    if (!partitioned) {
        // An armed panel records a disarm event, since the command reverses the current state.
        // Unpartitioned, selection 1 is night; any other value is full.
        if (selection == 1) return armed ? HistoryEvent::DisarmedNight : HistoryEvent::ArmedNight;
        return armed ? HistoryEvent::DisarmedFull : HistoryEvent::ArmedFull;
    }
    switch (selection) {
    case 1:
        return armed ? HistoryEvent::DisarmedPartitionA : HistoryEvent::ArmedPartitionA;
    case 2:
        return armed ? HistoryEvent::DisarmedPartitionB : HistoryEvent::ArmedPartitionB;
    // Any selection other than 1 or 2, including 0, records partitions A and B together.
    default:
        return armed ? HistoryEvent::DisarmedPartitionAB : HistoryEvent::ArmedPartitionAB;
    }
}

OperatorCommand armCommand(ArmTarget target, bool partitioned, bool armed) {
    // The target's numeric value is used both as the request byte and as the history selection.
    const auto value = static_cast<std::uint8_t>(target);
    return plain(command::Arm, link::remoteArm(value), armHistoryEvent(partitioned, armed, value));
}

OperatorCommand armMaskCommand(std::uint8_t mask, bool partitioned, bool anyArmed) {
    // Unpartitioned, the mask frames show "Completo" (bit 0) and "Stay" (bit 4):
    // the entry names the mode that was sent, not the mask read as a number,
    // which would call a full arming "noturno".
    constexpr std::uint8_t stayBits = 0xF0;
    // Partitioned, the mask itself is the selection, so mask 1 gives A, 2 gives B and any other
    // value gives AB. Unpartitioned, mask 0x10 gives selection 1 (night) and 0x01 gives 0 (full).
    const int selection = partitioned ? mask : ((mask & stayBits) != 0 ? 1 : 0);
    return plain(command::Arm, link::remoteArm(mask), armHistoryEvent(partitioned, anyArmed, selection));
}

std::optional<std::array<std::uint8_t, 7>> clockBytes(const QDateTime& when) {
    const QDate date = when.date();
    const QTime time = when.time();
    // An invalid moment, or a year whose offset needs more than two BCD digits, yields nothing.
    if (!date.isValid() || !time.isValid() || date.year() < 2000 || date.year() > 2099) return std::nullopt;
    return std::array<std::uint8_t, 7>{bcd(date.year() - 2000),  bcd(date.month()),  bcd(date.day()),
                                       bcd(time.hour()),         bcd(time.minute()), bcd(time.second()),
                                       bcd(date.dayOfWeek() % 7)};
}

std::optional<OperatorCommand> clockCommand(const QDateTime& when) {
    const auto bytes = clockBytes(when);
    if (!bytes) return std::nullopt;
    return plain(command::Clock, link::clockAdjust(*bytes), HistoryEvent::ClockChanged);
}

std::optional<int> zoneOutsideModel(catalog::ModelCode model, std::span<const int> zones) {
    const int count = catalog::zoneCount(model);
    const auto outside =
        std::find_if(zones.begin(), zones.end(), [count](int zone) { return zone < 1 || zone > count; });
    if (outside == zones.end()) return std::nullopt;
    return *outside;
}

std::optional<OperatorCommand> bypassCommand(catalog::ModelCode model, std::span<const int> zones) {
    if (zoneOutsideModel(model, zones)) return std::nullopt;
    // The bitmap width is the empty bypass request's length less its two leading bytes.
    QByteArray bitmap(link::bypass(model, {}).size() - 2, '\0');
    for (const int zone : zones) {
        // A second guard for a model whose zone count exceeds the bitmap. A repeated zone only
        // sets the same bit again.
        if (zone > bitmap.size() * 8) return std::nullopt;
        // Zone 10 sets bit 1 of byte 1.
        bitmap[(zone - 1) / 8] = static_cast<char>(bitmap[(zone - 1) / 8] | 1 << (zone - 1) % 8);
    }
    return plain(command::Bypass,
                 link::bypass(model, {reinterpret_cast<const std::uint8_t*>(bitmap.constData()),
                                      static_cast<std::size_t>(bitmap.size())}),
                 HistoryEvent::ZoneBypassed);
}

OperatorCommand clearBypassCommand(catalog::ModelCode model) {
    // Clearing records the same ZoneBypassed event as setting bypasses.
    return plain(command::ClearBypass, link::bypass(model, {}), HistoryEvent::ZoneBypassed);
}

OperatorCommand readBypassedCommand() {
    return plain(command::ReadBypassed, link::readZoneStatus());
}

OperatorCommand clearAlarmsCommand() {
    return plain(command::ClearAlarms, link::clearZoneMemory(), HistoryEvent::TriggersCleared);
}

OperatorCommand sirenOffCommand() {
    return plain(command::SirenOff, link::statusFunction(kFunctionSirenOff));
}

std::optional<OperatorCommand> pgmCommand(FrameKind frame, catalog::ModelCode model,
                                          catalog::FirmwareByte firmware, int output) {
    // The code is computed before the output is checked; output 3 gives 61.
    const auto code = static_cast<std::uint8_t>(command::FirstPgm + output - 1);
    // Indexes kFunctionPgm, so it is only called with outputs 1-3.
    const auto function = [&](int pgm) { return plain(code, link::statusFunction(kFunctionPgm[pgm - 1])); };
    switch (frame) {
    case FrameKind::Standard:
    case FrameKind::Orx330Net:
        if (output == 1 || (output == 2 && model != models::kOrx310Rf)) return function(output);
        return std::nullopt;
    case FrameKind::Novo:
        if (output >= 1 && output <= 3) return function(output);
        if (output < 4 || output > kNovoLastPgm) return std::nullopt;
        // Before 1.50, PGM 4-19 is a 16-bit mask split over two bytes. Output 4 is bit 0 of the
        // first byte, and output 13 is 0x02 in the second.
        if (!firmwareTextAtLeast(firmware, u"1.50")) {
            const int bit = output - 4;
            return plain(code, link::activatePgm(model, static_cast<std::uint8_t>(bit < 8 ? 1 << bit : 0),
                                                 static_cast<std::uint8_t>(bit >= 8 ? 1 << (bit - 8) : 0)));
        }
        // From 1.50 on, the output number itself is sent.
        return plain(code, link::activatePgm(model, static_cast<std::uint8_t>(output), 0));
    case FrameKind::Large:
        if (output == 1) return function(1);
        if (output < 2 || output > kLargeLastPgm) return std::nullopt;
        // Output n is sent as n - 1, so PGM 2 sends 1.
        return plain(code, link::activatePgm(model, static_cast<std::uint8_t>(output - 1), 0));
    case FrameKind::Communicator:
        return std::nullopt;
    }
    // Reached only by a frame value outside the enumerators.
    return std::nullopt;
}

OperatorCommand busScanCommand() {
    return plain(command::BusScan, link::busScan());
}

OperatorCommand firmwareDownloadCommand() {
    return plain(command::FirmwareDownload, link::firmwareDownload());
}

link::LinkMessage armRefusedMessage() {
    return {catalog::lookup("Aviso"),
            catalog::lookup("Existem zonas abertas.") + QChar('\r') +
                catalog::lookup("Operação não realizada"),
            link::MessageIcon::Warning};
}

link::LinkMessage downloadEndedMessage(DownloadOutcome outcome) {
    // Only Failed gets the error text and icon. Every other outcome, Running and Unknown included,
    // gets the completion text.
    if (outcome == DownloadOutcome::Failed)
        return {catalog::lookup("Erro"),
                catalog::lookup("Ocorreu erro na atualização da nova versão.") + QChar('\n') +
                    catalog::lookup("Verifique a conexão e refaça o processo."),
                link::MessageIcon::Error};
    return {catalog::lookup("Informação"),
            catalog::lookup("Download da nova versão concluído.") + QChar('\n') +
                catalog::lookup("Aguarde a central reiniciar."),
            link::MessageIcon::Warning};
}

} // namespace vxp::online
