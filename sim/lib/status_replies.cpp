#include "status_replies.h"

#include <algorithm>

namespace vxp::sim {
namespace {

// Raw voltage readings of a healthy panel (about 13.8 V and 13.1 V with the
// usual 0.01642 V per step).
constexpr std::uint16_t kSupplyRaw = 840;
constexpr std::uint16_t kBatteryRaw = 798;

// Where the fields of the general status reply sit: the zone bitmaps run
// from byte 3 up to the supply voltage, then battery, time and date follow.
struct StatusLayout {
    int length;
    int supplyOffset;
};

StatusLayout statusLayout(catalog::ModelCode model) {
    if (catalog::isLargePanel(model)) return {80, 68}; // 256 zones, PGM expander bytes at 77-78
    if (model == 65) return {36, 20};                  // 64 zones, PGM 4-19 at 29-30
    return {25, 16};                                   // 48 zones
}

void putBigEndian16(QByteArray& bytes, int offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value >> 8);
    bytes[offset + 1] = static_cast<char>(value & 0xFF);
}

QByteArray generalStatus(const PanelIdentity& panel, const QDateTime& panelTime) {
    const StatusLayout layout = statusLayout(panel.model);
    QByteArray payload(layout.length, '\0');
    payload[0] = static_cast<char>(panel.model);
    payload[1] = static_cast<char>(panel.firmware);
    putBigEndian16(payload, layout.supplyOffset, kSupplyRaw);
    putBigEndian16(payload, layout.supplyOffset + 2, kBatteryRaw);
    const int clock = layout.supplyOffset + 4;
    const QDate date = panelTime.date();
    const QTime time = panelTime.time();
    payload[clock] = static_cast<char>(time.hour());
    payload[clock + 1] = static_cast<char>(time.minute());
    payload[clock + 2] = static_cast<char>(date.day());
    payload[clock + 3] = static_cast<char>(date.month());
    payload[clock + 4] = static_cast<char>(std::clamp(date.year() - 2000, 0, 255));
    return payload;
}

int troubleLength(catalog::ModelCode model) {
    if (catalog::isLargePanel(model)) return 117;
    return catalog::isExtendedBus(model) ? 27 : 15;
}

int bypassedZonesLength(catalog::ModelCode model) {
    if (catalog::isLargePanel(model)) return 32;
    return catalog::isExtendedBus(model) ? 8 : 6;
}

QByteArray communicatorStatus(const PanelIdentity& panel) {
    QByteArray payload(24, '\0');
    payload[0] = static_cast<char>(panel.model);
    payload[1] = static_cast<char>(panel.firmware);
    payload[5] = 80;                           // GSM level, percent
    payload[6] = 1;                            // telephone line present
    payload.replace(9, 15, "356938035643809"); // IMEI
    return payload;
}

} // namespace

bool isStatusOrCommandRequest(std::uint8_t request) {
    return request == 0x14 || (request >= 0x16 && request <= 0x19) || (request >= 0x1B && request <= 0x1F) ||
           (request >= 0x22 && request <= 0x25);
}

QByteArray statusReplyPayload(std::uint8_t request, const PanelIdentity& panel, const QDateTime& panelTime) {
    switch (request) {
    case 0x14: // troubles
        return QByteArray(troubleLength(panel.model), '\0');
    case 0x16: // remote arm: accepted (bit 7 clear)
    case 0x19: // siren and PGM 1-3 off
    case 0x1E: // PGM switched
    case 0x25: // firmware download progress
        return QByteArray(1, '\0');
    case 0x17:
        return generalStatus(panel, panelTime);
    case 0x1D: // bypassed zones; the communicator's line switch only acknowledges
        return catalog::isCommunicator(panel.model) ? QByteArray()
                                                    : QByteArray(bypassedZonesLength(panel.model), '\0');
    case 0x1F:
        return catalog::isCommunicator(panel.model) ? communicatorStatus(panel) : QByteArray();
    case 0x23: // bus devices: keypad 1 present
        return QByteArray("\x01\x00\x00\x00", 4);
    default: // 0x18 clock, 0x1B bypass, 0x1C clear alarms, 0x22 bus scan, 0x24 firmware download
        return QByteArray();
    }
}

} // namespace vxp::sim
