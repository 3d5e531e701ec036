// "Comunicação" of the large panel (model 37): eight accounts, periodic
// test, reporting options, AC failure time, reporting mode and smartphone;
// no telephone list, dialling options, remote access or protocols.
#include "control_colour.h"
#include "editor/communication/communication_page.h"
#include "general_pages_support.h"
#include "large_panel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// Opens a page whose reference equals the loaded copy, so nothing is marked until a control
// changes. Members are built in declaration order, so reference copies copy after the move.
struct OpenLargePage {
    explicit OpenLargePage(WorkingCopy stored)
        : copy(std::move(stored)), reference(copy), page(copy, reference) {
        page.load();
    }
    WorkingCopy copy;
    WorkingCopy reference;
    CommunicationPage page;
};

class LargePanelAccounts : public ::testing::TestWithParam<int> {};

// Account k (0..7) at 3337 + 2k, two bytes in panel digit code.
TEST_P(LargePanelAccounts, account_loadsAndSavesItsTwoBytes) {
    // k runs over 0..7, so the last account is at 3351.
    const int address = 3337 + 2 * GetParam();
    // 0x1A, 0xA2 shows as 1002, because a 0xA nibble displays as the digit 0.
    OpenLargePage open(copyWith(kLargePanel, 0x20, {{address, 0x1A}, {address + 1, 0xA2}}));
    QLineEdit& edit = open.page.accountBox(address);
    EXPECT_TRUE(edit.isVisibleTo(&open.page));
    EXPECT_EQ(edit.text(), QStringLiteral("1002"));
    // On save, B is padded to four digits and each padding zero is stored as 0xA, giving 0xAA,
    // 0xAB.
    edit.setText(QStringLiteral("B"));
    open.page.save();
    EXPECT_EQ(open.copy.byte(address), 0xAA);
    EXPECT_EQ(open.copy.byte(address + 1), 0xAB);
}

// Range is half-open, so this makes eight instances with k = 0..7.
INSTANTIATE_TEST_SUITE_P(Rows, LargePanelAccounts, ::testing::Range(0, 8));

// A check box caption with the byte and bit index it controls.
struct FlagRow {
    std::string_view caption;
    int address;
    int bit;
};

class LargePanelFlags : public ::testing::TestWithParam<FlagRow> {};

// The shared helper gets the model, the address, the bit and a lookup that finds the box by
// caption.
TEST_P(LargePanelFlags, box_showsAndSavesItsBit) {
    const FlagRow& r = GetParam();
    expectBoxOfBit<CommunicationPage>(
        kLargePanel, r.address, r.bit,
        [&](CommunicationPage& page) -> QAbstractButton& { return page.checkBox(r.caption); });
}

// Four flags in bits 2..5 of 679, and the smartphone flag in bit 4 of 1492.
INSTANTIATE_TEST_SUITE_P(Rows, LargePanelFlags,
                         ::testing::Values(FlagRow{"Reportagem em tempo real", 679, 2},
                                           FlagRow{"Reportar tensão da bateria", 679, 3},
                                           FlagRow{"Não reportar falha ao comunicar evento", 679, 4},
                                           FlagRow{"Não reportar senha incorreta", 679, 5},
                                           FlagRow{"Habilitar comunicação com Smartphone (Android e iOS)",
                                                   1492, 4}));

// The large panel offers exactly four reporting modes, all enabled, and no protocol choices at
// all.
TEST(CommunicationLargePanel, reportingModes_areDisabledRegularIpDoubleIpAndRadio) {
    const std::vector<RadioChoice> modes = reportingModeChoices(kLargePanel, 0x20);
    const std::pair<int, const char*> expected[] = {
        {0, "Desabilitado"}, {4, "Regular IP"}, {6, "Duplo IP"}, {8, "Rádio"}};
    ASSERT_EQ(modes.size(), std::size(expected));
    for (std::size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(modes[i].value, expected[i].first);
        EXPECT_EQ(modes[i].caption, expectedText(expected[i].second));
        EXPECT_EQ(modes[i].state, ChoiceState::Enabled);
    }
    EXPECT_TRUE(protocolChoices(kLargePanel, 0x20).empty());
}

// Telephone-only controls are hidden, and choiceButton gives null for protocols and for reporting
// mode 1. The main family's account at 512 is hidden too. Only the test interval and AC failure
// time spin boxes stay shown.
TEST(CommunicationLargePanel, telephoneSettings_areNotShown) {
    OpenLargePage open(WorkingCopy(kLargePanel, 0x20));
    CommunicationPage& page = open.page;
    EXPECT_FALSE(page.phoneView().isVisibleTo(&page));
    EXPECT_FALSE(page.remoteAccessGroup().isVisibleTo(&page));
    EXPECT_FALSE(page.spinBox(kDtmfAmplitude).isVisibleTo(&page));
    EXPECT_FALSE(page.spinBox(kDialAttempts).isVisibleTo(&page));
    EXPECT_FALSE(page.checkBox(kPhoneLineTest).isVisibleTo(&page));
    EXPECT_EQ(page.choiceButton(kProtocolAddresses[0], 0), nullptr);
    EXPECT_EQ(page.choiceButton(kReportingModeAddress, 1), nullptr);
    EXPECT_FALSE(page.accountBox(512).isVisibleTo(&page));
    EXPECT_TRUE(page.spinBox(kTestInterval).isVisibleTo(&page));
    EXPECT_TRUE(page.spinBox(kAcFailureReportTime).isVisibleTo(&page));
}

// Periodic test 560..562, AC failure time 520, reporting mode 552 and an
// account: loaded, edited through the controls, saved, marked.
TEST(CommunicationLargePanel, controls_roundTripAndMarkTheirBytes) {
    // 561 and 562 hold hour 13 and minute 45, a valid time, so the test time box loads ticked. 552
    // holds 6, which ticks Duplo IP. 3351 and 3352 are account k = 7.
    OpenLargePage open(
        copyWith(kLargePanel, 0x20,
                 {{560, 24}, {561, 13}, {562, 45}, {520, 30}, {552, 6}, {3351, 0x1A}, {3352, 0xA2}}));
    CommunicationPage& page = open.page;
    page.setMarking(true);
    EXPECT_EQ(page.spinBox(kTestInterval).value(), 24);
    EXPECT_TRUE(page.testTimeBox().isChecked());
    EXPECT_EQ(page.testTimePicker().time(), QTime(13, 45));
    EXPECT_EQ(page.spinBox(kAcFailureReportTime).value(), 30);
    EXPECT_TRUE(page.choiceButton(kReportingModeAddress, 6)->isChecked());

    QSignalSpy changed(&page, &CommunicationPage::changed);
    page.spinBox(kTestInterval).setValue(12);
    page.testTimePicker().setTime(QTime(8, 5));
    page.spinBox(kAcFailureReportTime).setValue(99);
    // Choosing value 8, Rádio, must store 8 at 552 on save.
    operatorClicks(*page.choiceButton(kReportingModeAddress, 8));
    page.save();
    // loadColours runs after save so that marking compares the saved bytes with the reference.
    page.loadColours();
    // The count is only bounded below, since four controls were edited.
    EXPECT_GE(changed.count(), 4);
    EXPECT_EQ(open.copy.byte(560), 12);
    EXPECT_EQ(open.copy.byte(561), 8);
    EXPECT_EQ(open.copy.byte(562), 5);
    EXPECT_EQ(open.copy.byte(520), 99);
    EXPECT_EQ(open.copy.byte(552), 8);
    // The untouched account saves back byte for byte.
    EXPECT_EQ(open.copy.byte(3351), 0x1A);
    EXPECT_EQ(open.copy.byte(3352), 0xA2);
    EXPECT_EQ(controlColour(page.spinBox(kAcFailureReportTime)), kMarkedRed);
    // The button for value 0 is red too, so every button of a choice whose byte differs is marked,
    // not only the ticked one.
    EXPECT_EQ(controlColour(*page.choiceButton(kReportingModeAddress, 0)), kMarkedRed);
    EXPECT_EQ(controlColour(page.accountBox(3351)), kUnmarkedBlue);
}

// The main family keeps its page: the large panel's accounts stay hidden,
// the telephone list, dialling options and protocols stay.
TEST(CommunicationLargePanel, mainFamilyModel_gainsNoLargePanelRows) {
    // Model 65 with firmware byte 0x40, and 535 set to 1. The test expects that value to appear
    // ticked as protocol choice 1 at kProtocolAddresses[0] and to be kept by saving.
    OpenLargePage open(copyWith(65, 0x40, {{535, 1}}));
    CommunicationPage& page = open.page;
    // Addresses 3337..3351 in steps of 2 are the eight large-panel accounts. 518 belongs to the
    // main family and stays visible.
    for (int address = 3337; address <= 3351; address += 2)
        EXPECT_FALSE(page.accountBox(address).isVisibleTo(&page)) << address;
    EXPECT_TRUE(page.accountBox(518).isVisibleTo(&page));
    EXPECT_TRUE(page.phoneView().isVisibleTo(&page));
    EXPECT_TRUE(page.spinBox(kDialAttempts).isVisibleTo(&page));
    EXPECT_TRUE(page.checkBox(kPhoneLineTest).isVisibleTo(&page));
    ASSERT_NE(page.choiceButton(kProtocolAddresses[0], 1), nullptr);
    EXPECT_TRUE(page.choiceButton(kProtocolAddresses[0], 1)->isChecked());
    EXPECT_NE(page.choiceButton(kReportingModeAddress, 1), nullptr);
    page.save();
    EXPECT_EQ(open.copy.byte(535), 1);
}

} // namespace
} // namespace vxp::editor
