#pragma once
// Which ways of reaching the panel the connection dialog offers for a client,
// and which one it selects before the operator picks: the client's data, the
// modem's readiness, the serial cable setting, the model and the way the
// panel was reached last time decide.
#include "link/link_kind.h"
#include "link/panel_link.h"

#include <array>
#include <optional>

namespace vxp::link {

struct LinkAvailability {
    bool modemReady = false;         // the modem answered its initialisation
    bool modemEnabled = false;       // MDMCONFIG: modem enabled
    bool serialCableEnabled = false; // MDMCONFIG: serial cable enabled
};

// What the main window asks the dialog to do by itself when it opens.
enum class AutoConnectMode : int {
    None = 0,
    PreselectLan = 1,
    ConnectByAccount = 2, // opened for an IP receiver account: connect at once
};

// The five choices in the order the dialog shows them.
inline constexpr std::array<LinkKind, 5> kLinkChoiceOrder = {LinkKind::Modem, LinkKind::LanTcp,
                                                             LinkKind::ReceiverAccount, LinkKind::SerialCable,
                                                             LinkKind::CloudRelay};

struct LinkChoices {
    std::array<bool, kLinkChoiceOrder.size()> enabled{}; // by kLinkChoiceOrder
    std::optional<LinkKind> preselected;

    bool isEnabled(LinkKind kind) const;
};

// lastKind is the client's last link kind as stored (0 for a new client). The
// auto-connect mode overrides the preselection.
LinkChoices linkChoices(const PanelConnection& connection, const LinkAvailability& availability, int lastKind,
                        AutoConnectMode mode);

} // namespace vxp::link
