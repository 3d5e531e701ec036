#pragma once
// What "gridDispositivos" of the large panel shows: 8 columns x 12 rows, a
// label column and a state column for each kind of bus device (keypads,
// receivers, PGM expanders, zone expanders).
#include "online/status_model.h"

#include <QString>

#include <vector>

namespace vxp::monitor {

inline constexpr int kLargeBusColumns = 8;
inline constexpr int kLargeBusRows = 12;

struct BusGridCell {
    int row;
    int column;
    QString label; // label cells; empty in state cells
    online::Flag present = online::Flag::Unknown;
    bool operator==(const BusGridCell&) const = default;
};

// The label cells (columns 0, 2, 4, 6): "KPV 1".."KPV 4", "QRV da CPU" and
// "QRV 1".."QRV 8", "MPX 1".."MPX 4", "ZNX 1".."ZNX 12".
std::vector<BusGridCell> largeBusLabels();
// The state cell beside each label (columns 1, 3, 5, 7), from a bus reply.
std::vector<BusGridCell> largeBusStates(const online::BusDevices& devices);

} // namespace vxp::monitor
