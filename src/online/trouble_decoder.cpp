/*
 * Turns the troubles reply's payload into a list of troubles, using one of three layouts chosen by
 * frame and model. The large panel reads filtered system flags and three long per-zone lists. Novo
 * with an extended-bus model reads forty system flags and three shorter zone lists. The other
 * decoding frames map each of 120 flags by its number. Each path marks the list complete only when
 * the payload is as long as its layout needs.
 */
#include "online/trouble_decoder.h"

namespace vxp::online {
namespace {

// Flags below this number are system troubles in both smaller layouts, numbered as the flag
// itself.
constexpr int kSystemFlags = 40;
constexpr std::size_t kFlagBytes = 15; // flags 0-119

// Only this pairing uses the 27-byte layout; the same model on any other frame falls back to the
// 120 flags.
bool readsZoneLists(FrameKind frame, catalog::ModelCode model) {
    return frame == FrameKind::Novo && catalog::isExtendedBus(model);
}

// Flags 40-87 name the zone of a sensor with a low battery on the small wireless
// panels only, each with its own offset; other models give them no meaning.
std::optional<int> lowBatteryZoneOffset(FrameKind frame, catalog::ModelCode model) {
    switch (model) {
    case 8:
        return 29;
    case 16:
        return 22;
    case 32:
        if (isFirstGeneration(frame)) return 22;
        return std::nullopt;
    case 24:
        return 16;
    default:
        return std::nullopt;
    }
}

// Flag 90 gives the tamper of zone 3 and flag 98 that of zone 13. Flag 45 with offset 29 gives the
// battery of zone 16. A low-battery flag without an offset gives nothing, and the caller drops it.
std::optional<Trouble> troubleOfFlag(int flag, std::optional<int> lowBatteryOffset) {
    if (flag < kSystemFlags) return Trouble{TroubleKind::System, flag};
    if (flag < 88) {
        if (!lowBatteryOffset) return std::nullopt;
        return Trouble{TroubleKind::SensorLowBattery, flag - *lowBatteryOffset};
    }
    if (flag < 96) return Trouble{TroubleKind::ZoneTamper, flag - 87};         // zones 1-8
    if (flag < 104) return Trouble{TroubleKind::ZoneTamper, flag - 85};        // zones 11-18
    if (flag < 112) return Trouble{TroubleKind::ZoneShortCircuit, flag - 103}; // zones 1-8
    return Trouble{TroubleKind::ZoneShortCircuit, flag - 101};                 // zones 11-18
}

// Flag i becomes number firstNumber + i; the large panel's battery list, starting at 65, gives
// zone 200 for its 136th flag.
void addSetFlags(TroubleList& list, const Flags& flags, TroubleKind kind, int firstNumber) {
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i] == Flag::Set) list.troubles.push_back({kind, firstNumber + static_cast<int>(i)});
}

// The large panel: flags 0-55 in bytes 0-6, of which only these name a
// trouble (mains, battery, auxiliary output; keypads, receivers and
// expanders 8-36; keypad tampers, siren wire 44-49; communication 51).
constexpr int kLargeFlags = 56;
constexpr std::size_t kLargePayload = 68; // the last zone list ends with byte 67

bool largePanelFlagNamed(int flag) {
    return flag <= 4 || (flag >= 8 && flag <= 29) || (flag >= 31 && flag <= 36) ||
           (flag >= 44 && flag <= 49) || flag == 51;
}

// The three zone lists run through bytes 7-23, 25-38 and 40-67, so a payload of 68 bytes holds
// them all; complete says whether it did.
TroubleList largePanelTroubles(ReplyBytes payload) {
    TroubleList list;
    list.complete = payload.size() >= kLargePayload;
    const Flags flags = bitFlags(payload, 0, kLargeFlags);
    for (std::size_t flag = 0; flag < flags.size(); ++flag)
        if (flags[flag] == Flag::Set && largePanelFlagNamed(static_cast<int>(flag)))
            list.troubles.push_back({TroubleKind::System, static_cast<int>(flag)});
    addSetFlags(list, bitFlags(payload, 7, 136), TroubleKind::SensorLowBattery, 65);
    addSetFlags(list, bitFlags(payload, 25, 112), TroubleKind::ZoneTamper, 1);
    addSetFlags(list, bitFlags(payload, 40, 224), TroubleKind::ZoneShortCircuit, 1);
    return list;
}

} // namespace

std::size_t troublePayloadLength(FrameKind frame, catalog::ModelCode model) {
    return readsZoneLists(frame, model) ? 27 : kFlagBytes;
}

TroubleList decodeTroubles(FrameKind frame, catalog::ModelCode model, ReplyBytes payload) {
    if (frame == FrameKind::Large) return largePanelTroubles(payload);
    TroubleList list;
    // Frames that are neither first generation nor Novo decode no troubles and return the list
    // untouched.
    if (!isFirstGeneration(frame) && frame != FrameKind::Novo) return list;
    list.complete = payload.size() >= troublePayloadLength(frame, model);

    if (readsZoneLists(frame, model)) {
        addSetFlags(list, bitFlags(payload, 0, kSystemFlags), TroubleKind::System, 0);
        // After the five system bytes come batteries for zones 17-64 in bytes 5-10, tampers in
        // bytes 11-18 and short circuits in bytes 19-26, hence the length of 27.
        addSetFlags(list, bitFlags(payload, 5, 48), TroubleKind::SensorLowBattery, 17);
        addSetFlags(list, bitFlags(payload, 11, 64), TroubleKind::ZoneTamper, 1);
        addSetFlags(list, bitFlags(payload, 19, 64), TroubleKind::ZoneShortCircuit, 1);
        return list;
    }
    const auto lowBatteryOffset = lowBatteryZoneOffset(frame, model);
    // Fifteen bytes give flags 0-119; flags from 88 up map to a zone whatever the model.
    const Flags flags = bitFlags(payload, 0, kFlagBytes * 8);
    for (std::size_t flag = 0; flag < flags.size(); ++flag) {
        if (flags[flag] != Flag::Set) continue;
        if (const auto trouble = troubleOfFlag(static_cast<int>(flag), lowBatteryOffset))
            list.troubles.push_back(*trouble);
    }
    return list;
}

} // namespace vxp::online
