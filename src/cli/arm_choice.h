#pragma once
// What `vxp command arm|disarm` sends: the frame's arm target or arm mask for
// the partitions named on the command line, as the online frame's controls
// would set it, with the history entry the panel's acceptance records.
#include "catalog/model_catalog.h"
#include "online/arm_controls.h"
#include "online/frame_kind.h"
#include "online/remote_commands.h"
#include "online/status_model.h"

#include <QString>

#include <optional>

namespace vxp::cli {

struct ArmRequest {
    online::FrameKind frame = online::FrameKind::Standard;
    catalog::ModelCode model = 0;
    catalog::FirmwareByte firmware = 0;
    bool partitioned = false;
    online::Flags partitionsArmed; // lamps A, B, ... as the status reported them
    bool arm = true;               // false: disarm
    QString partitions;            // letters A-H; empty: the whole panel
    bool stay = false;
};

// The command, or an error text when it cannot be sent; neither when the
// panel already is as asked.
struct ArmChoice {
    std::optional<online::OperatorCommand> command;
    QString error;
};

// Unpartitioned, the first-generation frames offer "Completo" (target 0) and
// "Noturno" (target 1, asked for by --stay); the Novo frame its "Completo"
// box (bit 0) and its "Stay" box (bit 4); the large panel shows no box at all
// (mask 0). An unpartitioned panel takes no partition but A, which stands
// for the whole panel as its lamp A does.
ArmChoice chooseArmCommand(const ArmRequest& request);

} // namespace vxp::cli
