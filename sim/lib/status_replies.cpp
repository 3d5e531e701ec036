#include "status_replies.h"

#include <algorithm>

namespace vxp::sim {
namespace {

// Where the fields of the general status reply sit: armed partitions at byte
// 2, then open and violated zones alternating a byte each (open zones 1-8,
// violated zones 1-8, ...), then supply, battery, hour, minute, day, month,
// year - 2000 and, on the larger panels, two bytes of further outputs.
struct StatusLayout {
    int length;
    int partitions;
    int zones;
    int supplyOffset;
};

StatusLayout statusLayout(catalog::ModelCode model) {
    if (catalog::isLargePanel(model)) return {80, 8, 256, 68}; // expander PGM 1-16 at 77-78
    if (model == 65) return {36, 4, 64, 20};                   // PGM 4-19 at 29-30
    return {25, 2, 48, 16};
}

constexpr int kFirstZoneByte = 3;

void putBigEndian16(QByteArray& bytes, int offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value >> 8);
    bytes[offset + 1] = static_cast<char>(value & 0xFF);
}

void setBit(QByteArray& bytes, int byte, int bit) {
    bytes[byte] = static_cast<char>(bytes[byte] | 1 << bit);
}

// Bits first..first + count - 1 of the set go to bit 0 on of bytes[offset],
// then of every stride-th byte.
template <std::size_t N>
void putBits(QByteArray& bytes, int offset, const std::bitset<N>& bits, int first, int count,
             int stride = 1) {
    for (int i = 0; i < count; ++i)
        if (bits[static_cast<std::size_t>(first + i)]) setBit(bytes, offset + i / 8 * stride, i % 8);
}

QByteArray generalStatus(const PanelIdentity& panel, const LiveState& state, const QDateTime& panelTime) {
    const StatusLayout layout = statusLayout(panel.model);
    QByteArray payload(layout.length, '\0');
    payload[0] = static_cast<char>(panel.model);
    payload[1] = static_cast<char>(panel.firmware);
    payload[2] = static_cast<char>(state.armedPartitions & ((1 << layout.partitions) - 1));
    putBits(payload, kFirstZoneByte, state.openZones, 0, layout.zones, 2);
    putBits(payload, kFirstZoneByte + 1, state.violatedZones, 0, layout.zones, 2);
    putBigEndian16(payload, layout.supplyOffset, state.supplyRaw);
    putBigEndian16(payload, layout.supplyOffset + 2, state.batteryRaw);
    const int clock = layout.supplyOffset + 4;
    const QDate date = panelTime.date();
    const QTime time = panelTime.time();
    payload[clock] = static_cast<char>(time.hour());
    payload[clock + 1] = static_cast<char>(time.minute());
    payload[clock + 2] = static_cast<char>(date.day());
    payload[clock + 3] = static_cast<char>(date.month());
    payload[clock + 4] = static_cast<char>(std::clamp(date.year() - 2000, 0, 255));
    const int outputs = clock + 5;
    if (catalog::isLargePanel(panel.model))
        putBits(payload, outputs, std::bitset<16>(state.expanderPgm), 0, 16);
    else if (panel.model == 65)
        putBits(payload, outputs, state.pgm, 4, 16);
    return payload;
}

// The first-generation trouble flags 40-87 name a sensor with a low battery
// as zone + offset on the small wireless panels only.
std::optional<int> lowBatteryFlag(catalog::ModelCode model, int zone) {
    int offset = 0;
    switch (model) {
    case 8:
        offset = 29;
        break;
    case 16:
    case 32:
        offset = 22;
        break;
    case 24:
        offset = 16;
        break;
    default:
        return std::nullopt;
    }
    const int flag = zone + offset;
    return flag >= 40 && flag <= 87 ? std::optional(flag) : std::nullopt;
}

// The flag of a tamper (or short circuit) of a zone: zones 1-8 from the first
// flag, zones 11-18 from the ninth; other zones have none.
std::optional<int> zoneFlag(int zone, int firstFlag) {
    if (zone >= 1 && zone <= 8) return firstFlag + zone - 1;
    if (zone >= 11 && zone <= 18) return firstFlag + 8 + zone - 11;
    return std::nullopt;
}

// Flags 0-119, bit j of byte i = flag 8i + j: system troubles 0-39, sensor
// batteries 40-87, tampers 88-103, short circuits 104-119.
QByteArray firstGenerationTroubles(catalog::ModelCode model, const LiveState& state) {
    QByteArray payload(15, '\0');
    putBits(payload, 0, state.troubles, 0, 40);
    const auto setFlag = [&payload](std::optional<int> flag) {
        if (flag) setBit(payload, *flag / 8, *flag % 8);
    };
    for (int zone = 1; zone <= kMaxZones; ++zone) {
        const auto bit = static_cast<std::size_t>(zone - 1);
        if (state.lowBatteryZones[bit]) setFlag(lowBatteryFlag(model, zone));
        if (state.tamperedZones[bit]) setFlag(zoneFlag(zone, 88));
        if (state.shortedZones[bit]) setFlag(zoneFlag(zone, 104));
    }
    return payload;
}

// Five bytes of system trouble flags, then sensor batteries of zones 17-64,
// tampers and short circuits of zones 1-64.
QByteArray extendedBusTroubles(const LiveState& state) {
    QByteArray payload(27, '\0');
    putBits(payload, 0, state.troubles, 0, 40);
    putBits(payload, 5, state.lowBatteryZones, 16, 48);
    putBits(payload, 11, state.tamperedZones, 0, 64);
    putBits(payload, 19, state.shortedZones, 0, 64);
    return payload;
}

// The large panel: 56 trouble flags in bytes 0-6, then sensor batteries of
// zones 65-200 from byte 7, tampers of zones 1-112 from byte 25 and short
// circuits of zones 1-224 from byte 40; bytes 24, 39 and 68 on are unused.
QByteArray largePanelTroubles(const LiveState& state) {
    QByteArray payload(117, '\0');
    putBits(payload, 0, state.troubles, 0, 56);
    putBits(payload, 7, state.lowBatteryZones, 64, 136);
    putBits(payload, 25, state.tamperedZones, 0, 112);
    putBits(payload, 40, state.shortedZones, 0, 224);
    return payload;
}

QByteArray troubles(const PanelIdentity& panel, const LiveState& state) {
    if (catalog::isLargePanel(panel.model)) return largePanelTroubles(state);
    if (panel.model == 65) return extendedBusTroubles(state);
    return firstGenerationTroubles(panel.model, state);
}

// Siren on bit 2; PGM 1 on bit 6 (bit 5 on model 8), PGM 2 on bit 5, PGM 3 on bit 4.
QByteArray functionStatus(const PanelIdentity& panel, const LiveState& state) {
    int byte = state.siren ? 1 << 2 : 0;
    if (panel.model == 8) {
        if (state.pgm[1]) byte |= 1 << 5;
    } else {
        for (int pgm = 1; pgm <= 3; ++pgm)
            if (state.pgm[static_cast<std::size_t>(pgm)]) byte |= 1 << (7 - pgm);
    }
    return QByteArray(1, static_cast<char>(byte));
}

QByteArray bypassedZones(const PanelIdentity& panel, const LiveState& state) {
    const int length = zoneBitmapLength(panel.model);
    QByteArray payload(length, '\0');
    putBits(payload, 0, state.bypassedZones, 0, length * 8);
    return payload;
}

// Keypads and receivers 1-4 in byte 0 on every panel with a bus; the large
// panel adds its expanders (byte 1: PGM expanders 1-4, zone expanders 1-4),
// byte 2 (zone expanders 5-6, receivers 5-8, the board's receiver, zone
// expander 7) and byte 3 (zone expanders 8-12).
QByteArray busDevices(const PanelIdentity& panel, const LiveState& state) {
    QByteArray payload(4, '\0');
    payload[0] = static_cast<char>(state.busDevices);
    if (!catalog::isLargePanel(panel.model)) return payload;
    const unsigned zones = state.zoneExpanders;
    payload[1] = static_cast<char>((state.pgmExpanders & 0x0F) | (zones & 0x0F) << 4);
    payload[2] = static_cast<char>((zones >> 4 & 0x03) | (state.moreReceivers & 0x0F) << 2 |
                                   (state.cpuReceiver ? 1 << 6 : 0) | (zones >> 6 & 1) << 7);
    payload[3] = static_cast<char>(zones >> 7 & 0x1F);
    return payload;
}

QByteArray communicatorStatus(const PanelIdentity& panel, const LiveState& state) {
    QByteArray payload(24, '\0');
    payload[0] = static_cast<char>(panel.model);
    payload[1] = static_cast<char>(panel.firmware);
    payload[4] = state.digitalInput ? 1 : 0;
    payload[5] = static_cast<char>(state.gsmLevel);
    payload[6] = state.linePresent ? 1 : 0;
    payload[7] = state.lineSwitched ? 0 : 1; // the lamp lights on 0
    payload[8] = state.pgm[1] ? 1 : 0;
    payload.replace(9, 15, "356938035643809"); // IMEI
    return payload;
}

} // namespace

bool isStatusOrCommandRequest(std::uint8_t request) {
    return request == 0x14 || (request >= 0x16 && request <= 0x19) || (request >= 0x1B && request <= 0x1F) ||
           (request >= 0x22 && request <= 0x25);
}

QByteArray statusReplyPayload(std::uint8_t request, const PanelIdentity& panel, const LiveState& state,
                              const QDateTime& panelTime) {
    switch (request) {
    case 0x14:
        return troubles(panel, state);
    case 0x16: // remote arm accepted (a refusal sets bit 7)
    case 0x1E: // PGM switched
        return QByteArray(1, '\0');
    case 0x17:
        return generalStatus(panel, state, panelTime);
    case 0x19:
        return functionStatus(panel, state);
    case 0x1D: // bypassed zones; the communicator's line switch only acknowledges
        return catalog::isCommunicator(panel.model) ? QByteArray() : bypassedZones(panel, state);
    case 0x1F:
        return catalog::isCommunicator(panel.model) ? communicatorStatus(panel, state) : QByteArray();
    case 0x23:
        return busDevices(panel, state);
    case 0x25:
        return QByteArray(1, static_cast<char>(downloadProgressByte(state)));
    default: // 0x18 clock, 0x1B bypass, 0x1C clear alarms, 0x22 bus scan, 0x24 firmware download
        return QByteArray();
    }
}

} // namespace vxp::sim
