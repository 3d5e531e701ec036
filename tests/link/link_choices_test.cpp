/*
 * Checks linkChoices against a table of client records. Each row fills a PanelConnection and
 * passes modem and cable availability, the last kind used and the auto-connect mode. It then
 * compares the kinds enabled, gathered in kLinkChoiceOrder, and the one preselected.
 */
#include "link/link_choices.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vxp::link {
namespace {

struct ChoicesCase {
    const char* name;
    catalog::ModelCode model;
    const char* phone;
    const char* panelHost;
    const char* receiverHost;
    quint16 receiverPort;
    const char* cloudMac;
    LinkAvailability availability;
    // Last kind used, as a plain int; the newClient row passes 0 and gets no preselection.
    int lastKind;
    AutoConnectMode mode;
    std::vector<LinkKind> enabled;
    std::optional<LinkKind> preselected;
};

// Availability is three flags in aggregate order. The rows differ only in the first flag for a
// modem that is ready or not, and in the last flag for a cable.
constexpr LinkAvailability kNoModem{};
constexpr LinkAvailability kModemReady{true, true, false};
constexpr LinkAvailability kModemNotReady{false, true, false};
constexpr LinkAvailability kCable{false, false, true};
constexpr auto kNoMode = AutoConnectMode::None;
// Given together with a receiver, it adds CloudRelay; the no-network-model row shows that the
// model alone can still block it.
constexpr char kMac[] = "00:1A:3F:FF:0B:C2";

// One case a line: name, model, phone, panel address, receiver host and port,
// cloud MAC, modem and cable, last kind, auto-connect mode; offered, preselected.
// clang-format off
const ChoicesCase kCases[] = {
    {"lanAddress_offersAndSelectsLan", 30, "", "10.0.0.5", "", 0, "", kNoModem, 2, kNoMode, {LinkKind::LanTcp}, LinkKind::LanTcp},
    {"blankAddress_lanNotOffered", 30, "", "0.0.0.0", "", 0, "", kNoModem, 2, kNoMode, {}, std::nullopt},
    {"noNetworkModel_noNetworkChoices", 24, "", "10.0.0.5", "rx", 9010, kMac, kNoModem, 4, kNoMode, {}, std::nullopt},
    {"receiverAndMac_offerAccountAndCloud", 52, "", "0.0.0.0", "rx", 9010, kMac, kNoModem, 6, kNoMode, {LinkKind::ReceiverAccount, LinkKind::CloudRelay}, LinkKind::CloudRelay},
    {"receiverPortZero_accountNotOffered", 30, "", "0.0.0.0", "rx", 0, "", kNoModem, 4, kNoMode, {}, std::nullopt},
    {"cableOnSerialModel_offersSerial", 52, "", "0.0.0.0", "", 0, "", kCable, 5, kNoMode, {LinkKind::SerialCable}, LinkKind::SerialCable},
    {"cableOnOtherModel_serialNotOffered", 30, "", "0.0.0.0", "", 0, "", kCable, 5, kNoMode, {}, std::nullopt},
    {"readyModemAndPhone_offersModem", 24, "3333-4444", "0.0.0.0", "", 0, "", kModemReady, 1, kNoMode, {LinkKind::Modem}, LinkKind::Modem},
    {"modemNotReady_notOfferedButSelected", 24, "3333-4444", "0.0.0.0", "", 0, "", kModemNotReady, 1, kNoMode, {}, LinkKind::Modem},
    {"noPhone_modemNotOfferedButSelected", 24, " ", "0.0.0.0", "", 0, "", kModemReady, 1, kNoMode, {}, LinkKind::Modem},
    {"communicator_alwaysAccount", 81, "", "10.0.0.5", "", 0, "", kNoModem, 2, kNoMode, {LinkKind::ReceiverAccount}, LinkKind::ReceiverAccount},
    {"newClient_nothingSelected", 30, "", "10.0.0.5", "", 0, "", kNoModem, 0, kNoMode, {LinkKind::LanTcp}, std::nullopt},
    {"autoConnectLan_selectsLan", 30, "", "10.0.0.5", "rx", 9010, "", kNoModem, 4, AutoConnectMode::PreselectLan, {LinkKind::LanTcp, LinkKind::ReceiverAccount}, LinkKind::LanTcp},
    {"autoConnectAccount_selectsAccount", 30, "", "10.0.0.5", "rx", 9010, "", kNoModem, 2, AutoConnectMode::ConnectByAccount, {LinkKind::LanTcp, LinkKind::ReceiverAccount}, LinkKind::ReceiverAccount},
};
// clang-format on

TEST(LinkChoices, clientData_decideOfferedAndSelectedChoices) {
    for (const ChoicesCase& c : kCases) {
        // SCOPED_TRACE tags every failure inside the loop with the row name.
        SCOPED_TRACE(c.name);
        PanelConnection connection;
        connection.model = c.model;
        connection.phoneNumber = QString::fromUtf8(c.phone);
        connection.panelHost = QString::fromUtf8(c.panelHost);
        connection.receiverHost = QString::fromUtf8(c.receiverHost);
        connection.receiverPort = c.receiverPort;
        connection.cloudMac = QString::fromUtf8(c.cloudMac);

        const LinkChoices choices = linkChoices(connection, c.availability, c.lastKind, c.mode);

        // Kinds are gathered in kLinkChoiceOrder, so each expected list must be written in that
        // order.
        std::vector<LinkKind> enabled;
        for (LinkKind kind : kLinkChoiceOrder)
            if (choices.isEnabled(kind)) enabled.push_back(kind);
        EXPECT_EQ(enabled, c.enabled);
        // preselected is compared on its own, since it need not be among the enabled kinds.
        EXPECT_EQ(choices.preselected, c.preselected);
    }
}

} // namespace
} // namespace vxp::link
