#pragma once
// The operator's commands to a connected panel: the request each button queues
// for the online loop, the history entry its accepted reply records, and the
// messages that confirm or refuse it.
#include "catalog/model_catalog.h"
#include "db/history.h"
#include "link/session_listener.h"
#include "online/arm_controls.h"
#include "online/frame_kind.h"
#include "online/status_model.h"

#include <QByteArray>
#include <QDateTime>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace vxp::online {

// Operator command codes. Each is also the pending request while its reply is
// awaited; the reply comes back under the request's own code.
namespace command {
inline constexpr std::uint8_t Arm = 22;
inline constexpr std::uint8_t Clock = 24;
inline constexpr std::uint8_t Bypass = 27;
inline constexpr std::uint8_t ClearAlarms = 28;
inline constexpr std::uint8_t ReadBypassed = 29;
inline constexpr std::uint8_t ClearBypass = 31;
inline constexpr std::uint8_t BusScan = 34;
inline constexpr std::uint8_t FirmwareDownload = 36;
inline constexpr std::uint8_t SirenOff = 58;
inline constexpr std::uint8_t FirstPgm = 59; // PGM 1; the frame's PGM buttons follow on
} // namespace command

// A history row: the event and its item (0 for every remote command).
struct HistoryEntry {
    db::HistoryEvent event;
    int item = 0;
    bool operator==(const HistoryEntry&) const = default;
};

struct OperatorCommand {
    std::uint8_t code = 0;
    QByteArray request; // the message, length byte first
    // Recorded when the panel accepts the command; none for commands that
    // record nothing.
    std::optional<HistoryEntry> history;
};

// The arm or disarm entry, from the panel's state when the command was sent:
// selection 1 is the night arming (unpartitioned) or partition A, 2 partition B.
db::HistoryEvent armHistoryEvent(bool partitioned, bool armed, int selection);

// First-generation frames: the target byte; the panel arms or disarms it.
OperatorCommand armCommand(ArmTarget target, bool partitioned, bool armed);
// Novo (bits 0-3 partitions A-D, 4-7 their stay arming) and the large panel
// (bits 0-7 partitions A-H); `anyArmed` is whether any partition was armed.
OperatorCommand armMaskCommand(std::uint8_t mask, bool partitioned, bool anyArmed);

// Year - 2000, month, day, hour, minute, second, weekday (0 = Sunday), each
// two-digit value in BCD; nothing for a moment outside 2000-2099, which two
// BCD digits cannot carry.
std::optional<std::array<std::uint8_t, 7>> clockBytes(const QDateTime& when);
std::optional<OperatorCommand> clockCommand(const QDateTime& when);

// The first of the zones that the model does not have (its zone count of the
// model catalogue), if any. The bitmap of some models is wider than their zones.
std::optional<int> zoneOutsideModel(catalog::ModelCode model, std::span<const int> zones);
// The bypass request of the model (bit j of byte k = zone 8k + j + 1) with the
// given zones set; nothing when a zone is outside the model: a mask without
// it would remove that bypass, and every other, silently.
std::optional<OperatorCommand> bypassCommand(catalog::ModelCode model, std::span<const int> zones);
// Removes every bypass: an all-zero bitmap.
OperatorCommand clearBypassCommand(catalog::ModelCode model);
OperatorCommand readBypassedCommand();
OperatorCommand clearAlarmsCommand();
OperatorCommand sirenOffCommand();
// PGM n of the frame: 1-2 (first generation, 1 only on model 8), 1-19 (Novo,
// PGM 4-19 as a mask before firmware 1.50), 1-32 on the large panel (1 its
// own output, 2-17 the expander outputs, 18-32 the wireless ones). Nothing
// for an output the frame does not have, and for the communicator.
std::optional<OperatorCommand> pgmCommand(FrameKind frame, catalog::ModelCode model,
                                          catalog::FirmwareByte firmware, int output);
OperatorCommand busScanCommand();
OperatorCommand firmwareDownloadCommand();

// "Existem zonas abertas." over "Operação não realizada".
link::LinkMessage armRefusedMessage();
// The end of a firmware download through the cloud relay.
link::LinkMessage downloadEndedMessage(DownloadOutcome outcome);

} // namespace vxp::online
