#pragma once
// Where a stored client's panel is, as the panel link takes it: the record's
// own connection fields. The computer's side of the link (serial ports, the
// modem, the cloud relay's address) comes from the caller's settings.
#include "db/client_session.h"
#include "link/panel_link.h"

namespace vxp::db {

link::PanelConnection panelConnectionOf(const ClientConnection& record);

} // namespace vxp::db
