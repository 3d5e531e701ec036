#pragma once
// The families of models that several parts of the program branch on.
#include "catalog/model_codes.h"
#include "catalog/model_set.h"

namespace vxp::catalog {

// The extended keypad bus (52, 65): four-partition passwords, "Senhas 4P",
// the bus devices, eight partitions' worth of status.
inline constexpr ModelSet kExtendedBusModels = ModelSet::only({models::kOrx330Net, models::kVx480Rf});
// The large panel: its own editor and online frame, joining the main
// family's tables where it shares their rows.
inline constexpr ModelSet kLargePanelModels = ModelSet::only({models::kOrx600});
// The main family without the extended bus.
inline constexpr ModelSet kClassicBusModels =
    ModelSet::mainFamilyExcept({models::kOrx330Net, models::kVx480Rf});
// Panels reached over a network (LAN, IP receiver, cloud).
inline constexpr ModelSet kNetworkCapableModels =
    ModelSet::only({models::kOrx330E, models::kOrx600, models::kOrx345Eg, models::kOrx325E3g,
                    models::kOrx330E3g, models::kOrx330Net, models::kVx480Rf, models::kOrx315Net});
// The main family's network panels: their editor has the network pages.
inline constexpr ModelSet kNetworkEditorModels =
    ModelSet::only({models::kOrx330E, models::kOrx345Eg, models::kOrx325E3g, models::kOrx330E3g,
                    models::kOrx315Net, models::kOrx330Net, models::kVx480Rf});
// Panels with a GPRS module.
inline constexpr ModelSet kGprsModels =
    ModelSet::only({models::kOrx330E, models::kOrx345Eg, models::kOrx325E3g, models::kOrx330E3g,
                    models::kOrx330Net, models::kVx480Rf});
// Panels with a time zone (address 1792).
inline constexpr ModelSet kTimeZoneModels = ModelSet::only(
    {models::kOrx330E, models::kOrx330E3g, models::kOrx315Net, models::kOrx330Net, models::kVx480Rf});
// Panels with a serial programming port.
inline constexpr ModelSet kSerialCapableModels =
    ModelSet::only({models::kOrx330Net, models::kVx480Rf, models::kGprs700Mx});
// Names images with the extension pair (49, 50).
inline constexpr ModelSet kNamesExtensionPairModels =
    ModelSet::only({models::kOrx325E3g, models::kOrx330E3g});
// Names images with the long names area.
inline constexpr ModelSet kLongNamesAreaModels =
    ModelSet::only({models::kOrx340, models::kOrx345Eg, models::kOrx325E3g, models::kOrx330E3g,
                    models::kOrx330Net, models::kVx480Rf});

} // namespace vxp::catalog
