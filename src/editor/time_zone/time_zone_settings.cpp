/*
 * Describes the page's two settings and converts between the stored zone byte and the page's
 * buttons.
 */
#include "editor/time_zone/time_zone_settings.h"
#include "catalog/model_codes.h"
#include "catalog/model_sets.h"

#include "catalog/language.h"

namespace vxp::editor {

namespace models = catalog::models;
namespace {

// The zone entry covers kTimeZoneModels plus kOrx600, and summer time covers kOrx330E only. The
// page looks each up with findSetting for the copy's model and firmware, so other models get no
// entry.
const SettingDescriptor kSettings[] = {
    {kTimeZone,
     1792,
     ValueEncoding::Byte,
     0xFF,
     0,
     kWestmostTimeZone,
     {catalog::kTimeZoneModels.plus({models::kOrx600})}},
    {kSummerTime, 1492, ValueEncoding::Bits, 0x20, 0, 1, {ModelSet::only({models::kOrx330E})}},
};

} // namespace

std::span<const SettingDescriptor> timeZoneSettings() {
    return kSettings;
}

int shownTimeZone(std::uint8_t stored) {
    // A byte of 0 or above 12 shows as "Desabilitado".
    return stored >= 1 && stored <= kWestmostTimeZone ? stored : 0;
}

QString timeZoneButtonText(int zone) {
    return zone == 0 ? catalog::lookup("Desabilitado") : QStringLiteral("GMT-%1").arg(zone);
}

} // namespace vxp::editor
