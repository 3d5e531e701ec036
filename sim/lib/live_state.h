#pragma once
// The live state of the simulated panel: what its status replies report and
// what the operator's commands change (arm, bypass, clear alarm memory, PGM,
// clock, bus scan, firmware download). A test or a --live script sets the
// starting point; the commands move it on the way a panel would.
#include "catalog/model_catalog.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <bitset>
#include <cstdint>
#include <optional>
#include <variant>

namespace vxp::sim {

struct PanelIdentity {
    catalog::ModelCode model = 24;
    catalog::FirmwareByte firmware = 0x15;
};

inline constexpr int kMaxZones = 256;

struct LiveState {
    std::uint8_t armedPartitions = 0;     // bit k: partition A + k
    std::bitset<kMaxZones> openZones;     // zone n at bit n - 1, as every zone set below
    std::bitset<kMaxZones> violatedZones; // the alarm memory, kept until cleared
    std::bitset<kMaxZones> bypassedZones;
    // System troubles: mains 0, battery 1-3, keypads 8-11, siren wire 32... on
    // the smaller panels (0-39); the large panel numbers its own 0-55.
    std::bitset<56> troubles;
    std::bitset<kMaxZones> lowBatteryZones;
    std::bitset<kMaxZones> tamperedZones;
    std::bitset<kMaxZones> shortedZones;
    bool siren = false;
    std::bitset<20> pgm;            // PGM n at bit n (1-19); the communicator's output is PGM 1
    std::uint16_t expanderPgm = 0;  // large panel: expander output n at bit n - 1
    std::uint8_t busDevices = 0x01; // keypads 1-4 in bits 0-3, receivers 1-4 in bits 4-7
    std::uint8_t foundByScan = 0;   // devices that join the bus at the next scan
    // The large panel's further bus devices.
    std::uint8_t moreReceivers = 0;  // receivers 5-8 in bits 0-3
    bool cpuReceiver = false;        // the receiver on the panel's own board
    std::uint8_t pgmExpanders = 0;   // expanders 1-4 in bits 0-3
    std::uint16_t zoneExpanders = 0; // expander n at bit n - 1 (1-12)
    std::uint16_t supplyRaw = 840;   // about 13.8 V with 0.01642 V a step
    std::uint16_t batteryRaw = 798;
    std::int64_t clockOffsetSeconds = 0; // panel clock minus wall clock, set by the clock command
    std::optional<int> downloadPercent;  // a firmware download started (0-100)
    int downloadStep = 25;               // percent gained at each progress request
    bool downloadFails = false;          // the download ends with 255 instead of 100
    // The GPRS communicator (model 81).
    bool digitalInput = false;
    std::uint8_t gsmLevel = 80;
    bool linePresent = true;
    bool lineSwitched = false; // its lamp lights
};

// Bytes of a zone bitmap (bypass command and bypassed-zone reply): 32 on the
// large panel, 8 on the extended-bus panels, 6 on the others.
int zoneBitmapLength(catalog::ModelCode model);

enum class CommandResult {
    Done,
    Refused,       // arming while a zone is open and not bypassed
    NotUnderstood, // a payload the panel cannot take: it stays silent
};

// Applies one status or command request (0x14, 0x16-0x19, 0x1B-0x1F,
// 0x22-0x25) to the state; reads change nothing. `now` is the wall clock.
CommandResult applyCommand(LiveState& state, const PanelIdentity& panel, std::uint8_t command,
                           const QByteArray& payload, const QDateTime& now);

// What progress request 0x25 reports: 0 before a download, then the percent,
// 255 once a failing download has reached its end.
std::uint8_t downloadProgressByte(const LiveState& state);

// Reads a live script: one "key = value" (or "key: value") a line, "#" starts
// a comment. Keys: armed (letters A-H), open, violated, bypassed, low-battery,
// tamper, short (zone lists such as "3, 5-8"), troubles (0-55), siren, pgm
// (1-19), expander-pgm (1-16), keypads, scan-keypads, scan-receivers (1-4),
// receivers (1-8; 5-8 on the large panel only), cpu-receiver, pgm-expanders
// (1-4), zone-expanders (1-12), supply, battery (raw readings), download (percent of a
// running download), download-step, download-result (ok, fail),
// digital-input, gsm, line (present, absent), line-switch. Switches take on/off.
std::variant<LiveState, QString> parseLiveScript(const QString& script);

} // namespace vxp::sim
