/*
 * Works out which link kinds the connection dialog enables and which one it preselects. Each kind
 * is enabled from the client's connection data, the model's capabilities and the modem and cable
 * settings. The preselection starts from the stored last kind. A communicator model overrides it,
 * and then the auto-connect mode does; the last one applied wins.
 */
#include "link/link_choices.h"

#include "catalog/model_catalog.h"

#include <algorithm>

namespace vxp::link {
namespace {

std::size_t indexOf(LinkKind kind) {
    // A kind absent from kLinkChoiceOrder yields the array's size, which isEnabled treats as
    // disabled.
    return static_cast<std::size_t>(std::find(kLinkChoiceOrder.begin(), kLinkChoiceOrder.end(), kind) -
                                    kLinkChoiceOrder.begin());
}

// A stored code that matches no kind, such as 0 for a new client, gives nothing, so nothing is
// preselected from it.
std::optional<LinkKind> linkKindOf(int code) {
    for (LinkKind kind : kLinkChoiceOrder)
        if (static_cast<int>(kind) == code) return kind;
    return std::nullopt;
}

} // namespace

bool LinkChoices::isEnabled(LinkKind kind) const {
    const std::size_t index = indexOf(kind);
    return index < enabled.size() && enabled[index];
}

LinkChoices linkChoices(const PanelConnection& connection, const LinkAvailability& availability, int lastKind,
                        AutoConnectMode mode) {
    const bool network = catalog::isNetworkCapable(connection.model);
    // The communicator reaches the program through a receiver only.
    const bool communicator = catalog::isCommunicator(connection.model);

    LinkChoices choices;
    choices.enabled[indexOf(LinkKind::Modem)] =
        availability.modemEnabled && availability.modemReady && !connection.phoneNumber.trimmed().isEmpty();
    choices.enabled[indexOf(LinkKind::SerialCable)] =
        catalog::isSerialCapable(connection.model) && availability.serialCableEnabled;
    choices.enabled[indexOf(LinkKind::LanTcp)] = network && !connection.panelHost.trimmed().isEmpty() &&
                                                 connection.panelHost.trimmed() != QStringLiteral("0.0.0.0");
    choices.enabled[indexOf(LinkKind::ReceiverAccount)] =
        communicator ||
        (network && connection.receiverPort != 0 && !connection.receiverHost.trimmed().isEmpty());
    choices.enabled[indexOf(LinkKind::CloudRelay)] = network && !connection.cloudMac.trimmed().isEmpty();

    // Only an offered choice is selected for the operator, except the telephone
    // line: whoever called last time is told why the modem is not available.
    const std::optional<LinkKind> last = linkKindOf(lastKind);
    // Modem is kept as the preselection even when it is disabled: a client last reached by
    // telephone keeps Modem selected while the modem is not ready.
    if (last && (choices.isEnabled(*last) || *last == LinkKind::Modem)) choices.preselected = last;
    if (communicator) choices.preselected = LinkKind::ReceiverAccount;
    if (mode == AutoConnectMode::PreselectLan) choices.preselected = LinkKind::LanTcp;
    if (mode == AutoConnectMode::ConnectByAccount) choices.preselected = LinkKind::ReceiverAccount;
    return choices;
}

} // namespace vxp::link
