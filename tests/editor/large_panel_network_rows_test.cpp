/*
 * Checks that the large panel's network tables and monitoring servers resolve to the main family's
 * addresses. findSetting looks a row up by table, caption, model and firmware. A null result means
 * the model has no such row; otherwise settingPlaces gives its address-and-mask pairs and the
 * descriptor gives its range. The second test reads the two monitoring servers and the reporting
 * priority directly, and the final checks pin the model-wide flags that shape the pages.
 */
#include "editor/ethernet/ethernet_settings.h"
#include "editor/gprs/gprs_settings.h"
#include "editor/ip_monitoring/ip_monitoring_settings.h"
#include "editor/time_zone/time_zone_settings.h"

#include "large_panel.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <vector>

namespace vxp::editor {
namespace {

// The rows of the "Ethernet", "GPRS/3G" and "Fuso horário" tables the large
// panel has (at the main family's addresses), and those it has not: the Keep
// Alive flags, "Modo somente SMS", "Habilitar ligações" and summer time.
TEST(LargePanelNetworkRows, areTheMainFamilysAddressesWithoutItsModelBranches) {
    // Each place pairs an address with the bits of that byte the setting uses, with 0xFF meaning
    // the whole byte. For example, the two DHCP flags share byte 1201 as bits 0x01 and 0x02.
    const struct {
        std::span<const SettingDescriptor> table;
        std::string_view caption;
        std::vector<PanelBits> places; // empty: the large panel has no such row
        int minimum;
        int maximum;
    } rows[]{
        {ethernetSettings(), kAddressByDhcp, {{1201, 0x01}}, 0, 1},
        {ethernetSettings(), kDnsByDhcp, {{1201, 0x02}}, 0, 1},
        {ethernetSettings(), kEthernetLinkTest, {{1192, 0xFF}}, 1, 20},
        {ethernetSettings(), kEthernetKeepAlive, {}, 0, 0},
        {gprsSettings(), kUseChip1, {{1492, 0x01}}, 0, 1},
        {gprsSettings(), kUseChip2, {{1492, 0x02}}, 0, 1},
        {gprsSettings(), kGprsLinkTest, {{1395, 0xFF}}, 1, 20},
        {gprsSettings(), kReconnectionDelay, {{1484, 0xFF}}, 0, 20},
        {gprsSettings(), kGprsKeepAlive, {}, 0, 0},
        {smsSettings(), kSendSms, {{1492, 0x04}}, 0, 1},
        {smsSettings(), kReceiveSms, {{1492, 0x08}}, 0, 1},
        {smsSettings(), kSmsOnly, {}, 0, 0},
        {smsSettings(), kCalls, {}, 0, 0},
        {smsSettings(), kSmsArming, {{1493, 0x01}}, 0, 1},
        {smsSettings(), kSmsDisarming, {{1493, 0x02}}, 0, 1},
        {smsSettings(), kSmsAlarm, {{1493, 0x04}}, 0, 1},
        {smsSettings(), kSmsDuress, {{1493, 0x08}}, 0, 1},
        {timeZoneSettings(), kTimeZone, {{1792, 0xFF}}, 0, 12},
        {timeZoneSettings(), kSummerTime, {}, 0, 0},
    };
    // The same rows and ranges are expected for both firmware bytes, so none of these rows depends
    // on the firmware for this model.
    for (const catalog::FirmwareByte firmware : {0x10, 0x51}) {
        for (const auto& row : rows) {
            const SettingDescriptor* setting = findSetting(row.table, row.caption, kLargePanel, firmware);
            // An empty place list means the lookup must fail for this model; the loop then moves
            // on without checking ranges.
            if (row.places.empty()) {
                EXPECT_EQ(setting, nullptr) << row.caption;
                continue;
            }
            // ASSERT rather than EXPECT, because the lines below dereference the setting.
            ASSERT_NE(setting, nullptr) << row.caption;
            EXPECT_EQ(settingPlaces(*setting), row.places) << row.caption;
            EXPECT_EQ(setting->minimum, row.minimum) << row.caption;
            EXPECT_EQ(setting->maximum, row.maximum) << row.caption;
        }
    }
    EXPECT_TRUE(hasSeparateDnsGroup(kLargePanel));
    EXPECT_TRUE(marksDnsSource(kLargePanel));
    EXPECT_TRUE(hasWifi(kLargePanel));
    // Model 65's SMS section is cleared from firmware 0x50 on in validConfiguration, but the large
    // panel keeps its SMS section at 0x51.
    EXPECT_TRUE(smsSectionActive(kLargePanel, 0x51));
}

// Server 2's fields sit 46 bytes after server 1's. The port is at address + 4 and + 5, and the
// name starts at address + 6 with width 40, so server 1's name fills 1030..1069 and ends just
// where server 2 begins at 1070. Both servers' flags share byte 1164: bits 0x01 and 0x02 for
// events, 0x04 and 0x08 for names.
TEST(LargePanelNetworkRows, monitoringServersApplyAtTheMainFamilysAddresses) {
    const struct {
        std::vector<PanelBits> events;
        std::vector<PanelBits> byName;
        std::vector<PanelBits> port;
        int address;
        int name;
    } servers[]{
        {{{1164, 0x01}}, {{1164, 0x04}}, {{1028, 0xFF}, {1029, 0xFF}}, 1024, 1030},
        {{{1164, 0x02}}, {{1164, 0x08}}, {{1074, 0xFF}, {1075, 0xFF}}, 1070, 1076},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const MonitoringServer& server = monitoringServers()[i];
        // Each of the three descriptors must apply to the large panel, not just have the right
        // places.
        for (const SettingDescriptor* setting : {&server.events, &server.byName, &server.port})
            EXPECT_TRUE(setting->applies.appliesTo(kLargePanel, 0x10)) << setting->caption;
        EXPECT_EQ(settingPlaces(server.events), servers[i].events) << i;
        EXPECT_EQ(settingPlaces(server.byName), servers[i].byName) << i;
        EXPECT_EQ(settingPlaces(server.port), servers[i].port) << i;
        EXPECT_EQ(server.address, servers[i].address) << i;
        EXPECT_EQ(server.name.address, servers[i].name) << i;
        EXPECT_EQ(server.name.width, 40) << i;
    }
    EXPECT_TRUE(reportingPrioritySetting().applies.appliesTo(kLargePanel, 0x10));
    // The priority takes all of byte 1156, the last byte of the IP server range that the image
    // test keeps.
    EXPECT_EQ(settingPlaces(reportingPrioritySetting()), (std::vector<PanelBits>{{1156, 0xFF}}));
    // Model 65 replaces the cloud relay host and the large panel does not.
    EXPECT_FALSE(replacesCloudRelayHost(kLargePanel));
    EXPECT_TRUE(replacesCloudRelayHost(65));
}

} // namespace
} // namespace vxp::editor
