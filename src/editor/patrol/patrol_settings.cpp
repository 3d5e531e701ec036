/*
 * Describes the patrol interval and duration as 16-bit minute settings of the large panels, and
 * reads and writes the round's start and end times as minute-then-hour byte pairs in the working
 * copy.
 */
#include "editor/patrol/patrol_settings.h"

#include "catalog/language.h"
#include "catalog/model_sets.h"

namespace vxp::editor {
namespace {

constexpr int kMaximumMinutes = 999;

// A number of minutes up to 999, low byte first.
constexpr SettingDescriptor minutes(std::string_view caption, int address, int minimum) {
    // For example, 300 minutes are stored as 0x2C, then 0x01 at the next address.
    return {.caption = caption,
            .address = address,
            .encoding = ValueEncoding::LittleEndian16,
            .minimum = minimum,
            .maximum = kMaximumMinutes,
            .applies = {catalog::kLargePanelModels},
            .unit = catalog::programText("minutos")};
}

const SettingDescriptor kSettings[] = {
    minutes(kPatrolInterval, 253724, 5),
    minutes(kPatrolDuration, 253726, 1),
};

} // namespace

std::span<const SettingDescriptor> patrolSettings() {
    return kSettings;
}

QTime loadPatrolTime(WorkingCopy& copy, int address) {
    // QTime(hour, minute) is invalid for an hour above 23 or a minute above 59; for example, a
    // minute byte of 60 fails here and is reset.
    const QTime stored(copy.byte(address + 1), copy.byte(address));
    if (stored.isValid()) return stored;
    writePatrolTime(copy, address, QTime(0, 0));
    return QTime(0, 0);
}

void writePatrolTime(WorkingCopy& copy, int address, QTime time) {
    copy.setByte(address, static_cast<std::uint8_t>(time.minute()));
    copy.setByte(address + 1, static_cast<std::uint8_t>(time.hour()));
}

} // namespace vxp::editor
