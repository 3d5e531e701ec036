#include "editor/core/configuration_image.h"
#include "catalog/model_codes.h"
#include "catalog/model_sets.h"

#include "editor/core/applicability.h"
#include "editor/core/large_panel_map.h"
#include "link/transfer_plan.h"

#include <algorithm>

namespace vxp::editor {

namespace models = catalog::models;
namespace {

using catalog::hasExtendedZoneFirmware;

struct MapRow {
    int first;
    int last;
    Applicability applies;
    AddressRole role = AddressRole::Retained;
};

constexpr ModelSet kAll = ModelSet::mainFamilyExcept();

// Inclusive panel address ranges the editor keeps. The communicator keeps its
// whole small memory and nothing else; the large panel has a map of its own.
const MapRow kRetainedMap[] = {
    {0, 511, {ModelSet::only({models::kGprs700Mx})}},
    // passwords, permission maps
    {0, 207, {kAll}},
    {224, 239, {kAll}},
    {208, 223, {ModelSet::mainFamilyExcept({models::kOrx330Net})}},
    {240, 255, {ModelSet::only({models::kOrx330Net})}}, // model 52's two maps that others keep at 208..223
    // zone maps; stay map
    {256, 375, {kAll}},
    {376, 383, {ModelSet::only({models::kOrx330Net})}},
    {376, 383, {ModelSet::only({models::kVx480Rf}), hasExtendedZoneFirmware}},
    // accounts, AC-failure report time; chime map
    {512, 520, {kAll}},
    {529, 536, {catalog::kClassicBusModels}},
    {527, 534, {catalog::kExtendedBusModels}},
    // The receivers' protocols live at 535..536 on every model; on 52 and 65
    // the chime map no longer covers them, so they are kept on their own
    // (otherwise every save would reset both protocols to "Contact ID").
    {535, 536, {catalog::kExtendedBusModels}},
    // times, general options, schedule, holidays
    {544, 547, {kAll}},
    {552, 700, {kAll}},
    {704, 759, {kAll}},
    {976, 984, {kAll}},
    {1009, 1022, {kAll}, AddressRole::ReadOnly},
    // IP reporting, Ethernet, GPRS, SMS
    {1023, 1160, {kAll}},
    {1164, 1164, {kAll}},
    {1171, 1190, {kAll}},
    {1192, 1192, {kAll}},
    {1201, 1485, {kAll}},
    {1492, 1493, {kAll}},
    {1504, 1553, {kAll}},
    {1776, 1781, {kAll}, AddressRole::ReadOnly},
    {1792, 1792, {catalog::kTimeZoneModels}}, // time zone
    {5375, 5375, {kAll}},
    {5888, 6142, {kAll}}, // programmable event codes
    // extended settings of the newer panels
    {8192, 8628, {catalog::kExtendedBusModels}},
    {8679, 8679, {catalog::kExtendedBusModels}},
    {8682, 8762, {catalog::kExtendedBusModels}},
    {8776, 8946, {catalog::kExtendedBusModels}},
    {8948, 8955, {ModelSet::only({models::kVx480Rf}), hasExtendedZoneFirmware}}, // short-circuit tamper map
};

constexpr MirroredRange kExtendedBusPgmModes{567, 8613, 16};

} // namespace

int editorAddressSpace(catalog::ModelCode model) {
    return catalog::isLargePanel(model) ? link::configurationImageSize(model) : kEditorAddressSpace;
}

RetainedMap::RetainedMap(catalog::ModelCode model, catalog::FirmwareByte firmware)
    : model_(model), firmware_(firmware),
      roles_(static_cast<std::size_t>(editorAddressSpace(model)), AddressRole::Dropped) {
    const auto mark = [this](const RetainedRange& range) {
        std::fill(roles_.begin() + range.first, roles_.begin() + range.last + 1, range.role);
    };
    if (catalog::isLargePanel(model)) {
        for (const RetainedRange& range : largePanelRetainedRanges())
            mark(range);
        mirror_ = kLargePanelPgmModes;
    } else {
        for (const MapRow& row : kRetainedMap)
            if (row.applies.appliesTo(model, firmware)) mark({row.first, row.last, row.role});
        if (catalog::kExtendedBusModels.contains(model)) mirror_ = kExtendedBusPgmModes;
    }
    for (int first = 0; first < addressSpace();) {
        const AddressRole runRole = role(first);
        int last = first;
        while (last + 1 < addressSpace() && role(last + 1) == runRole)
            ++last;
        runs_.push_back({first, last, runRole});
        first = last + 1;
    }
}

AddressRole RetainedMap::role(int address) const {
    if (address < 0 || address >= addressSpace()) return AddressRole::Dropped;
    return roles_[static_cast<std::size_t>(address)];
}

int RetainedMap::canonicalAddress(int address) const {
    if (!mirror_ || address < mirror_->copy || address >= mirror_->copy + mirror_->count) return address;
    return address - mirror_->copy + mirror_->setting;
}

QByteArray imageFromBlob(catalog::ModelCode model, QByteArrayView blob) {
    QByteArray image(link::configurationImageSize(model), '\0');
    std::copy_n(blob.begin(), std::min(blob.size(), image.size()), image.begin());
    return image;
}

} // namespace vxp::editor
