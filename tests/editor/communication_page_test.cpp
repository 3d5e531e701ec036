/*
 * Exercises CommunicationPage on main-family models: stored bytes shown in the controls, and edits
 * saved into only their own bits. It also covers model rules that fix, disable or hide controls,
 * and the pinned values saved for models that have them. Marking of settings that differ from a
 * reference and read-only mode are covered too. storedCopy gives every setting a recognisable
 * value, and OpenPage loads a page whose reference equals that copy. differingAddresses turns a
 * whole-copy comparison into the list of addresses that disagree, so an empty list means the
 * copies match byte for byte.
 */
#include "control_colour.h"
#include "editor/communication/communication_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <vector>

namespace vxp::editor {
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

// The addresses at which two copies differ, for readable failures.
std::vector<int> differingAddresses(const WorkingCopy& a, const WorkingCopy& b) {
    // Scans every address below kEditorAddressSpace. An empty result means the copies agree
    // everywhere.
    std::vector<int> addresses;
    for (int address = 0; address < kEditorAddressSpace; ++address)
        if (a.byte(address) != b.byte(address)) addresses.push_back(address);
    return addresses;
}

// Every setting of the page holding a value a test can recognise.
WorkingCopy storedCopy(ModelCode model, FirmwareByte firmware) {
    // Sets phones at slots 1 and 9, accounts 512 and 516 in panel digit code, and one value per
    // setting. 679 = 0b1100'0101 sets bits 0, 2, 6 and 7, and 1492 = 0x10 sets the smartphone bit.
    WorkingCopy copy(model, firmware);
    writePhone(copy, 1, QStringLiteral("0,1*"));
    writePhone(copy, 9, QStringLiteral("999"));
    copy.setByte(512, 0x1A);
    copy.setByte(513, 0xA2);
    copy.setByte(516, 0xAA);
    copy.setByte(517, 0xAB);
    copy.setByte(559, 7);
    copy.setByte(560, 24);
    copy.setByte(kTestHourAddress, 13);
    copy.setByte(kTestMinuteAddress, 45);
    copy.setByte(547, 2);
    copy.setByte(584, 0); // below the box's range
    copy.setByte(520, 30);
    copy.setByte(679, 0b1100'0101); // call back, real time, phone-line test; bit 7 belongs to nobody here
    copy.setByte(kReportingModeAddress, 4);
    copy.setByte(kProtocolAddresses[0], 1);
    copy.setByte(kProtocolAddresses[1], 2);
    copy.setByte(1492, 0x10);
    return copy;
}

// Loads the page at construction with reference equal to copy, so nothing differs until an edit.
struct OpenPage {
    explicit OpenPage(WorkingCopy stored) : copy(std::move(stored)), reference(copy), page(copy, reference) {
        page.load();
    }
    WorkingCopy copy;
    WorkingCopy reference;
    CommunicationPage page;
};

TEST(CommunicationPage, storedBytes_showInTheControls) {
    OpenPage open(storedCopy(65, 0x40));
    CommunicationPage& page = open.page;
    // Phone slot 1 appears in row 0 of the table.
    EXPECT_EQ(page.phones().data(page.phones().index(0, PhoneTableModel::NumberColumn), Qt::DisplayRole),
              QStringLiteral("0,1*"));
    EXPECT_EQ(page.phones().rowCount(), kShownPhoneSlots);
    // 0x1A, 0xA2 reads as 1002 and 0xAA, 0xAB reads as 000B, each 0xA nibble showing as 0.
    EXPECT_EQ(page.accountBox(512).text(), QStringLiteral("1002"));
    EXPECT_EQ(page.accountBox(516).text(), QStringLiteral("000B"));
    EXPECT_FALSE(page.accountBox(516).isHidden());
    EXPECT_TRUE(page.testTimeBox().isChecked());
    EXPECT_EQ(page.testTimePicker().time(), QTime(13, 45));

    // Dial attempts shows 1 although 584 holds 0, so a stored value below the range loads as the
    // range's minimum.
    const struct {
        std::string_view caption;
        int value;
    } spins[]{{kRingCount, 7},
              {kTestInterval, 24},
              {kDtmfAmplitude, 2},
              {kDialAttempts, 1},
              {kAcFailureReportTime, 30}};
    for (const auto& s : spins)
        EXPECT_EQ(page.spinBox(s.caption).value(), s.value) << s.caption;
    const struct {
        std::string_view caption;
        bool ticked;
    } checks[]{{kCallBack, true},          {kAnsweringMachineOverride, false},
               {kRealTimeReporting, true}, {kReportBatteryVoltage, false},
               {kPhoneLineTest, true},     {kSmartphone, true}};
    for (const auto& c : checks)
        EXPECT_EQ(page.checkBox(c.caption).isChecked(), c.ticked) << c.caption;
    // Reporting mode 4 and protocol values 1 and 2 each tick their own button.
    EXPECT_TRUE(page.choiceButton(kReportingModeAddress, 4)->isChecked());
    EXPECT_TRUE(page.choiceButton(kProtocolAddresses[0], 1)->isChecked());
    EXPECT_TRUE(page.choiceButton(kProtocolAddresses[1], 2)->isChecked());
}

TEST(CommunicationPage, editedControls_saveOnlyTheirBits) {
    OpenPage open(storedCopy(65, 0x40));
    CommunicationPage& page = open.page;
    QSignalSpy changed(&page, &CommunicationPage::changed);
    EXPECT_EQ(changed.count(), 0); // loading reports nothing

    PhoneTableModel& phones = page.phones();
    // 12a is refused without emitting changed. #9 in row 1 is accepted and emits changed exactly
    // once.
    EXPECT_FALSE(
        phones.setData(phones.index(1, PhoneTableModel::NumberColumn), QStringLiteral("12a"), Qt::EditRole));
    ASSERT_TRUE(
        phones.setData(phones.index(1, PhoneTableModel::NumberColumn), QStringLiteral("#9"), Qt::EditRole));
    EXPECT_EQ(changed.count(), 1);
    page.accountBox(514).setText(QStringLiteral("B"));
    page.checkBox(kCallBack).setChecked(false);
    page.checkBox(kReportBatteryVoltage).setChecked(true);
    page.spinBox(kAcFailureReportTime).setValue(99);
    page.testTimeBox().setChecked(false);
    page.choiceButton(kReportingModeAddress, 8)->setChecked(true);
    page.choiceButton(kProtocolAddresses[1], 0)->setChecked(true);
    page.save();

    // The expected copy starts from the same stored values and applies each effect of the edits by
    // hand.
    WorkingCopy expected = storedCopy(65, 0x40);
    // Row 1 of the table is phone slot 2.
    writePhone(expected, 2, QStringLiteral("#9"));
    expected.setByte(514, 0xAA);
    expected.setByte(515, 0xAB);
    expected.setByte(518, 0xAA); // an account of raw zeros comes back in panel digits
    expected.setByte(519, 0xAA);
    // Saving writes the range minimum 1 for the dial attempts that loaded from 0.
    expected.setByte(584, 1);
    expected.setByte(520, 99);
    // Clearing call back drops bit 0 and ticking battery voltage raises bit 3. So 0b1100'0101
    // becomes 0b1100'1100, with bits 6 and 7 untouched.
    expected.setByte(679, 0b1100'1100);
    // An unticked test time is stored as 255 in both bytes.
    expected.setByte(kTestHourAddress, 255);
    expected.setByte(kTestMinuteAddress, 255);
    expected.setByte(kReportingModeAddress, 8);
    expected.setByte(kProtocolAddresses[1], 0);
    EXPECT_EQ(differingAddresses(open.copy, expected), std::vector<int>{});
    // Phone slot 9 keeps its number through save.
    EXPECT_EQ(readPhone(open.copy, 9), QStringLiteral("999"));
}

// Each row gives a model and firmware byte with the expected visibility, enablement and ticks. The
// computer phone is row 2 of the table.
TEST(CommunicationPage, modelRules_fixOrHideWhatTheModelLacks) {
    const struct {
        ModelCode model;
        FirmwareByte firmware;
        bool remoteAccessShown;
        bool callBackEnabled;
        bool dtmfEnabled;
        bool phoneLineTestEnabled;
        bool smartphoneEnabled;
        bool smartphoneTicked;
        bool account2Shown;
        bool computerPhoneEditable;
    } cases[]{
        {24, 0x12, true, true, false, false, false, false, false, true},
        {30, 0x46, true, true, true, true, true, true, false, true},
        {52, 0x20, false, false, true, true, false, false, false, false},
        {65, 0x40, true, true, true, true, true, true, true, true},
        {65, 0x50, true, false, true, true, false, true, true, true},
        {97, 0x60, true, false, false, false, true, true, false, false},
    };
    for (const auto& c : cases) {
        WorkingCopy stored = storedCopy(c.model, c.firmware);
        stored.setByte(1492, 0x10);
        OpenPage open(stored);
        CommunicationPage& page = open.page;
        const std::string model = std::to_string(c.model) + " " + std::to_string(c.firmware);
        EXPECT_EQ(!page.remoteAccessGroup().isHidden(), c.remoteAccessShown) << model;
        EXPECT_EQ(page.checkBox(kCallBack).isEnabled(), c.callBackEnabled) << model;
        EXPECT_EQ(page.spinBox(kDtmfAmplitude).isEnabled(), c.dtmfEnabled) << model;
        EXPECT_EQ(page.checkBox(kPhoneLineTest).isEnabled(), c.phoneLineTestEnabled) << model;
        // The stored bit is set: models without the option show it unticked.
        EXPECT_EQ(page.checkBox(kPhoneLineTest).isChecked(), c.phoneLineTestEnabled) << model;
        EXPECT_EQ(page.checkBox(kSmartphone).isEnabled(), c.smartphoneEnabled) << model;
        // On model 65 at 0x50 the smartphone box is disabled yet still ticked from the stored bit
        // in 1492.
        EXPECT_EQ(page.checkBox(kSmartphone).isChecked(), c.smartphoneTicked) << model;
        EXPECT_EQ(!page.accountBox(516).isHidden(), c.account2Shown) << model;
        const QModelIndex computer = page.phones().index(2, PhoneTableModel::NumberColumn);
        EXPECT_EQ(page.phones().flags(computer).testFlag(Qt::ItemIsEditable), c.computerPhoneEditable)
            << model;
    }
}

// On save, model 97 writes its pinned values over storedCopy's. DTMF at 547 and dial attempts at
// 584 become 1, ring count at 559 becomes 0, and bits 0 and 1 of 679 are cleared. Phone slot 1 is
// left as stored.
TEST(CommunicationPage, model97_savesItsFixedValues) {
    OpenPage open(storedCopy(97, 0x60));
    open.page.save();
    EXPECT_EQ(open.copy.byte(547), 1);
    EXPECT_EQ(open.copy.byte(584), 1);
    EXPECT_EQ(open.copy.byte(559), 0);
    EXPECT_EQ(open.copy.byte(679) & 0b11, 0);
    EXPECT_EQ(readPhone(open.copy, 1), QStringLiteral("0,1*"));
}

// Saving on model 52 keeps bits 0 and 1 of 679, byte 1492 and the ring count at 559 as stored.
// Reporting mode 4 is one of its modes and stays.
TEST(CommunicationPage, model52_neverChangesRemoteAccessNorSmartphone) {
    WorkingCopy stored = storedCopy(52, 0x20);
    stored.setByte(679, 0b0000'0011);
    stored.setByte(1492, 0x10);
    OpenPage open(stored);
    open.page.save();
    EXPECT_EQ(open.copy.byte(679) & 0b11, 0b11);
    EXPECT_EQ(open.copy.byte(1492), 0x10);
    EXPECT_EQ(open.copy.byte(559), 7);
    EXPECT_EQ(open.copy.byte(kReportingModeAddress), 4);
    EXPECT_EQ(open.copy.byte(kProtocolAddresses[0]), 0); // model 52 speaks Contact ID only
}

// Hour 24 is not a time of day. The box loads unticked, the hidden picker shows 00:00, and saving
// stores 255, 255.
TEST(CommunicationPage, testHourOutOfRange_loadsUntickedAndSavesNoTime) {
    WorkingCopy stored = storedCopy(24, 0x10);
    stored.setByte(kTestHourAddress, 24);
    stored.setByte(kTestMinuteAddress, 0);
    OpenPage open(stored);
    EXPECT_FALSE(open.page.testTimeBox().isChecked());
    EXPECT_TRUE(open.page.testTimePicker().isHidden());
    EXPECT_EQ(open.page.testTimePicker().time(), QTime(0, 0));
    open.page.save();
    EXPECT_EQ(open.copy.byte(kTestHourAddress), 255);
    EXPECT_EQ(open.copy.byte(kTestMinuteAddress), 255);
}

// The reference and the copy differ at 513, at bit 3 of 679 and at phone slot 4.
TEST(CommunicationPage, marking_drawsOnlyTheDifferingSettingsRed) {
    const WorkingCopy reference = storedCopy(65, 0x40);
    WorkingCopy copy = reference;
    copy.setByte(513, 0xA3);
    copy.setByte(679, copy.byte(679) ^ 0b1000);
    writePhone(copy, 4, QStringLiteral("55"));
    CommunicationPage page(copy, reference);
    page.load();
    page.setMarking(true);
    // Changing only the second byte of account 512 marks that account, while 514 stays blue.
    EXPECT_EQ(controlColour(page.accountBox(512)), kMarkedRed);
    EXPECT_EQ(controlColour(page.accountBox(514)), kUnmarkedBlue);
    // The flipped bit 3 marks only battery voltage. Real time, at bit 2 of the same byte, stays
    // blue.
    EXPECT_EQ(controlColour(page.checkBox(kReportBatteryVoltage)), kMarkedRed);
    EXPECT_EQ(controlColour(page.checkBox(kRealTimeReporting)), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.testTimeBox()), kUnmarkedBlue);
    EXPECT_EQ(controlColour(*page.choiceButton(kReportingModeAddress, 4)), kUnmarkedBlue);
    // Phone marking is read from the ForegroundRole of the function column. Slot 4 is row 3.
    const auto phoneColour = [&](int row) {
        return page.phones().data(page.phones().index(row, PhoneTableModel::FunctionColumn),
                                  Qt::ForegroundRole);
    };
    EXPECT_EQ(phoneColour(3).value<QColor>(), kMarkedRed);
    EXPECT_EQ(phoneColour(0).value<QColor>(), kUnmarkedBlue);
    // Turning marking off draws the account blue again.
    page.setMarking(false);
    EXPECT_EQ(controlColour(page.accountBox(512)), kUnmarkedBlue);
}

// Read-only stops table edits through flags, setData and edit triggers, and disables the account
// boxes, check boxes and choice buttons.
TEST(CommunicationPage, readOnly_refusesEdits) {
    OpenPage open(storedCopy(65, 0x40));
    CommunicationPage& page = open.page;
    page.setReadOnly();
    const QModelIndex number = page.phones().index(0, PhoneTableModel::NumberColumn);
    EXPECT_FALSE(page.phones().flags(number).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(page.phones().setData(number, QStringLiteral("1"), Qt::EditRole));
    EXPECT_EQ(page.phoneView().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(page.accountBox(512).isEnabled());
    EXPECT_FALSE(page.checkBox(kRealTimeReporting).isEnabled());
    EXPECT_FALSE(page.choiceButton(kReportingModeAddress, 0)->isEnabled());
}

} // namespace
} // namespace vxp::editor
