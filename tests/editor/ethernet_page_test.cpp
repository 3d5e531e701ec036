/*
 * Tests EthernetPage against copies built by storedEthernet, which sets a flag byte at 1201, five
 * four-byte addresses from 1171 and a link test value at 1192. Each test builds the page with a
 * copy and a reference and calls load to fill the controls. It then reads the controls, edits them
 * and calls save, or switches on setMarking and compares colours with the reference. Which
 * controls show and which flag bits are saved depend on model and firmware byte, and the wifi
 * fields appear only for model 37 among the models tried. QSignalSpy on ConfigurationPage::changed
 * checks that loading emits nothing and that each typed character emits once.
 */
#include "editor/ethernet/ethernet_page.h"

#include "network_page_testing.h"
#include "screen_fit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// From the cases below: bit 0 is address by DHCP, bit 1 is DNS by DHCP where the DNS pair shows,
// and bit 4 is Keep Alive where that box shows.
constexpr int kFlags = 1201;

WorkingCopy storedEthernet(catalog::ModelCode model, catalog::FirmwareByte firmware, std::uint8_t flags) {
    WorkingCopy copy(model, firmware);
    copy.setByte(kFlags, flags);
    putBytes(copy, 1171, {192, 168, 0, 50, 255, 255, 255, 0, 192, 168, 0, 1, 8, 8, 8, 8, 8, 8, 4, 4});
    copy.setByte(1192, 5);
    return copy;
}

// Each row pairs a model, firmware and flag byte with what the page must show. Model 24 reads only
// bit 0, so 0x13 gives DHCP addressing but no DNS pair. Models 52 and 37 take the DNS source from
// bit 1. Model 65 shows Keep Alive only with firmware 0x51, where bit 4 of 0x10 ticks it.
TEST(EthernetPage, storedSettings_showAsTheModelHasThem) {
    const struct {
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
        std::uint8_t flags;
        bool addressByDhcp;
        bool dnsPairShown;
        bool dnsByDhcp;
        bool keepAliveShown;
        bool keepAlive;
    } cases[]{
        {24, 0x10, 0x13, true, false, false, false, false},
        {52, 0x10, 0x01, true, true, false, false, false},
        {52, 0x10, 0x12, false, true, true, false, false},
        {65, 0x50, 0x10, false, false, false, false, false},
        {65, 0x51, 0x10, false, false, false, true, true},
        {37, 0x10, 0x12, false, true, true, false, false},
        {37, 0x10, 0x01, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        WorkingCopy copy = storedEthernet(c.model, c.firmware, c.flags);
        EthernetPage page(copy, copy);
        // Attached before load, so any changed signal emitted while filling the controls is
        // counted; the count must stay 0.
        QSignalSpy changed(&page, &ConfigurationPage::changed);
        page.load();
        EXPECT_EQ(page.addressSource().setButton().isChecked(), c.addressByDhcp) << int(c.model);
        EXPECT_EQ(page.addressSource().clearButton().isChecked(), !c.addressByDhcp) << int(c.model);
        EXPECT_EQ(page.dnsSource().setButton().isVisibleTo(&page), c.dnsPairShown) << int(c.model);
        EXPECT_EQ(page.dnsSource().setButton().isChecked(), c.dnsByDhcp) << int(c.model);
        EXPECT_EQ(!page.keepAlive().isHidden(), c.keepAliveShown) << int(c.model);
        EXPECT_EQ(page.keepAlive().isChecked(), c.keepAlive) << int(c.model);
        EXPECT_EQ(page.addressBox(0).text(), QStringLiteral("192.168.0.50"));
        EXPECT_EQ(page.addressBox(4).text(), QStringLiteral("8.8.4.4"));
        EXPECT_EQ(page.linkTest().value(), 5);
        EXPECT_EQ(changed.count(), 0);
    }
}

// Every model starts from 0xC1 and receives the same three clicks, yet saves a different byte.
// Model 24 gives 0xC0, clearing only bit 0. Models 52 and 37 give 0xC2, also setting bit 1. Model
// 65 with firmware 0x51 gives 0xD0, setting bit 4. Bits a model does not use, such as the 0xC0
// pair, come back unchanged.
TEST(EthernetPage, editedSettings_saveOnlyTheModelsBits) {
    const struct {
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
        std::uint8_t saved; // from 0xC1: manual address, DNS by DHCP, Keep Alive ticked
    } cases[]{
        {24, 0x10, 0xC0},
        {52, 0x10, 0xC2},
        {65, 0x51, 0xD0},
        {37, 0x10, 0xC2},
    };
    for (const auto& c : cases) {
        WorkingCopy copy = storedEthernet(c.model, c.firmware, 0xC1);
        EthernetPage page(copy, copy);
        page.load();
        page.addressSource().clearButton().click();
        page.dnsSource().setButton().click();
        page.keepAlive().click();
        // Box 2 covers bytes 1179..1182; the next address at 1183 must come through untouched.
        page.addressBox(2).setText(QStringLiteral("10.1.1.254"));
        page.linkTest().setValue(25);
        page.save();
        EXPECT_EQ(copy.byte(kFlags), c.saved) << int(c.model);
        EXPECT_EQ(bytesAt(copy, 1179, 4), (std::vector<std::uint8_t>{10, 1, 1, 254}));
        EXPECT_EQ(bytesAt(copy, 1183, 4), (std::vector<std::uint8_t>{8, 8, 8, 8}));
        EXPECT_EQ(copy.byte(1192), 20) << "the link test stays within 1..20";
    }
}

// Copy and reference differ in bit 1 of the flag byte (0x00 against 0x02) and at byte 1175, the
// first byte of box 1 (255 against 0). Only box 1 turns red; on model 52 the DNS source stays blue
// even though its bit differs.
TEST(EthernetPage, differingAddress_isDrawnRedButTheDnsSourceNever) {
    WorkingCopy copy = storedEthernet(52, 0x10, 0x00);
    WorkingCopy reference = storedEthernet(52, 0x10, 0x02);
    reference.setByte(1175, 0);
    EthernetPage page(copy, reference);
    page.load();
    page.setMarking(true);
    EXPECT_EQ(controlColour(page.addressBox(1)), kMarkedRed);
    EXPECT_EQ(controlColour(page.addressBox(0)), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.addressSource().setButton()), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.dnsSource().setButton()), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.linkTest()), kUnmarkedBlue);
}

// Models 24, 52 and 65 hide both wifi fields, even with firmware 0x51.
TEST(EthernetPage, wifi_isTheLargePanelsOnly) {
    for (const catalog::ModelCode model : {24, 52, 65}) {
        WorkingCopy copy = storedEthernet(model, 0x51, 0x00);
        EthernetPage page(copy, copy);
        page.load();
        EXPECT_FALSE(page.wifiName().isVisibleTo(&page)) << int{model};
        EXPECT_FALSE(page.wifiPassword().isVisibleTo(&page)) << int{model};
    }
}

// The name fills all 32 bytes at 1805 with no terminating zero, so loading must stop after 32
// bytes and saving must write the same 32 back. selectAll followed by four keyClicks gives four
// changed signals per field, eight in all. Saving pads the shorter texts with zeros to 32 bytes
// and leaves the addresses as stored.
TEST(EthernetPage, largePanelWifi_showsTheNameAndAMaskedPasswordAndSavesThemZeroPadded) {
    const char fullName[] = "0123456789abcdefghijklmnopqrstuv"; // 32 bytes, no terminating zero
    WorkingCopy copy = storedEthernet(37, 0x10, 0x00);
    putText(copy, 1805, fullName);
    putText(copy, 1856, "segredo-antigo");
    EthernetPage page(copy, copy);
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();
    EXPECT_TRUE(page.wifiName().isVisibleTo(&page));
    EXPECT_EQ(page.wifiName().text(), QString::fromLatin1(fullName));
    EXPECT_EQ(page.wifiPassword().text(), QStringLiteral("segredo-antigo"));
    EXPECT_EQ(page.wifiPassword().echoMode(), QLineEdit::Password);
    EXPECT_EQ(changed.count(), 0);

    page.save();
    EXPECT_EQ(bytesAt(copy, 1805, 32), fieldBytes(fullName, 32)) << "a full name is saved back unchanged";

    page.wifiName().selectAll();
    QTest::keyClicks(&page.wifiName(), QStringLiteral("casa"));
    EXPECT_EQ(changed.count(), 4);
    page.wifiPassword().selectAll();
    QTest::keyClicks(&page.wifiPassword(), QStringLiteral("nova"));
    EXPECT_EQ(changed.count(), 8);
    page.save();
    EXPECT_EQ(bytesAt(copy, 1805, 32), fieldBytes("casa", 32));
    EXPECT_EQ(bytesAt(copy, 1856, 32), fieldBytes("nova", 32));
    EXPECT_EQ(copy.byte(1837), 0) << "nothing past the name's 32 bytes";
    EXPECT_EQ(bytesAt(copy, 1171, 4), (std::vector<std::uint8_t>{192, 168, 0, 50}));
}

// On model 37 the same DNS flag difference that stays blue on model 52 turns red. The password is
// set only in the copy, so it differs, while the equal names stay blue.
TEST(EthernetPage, largePanel_marksTheWifiFieldsAndTheDnsSource) {
    WorkingCopy copy = storedEthernet(37, 0x10, 0x00);
    WorkingCopy reference = storedEthernet(37, 0x10, 0x02);
    putText(copy, 1805, "rede");
    putText(reference, 1805, "rede");
    putText(copy, 1856, "segredo");
    EthernetPage page(copy, reference);
    page.load();
    page.setMarking(true);
    EXPECT_EQ(controlColour(page.wifiPassword()), kMarkedRed);
    EXPECT_EQ(controlColour(page.wifiName()), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.dnsSource().setButton()), kMarkedRed);
    EXPECT_EQ(controlColour(page.addressSource().setButton()), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.addressBox(0)), kUnmarkedBlue);
}

// setReadOnly disables the controls themselves, not just their editing through signals.
TEST(EthernetPage, readOnly_refusesEdits) {
    WorkingCopy copy = storedEthernet(30, 0x10, 0x01);
    EthernetPage page(copy, copy);
    page.load();
    page.setReadOnly();
    EXPECT_FALSE(page.addressBox(0).isEnabled());
    EXPECT_FALSE(page.linkTest().isEnabled());
}

TEST(EthernetPage, onALaptopScreen_addressBoxesKeepTheWidthOfAnAddress) {
    WorkingCopy copy = storedEthernet(52, 0x10, 0x00);
    EthernetPage page(copy, copy);
    page.load();
    page.resize(test_support::kLaptopClientArea);
    page.show();
    const int addressWidth =
        page.addressBox(0).fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255"));
    for (std::size_t box = 0; box < 5; ++box) {
        ASSERT_TRUE(page.addressBox(box).isVisible()) << box;
        EXPECT_GE(page.addressBox(box).width(), addressWidth) << box;
        EXPECT_LE(page.addressBox(box).width(), 2 * addressWidth) << box;
    }
    EXPECT_EQ(test_support::textProblems(page).join(u'\n').toStdString(), "");
}

} // namespace
} // namespace vxp::editor
