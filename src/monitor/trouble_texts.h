#pragma once
// The texts of the trouble ticker: one translated text per decoded trouble,
// each text listed once, in the order the panel reported them.
#include "online/frame_kind.h"
#include "online/status_model.h"

#include <QStringList>

namespace vxp::monitor {

// The text of trouble flag 0-39. Flags that name no trouble read as their own
// two-digit number; flags 16-25 name the expanders only on the Novo frame.
// The large panel has its own 56 texts (flags 0-55), empty where a flag
// names nothing.
QString systemTroubleText(online::FrameKind frame, int flag);
QString largePanelTroubleText(int flag);

QStringList troubleTexts(online::FrameKind frame, const online::TroubleList& troubles);

} // namespace vxp::monitor
