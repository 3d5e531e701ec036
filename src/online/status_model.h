#pragma once
// What the online frames show of a connected panel, one struct per reply.
// Everything a reply did not carry (too short, a field it does not have) is
// Unknown or empty, never a
// guessed "off" or zero, so a frame can tell "clear" from "not reported".
// The panel clock is the one exception: its numbers are shown as they came.
#include "catalog/model_catalog.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>
#include <optional>
#include <vector>

namespace vxp::online {

enum class Flag : std::uint8_t { Unknown, Clear, Set };

// One flag per numbered item: zone, partition or output n at index n - first.
using Flags = std::vector<Flag>;

inline Flag flagOf(bool set) {
    return set ? Flag::Set : Flag::Clear;
}

// The flag at index; Unknown past the end of what was reported.
inline Flag flagAt(const Flags& flags, std::size_t index) {
    return index < flags.size() ? flags[index] : Flag::Unknown;
}

// The panel clock as its status reply carries it, in binary: the numbers are
// kept as received, even when they make no date or time (00/00/00 after a
// clock reset, hour 24), because that is what the panel holds.
struct PanelTime {
    int hour = 0;
    int minute = 0;
    bool operator==(const PanelTime&) const = default;
};
struct PanelDate {
    int day = 0;
    int month = 0;
    int year = 2000; // 2000 + the panel's year byte
    bool operator==(const PanelDate&) const = default;
};

// Reply 23, the general status.
struct GeneralStatus {
    std::optional<catalog::ModelCode> model;
    std::optional<catalog::FirmwareByte> firmware;
    Flags partitionsArmed; // A, B (first generation); A-D (Novo); A-H (large panel)
    Flags zonesOpen;       // zone n at n - 1: 1-48 (first generation), 1-64 (Novo), 1-256 (large)
    // Unknown throughout when the firmware does not report violations (first
    // generation from firmware 0x30): the frame keeps what it had.
    Flags zonesViolated;
    std::optional<std::uint16_t> supplyRaw;
    std::optional<std::uint16_t> batteryRaw;
    std::optional<PanelTime> panelTime;
    std::optional<PanelDate> panelDate;
    // Outputs beyond those of the function status: Novo PGM 4-19 (PGM n at
    // n - 4), the large panel's expander PGM 1-16; none on the first generation.
    Flags pgmOutputs;
};

// Reply 20: the troubles in the order the frame lists them.
enum class TroubleKind : std::uint8_t {
    System,           // number = trouble flag 0-39 (0-55 on the large panel: mains, battery, keypads...)
    SensorLowBattery, // number = zone
    ZoneTamper,       // number = zone
    ZoneShortCircuit, // number = zone
};

struct Trouble {
    TroubleKind kind;
    int number;
    bool operator==(const Trouble&) const = default;
};

struct TroubleList {
    std::vector<Trouble> troubles;
    bool complete = false; // false: the reply ended before its layout did
};

// Reply 25, the function status: siren and the outputs it reports.
struct FunctionStatus {
    Flag siren = Flag::Unknown;
    // PGM n at n - 1: PGM 1 on model 8, PGM 1-2 on the other first-generation
    // panels, PGM 1-3 on Novo.
    Flags pgm;
};

// Reply 29 of the panels: zone n at n - 1, zones 1-48 (first generation) or 1-64 (Novo).
struct BypassedZones {
    Flags zones;
};

// Reply 35: presence of the devices on the bus. Novo: keypads 1-4 and
// receivers 1-4. The large panel also has receivers 5-8, the receiver on its
// own board, PGM expanders 1-4 and zone expanders 1-12.
struct BusDevices {
    Flags keypads;
    Flags receivers;
    Flag boardReceiver = Flag::Unknown;
    Flags pgmExpanders;
    Flags zoneExpanders;
};

// Reply 22: the panel refuses to arm while zones are open.
struct ArmReply {
    Flag refused = Flag::Unknown;
};

// Reply 37: progress of a firmware download through the cloud relay.
enum class DownloadOutcome : std::uint8_t { Unknown, Running, Completed, Failed };
struct DownloadProgress {
    std::optional<int> percent; // 0-100, for the progress bar
    DownloadOutcome outcome = DownloadOutcome::Unknown;
};

// Reply 31 of the GPRS communicator (model 81).
struct CommunicatorStatus {
    std::optional<std::uint8_t> product; // 81 for the known communicator
    std::optional<catalog::FirmwareByte> firmware;
    std::optional<QString> firmwareText; // three characters as the communicator sends them
    Flag digitalInput = Flag::Unknown;   // Set: "Habilitada"
    std::optional<int> gsmLevelPercent;
    Flag linePresent = Flag::Unknown;
    Flag lineSwitchLamp = Flag::Unknown;
    Flag pgmLamp = Flag::Unknown;
    std::optional<QString> imei;
};

} // namespace vxp::online
