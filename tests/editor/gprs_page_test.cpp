/*
 * Exercises GprsPage over a working copy filled by storedGprs, covering loading of the chips, DNS
 * servers, link test, reconnection delay, SMS boxes and phone table. It also checks that saving
 * writes only what was edited and closes up the phone slots. Model and firmware variants are
 * covered too: the SMS group's title, the calls box, model 65 from firmware 0x50 dropping the SMS
 * section, keep-alive, and the large panel's untouched ranges. Each test constructs the page on a
 * copy, calls load() before reading or editing controls, and calls save() before reading bytes
 * back. The phone grid is the page's SmsPhoneTableModel, read through data() and edited through
 * setData() as a view would.
 */
#include "editor/gprs/gprs_page.h"
#include "editor/gprs/gprs_settings.h"

#include "network_page_testing.h"
#include "shown_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <utility>

namespace vxp::editor {
namespace {

// Chip flags: the saves below show bit 1 as chip 2's use, bits 2 and 3 as the two SMS flags and
// bit 7 as the calls box.
constexpr int kChipFlags = 1492;
// SMS events: the low nibble holds the event boxes (alarm is bit 2), and the saves below keep the
// high nibble.
constexpr int kSmsEvents = 1493;
constexpr int kReconnection = 1484;

// Chip 1 in use with login, password, APN and a PIN of four zero bytes;
// chip 2 unused; both SMS flags, the smartphone flag (bit 4) and "Modo
// somente SMS" set; SMS events arming and duress; phones in slots 1 and 3.
WorkingCopy storedGprs(catalog::ModelCode model, catalog::FirmwareByte firmware) {
    WorkingCopy copy(model, firmware);
    // 0x5D sets bits 0, 2, 3, 4 and 6.
    copy.setByte(kChipFlags, 0x5D);
    // 0xF9 sets the high nibble plus bits 0 and 3, the two ticked event boxes.
    copy.setByte(kSmsEvents, 0xF9);
    // Chip 1's login, password and APN; chip 2's APN sits at 1350 (34 bytes) and chip 1's PIN at
    // 1288, left as zero bytes.
    putText(copy, 1222, "claro");
    putText(copy, 1238, "secret");
    putText(copy, 1254, "internet.example");
    // Chip 2's PIN, which loads into its field even though chip 2 is unused.
    putText(copy, 1384, "4321");
    putBytes(copy, 1476, {8, 8, 8, 8, 1, 1, 1, 1});
    copy.setByte(1395, 7);
    copy.setByte(kReconnection, 9);
    // Slot 1 (1504): nibbles 1, 1, 9, 9 read "1199".
    putBytes(copy, 1504, {0x11, 0x99});
    // Slot 3 (1524): nibbles A, D, 1, E read "0,1*" by the SMS nibble code.
    putBytes(copy, 1524, {0xAD, 0x1E});
    return copy;
}

TEST(GprsPage, storedSettings_showInTheControls) {
    WorkingCopy copy = storedGprs(50, 0x10);
    GprsPage page(copy, copy);
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();

    EXPECT_TRUE(page.chip(0).use->isChecked());
    // A chip's fields are enabled only while its use box is ticked.
    EXPECT_TRUE(page.chip(0).fields->isEnabled());
    EXPECT_FALSE(page.chip(1).use->isChecked());
    EXPECT_FALSE(page.chip(1).fields->isEnabled());
    EXPECT_EQ(page.chip(0).login->text(), QStringLiteral("claro"));
    EXPECT_EQ(page.chip(0).password->text(), QStringLiteral("secret"));
    EXPECT_EQ(page.chip(0).apn->text(), QStringLiteral("internet.example"));
    // Four zero bytes read as "0000".
    EXPECT_EQ(page.chip(0).pin->text(), QStringLiteral("0000"));
    EXPECT_EQ(page.chip(1).pin->text(), QStringLiteral("4321"));
    EXPECT_EQ(page.dnsServer(0).text(), QStringLiteral("8.8.8.8"));
    EXPECT_EQ(page.linkTest().value(), 7);
    EXPECT_EQ(page.reconnectionDelay().value(), 9);
    // Hidden on model 50; model 65 at firmware 0x51 shows it further down.
    EXPECT_TRUE(page.keepAlive().isHidden());

    const struct {
        std::string_view caption;
        bool ticked;
    } boxes[]{{kSendSms, true},       {kReceiveSms, true}, {kSmsOnly, true},  {kSmsArming, true},
              {kSmsDisarming, false}, {kSmsAlarm, false},  {kSmsDuress, true}};
    for (const auto& b : boxes)
        EXPECT_EQ(page.smsBox(b.caption).isChecked(), b.ticked) << b.caption;
    // Slots 2, 4 and 5 hold nothing and show empty.
    const QString rows[]{QStringLiteral("1199"), QString(), QStringLiteral("0,1*"), QString(), QString()};
    for (int row = 0; row < kSmsPhones; ++row)
        EXPECT_EQ(page.phones().data(page.phones().index(row, 0), Qt::DisplayRole).toString(), rows[row])
            << row;
    // Filling the controls must not count as an edit.
    EXPECT_EQ(changed.count(), 0);
}

TEST(GprsPage, smsSection_followsTheModel) {
    const struct {
        catalog::ModelCode model;
        const char* group;
        bool smsOnly;
        bool calls;
    } cases[]{
        {30, "[ SMS ]", false, false},
        {46, "[ SMS ]", true, false},
        {52, "[ SMS/Ligação ]", true, true},
        {37, "[ SMS ]", false, false},
    };
    // The stored data is the same for every case, so only the model decides the group title and
    // the SMS-only and calls boxes.
    for (const auto& c : cases) {
        const QString group = shownText(c.group);
        WorkingCopy copy = storedGprs(c.model, 0x10);
        GprsPage page(copy, copy);
        page.load();
        EXPECT_EQ(page.smsGroup().title(), group);
        EXPECT_EQ(!page.smsBox(kSmsOnly).isHidden(), c.smsOnly) << int(c.model);
        EXPECT_EQ(!page.smsBox(kCalls).isHidden(), c.calls) << int(c.model);
    }
}

TEST(GprsPage, editedSettings_saveTheirFieldsAndCompactThePhones) {
    WorkingCopy copy = storedGprs(52, 0x10);
    GprsPage page(copy, copy);
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();
    // Ticking chip 2's use enables its fields, so they accept the edits that follow.
    page.chip(1).use->click();
    EXPECT_TRUE(page.chip(1).fields->isEnabled());
    page.chip(1).apn->setText(QStringLiteral("zap.example"));
    page.chip(1).pin->setText(QStringLiteral("12"));
    page.smsBox(kCalls).click();
    page.smsBox(kSendSms).click();
    SmsPhoneTableModel& phones = page.phones();
    // Slot 1 is emptied and slot 4 (row 3) gets "55#"; on save the filled slots close up in order,
    // so slot 3's "0,1*" lands first and "55#" second.
    phones.setData(phones.index(0, 0), QString(), Qt::EditRole);
    phones.setData(phones.index(3, 0), QStringLiteral("55#"), Qt::EditRole);
    EXPECT_GT(changed.count(), 0);
    page.save();

    // 0x5D with bit 1 (chip 2), bit 7 (calls) and bit 2 (send SMS) flipped gives 0xDB.
    EXPECT_EQ(copy.byte(kChipFlags), 0x5D ^ 0x02 ^ 0x80 ^ 0x04);
    // No event box was clicked.
    EXPECT_EQ(copy.byte(kSmsEvents), 0xF9);
    EXPECT_EQ(bytesAt(copy, 1350, 34), fieldBytes("zap.example", 34));
    // A short PIN is padded with zero bytes.
    EXPECT_EQ(bytesAt(copy, 1384, 4), (std::vector<std::uint8_t>{'1', '2', 0, 0}));
    // Chip 1's PIN, four zero bytes on load, is saved as the four '0' characters it showed.
    EXPECT_EQ(bytesAt(copy, 1288, 4), (std::vector<std::uint8_t>{'0', '0', '0', '0'}));
    EXPECT_EQ(readSmsPhones(copy), (SmsPhoneRows{QStringLiteral("0,1*"), QStringLiteral("55#"), {}, {}, {}}));
    EXPECT_EQ(phones.data(phones.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("55#"))
        << "the grid shows the compacted list";
}

TEST(GprsPage, model65From500_hasNoSmsSectionAndClearsItOnSave) {
    WorkingCopy copy = storedGprs(65, 0x50);
    GprsPage page(copy, copy);
    page.load();
    // load alone has already cleared the reconnection delay in the copy, before any save.
    EXPECT_EQ(copy.byte(kReconnection), 0);
    EXPECT_FALSE(page.reconnectionDelay().isEnabled());
    EXPECT_FALSE(page.smsBox(kSendSms).isChecked());
    EXPECT_FALSE(page.smsBox(kSendSms).isEnabled());
    EXPECT_TRUE(page.phones().data(page.phones().index(0, 0), Qt::DisplayRole).toString().isEmpty());
    EXPECT_FALSE(page.phones().flags(page.phones().index(0, 0)).testFlag(Qt::ItemIsEditable));
    page.save();
    // 0x5D loses bits 2 and 3, the SMS flags, to give 0x51.
    EXPECT_EQ(copy.byte(kChipFlags), 0x51) << "chips, smartphone and bit 6 stay";
    // 0xF9 keeps only its high nibble.
    EXPECT_EQ(copy.byte(kSmsEvents), 0xF0);
    // All five phone slots, 10 bytes each from 1504, are zeroed.
    EXPECT_EQ(bytesAt(copy, 1504, 50), std::vector<std::uint8_t>(50, 0));
    EXPECT_EQ(copy.byte(kReconnection), 0);
}

TEST(GprsPage, keepAlive_isBit5ForModel65After500) {
    // Keep-alive is bit 5 of 1201; storedGprs sets nothing there, so the tick alone makes the byte
    // 0x20.
    WorkingCopy copy = storedGprs(65, 0x51);
    GprsPage page(copy, copy);
    page.load();
    EXPECT_FALSE(page.keepAlive().isHidden());
    page.keepAlive().click();
    page.save();
    EXPECT_EQ(copy.byte(1201), 0x20);
}

TEST(GprsPage, differingApnAndPhone_areDrawnRed) {
    // Run for model 50 and the large panel 37; the reference differs only in chip 1's APN and in
    // slot 3's first byte.
    for (const catalog::ModelCode model : {50, 37}) {
        WorkingCopy copy = storedGprs(model, 0x10);
        WorkingCopy reference = storedGprs(model, 0x10);
        putText(reference, 1254, "other");
        putBytes(reference, 1524, {0x22});
        GprsPage page(copy, reference);
        page.load();
        // Marking is switched on after load here and must still colour the controls already
        // filled.
        page.setMarking(true);
        EXPECT_EQ(controlColour(*page.chip(0).apn), kMarkedRed) << int{model};
        EXPECT_EQ(controlColour(*page.chip(0).login), kUnmarkedBlue) << int{model};
        EXPECT_EQ(controlColour(*page.chip(0).use), kUnmarkedBlue) << int{model};
        EXPECT_EQ(controlColour(page.dnsServer(0)), kUnmarkedBlue) << int{model};
        EXPECT_EQ(controlColour(page.linkTest()), kUnmarkedBlue) << int{model};
        // A phone row's colour comes from its ForegroundRole.
        const auto rowColour = [&](int row) {
            return page.phones().data(page.phones().index(row, 0), Qt::ForegroundRole).value<QColor>();
        };
        // Row 2 is slot 3, the only phone that differs.
        EXPECT_EQ(rowColour(2), kMarkedRed) << int{model};
        EXPECT_EQ(rowColour(0), kUnmarkedBlue) << int{model};
    }
}

// The large panel edits the main family's chips, DNS servers, link test,
// reconnection delay and SMS section, and keeps the rest of 1202..1485.
TEST(GprsPage, largePanel_savesTheMainFamilysFieldsAndKeepsTheRest) {
    WorkingCopy copy = storedGprs(37, 0x10);
    // Addresses inside 1202..1485 that the large panel does not edit; each is filled with its own
    // low byte, so any write into them shows up.
    const std::pair<int, int> keptRanges[]{
        {1202, 1221}, {1292, 1317}, {1388, 1394}, {1396, 1475}, {1485, 1485}};
    for (const auto& [first, last] : keptRanges)
        for (int address = first; address <= last; ++address)
            copy.setByte(address, static_cast<std::uint8_t>(address));
    const WorkingCopy stored = copy;
    GprsPage page(copy, copy);
    page.load();
    EXPECT_EQ(page.chip(0).login->text(), QStringLiteral("claro"));
    EXPECT_EQ(page.linkTest().value(), 7);
    EXPECT_EQ(page.reconnectionDelay().value(), 9);
    EXPECT_TRUE(page.reconnectionDelay().isEnabled());
    EXPECT_TRUE(page.keepAlive().isHidden());
    EXPECT_TRUE(page.smsBox(kSendSms).isEnabled());
    EXPECT_TRUE(page.smsBox(kSmsDuress).isChecked());

    page.chip(1).use->click();
    page.chip(1).apn->setText(QStringLiteral("zap.example"));
    page.smsBox(kSendSms).click();
    page.smsBox(kSmsAlarm).click();
    page.linkTest().setValue(12);
    page.reconnectionDelay().setValue(3);
    page.dnsServer(1).setAddress({9, 9, 9, 9});
    SmsPhoneTableModel& phones = page.phones();
    phones.setData(phones.index(0, 0), QString(), Qt::EditRole);
    page.save();

    // 0x5D with bit 1 (chip 2) and bit 2 (send SMS) flipped gives 0x5B.
    EXPECT_EQ(copy.byte(kChipFlags), 0x5D ^ 0x02 ^ 0x04) << "bits 4, 6 and 7 stay";
    // Clicking the alarm box flips bit 2: 0xF9 becomes 0xFD.
    EXPECT_EQ(copy.byte(kSmsEvents), 0xF9 ^ 0x04) << "bits 4 to 7 stay";
    EXPECT_EQ(bytesAt(copy, 1350, 34), fieldBytes("zap.example", 34));
    EXPECT_EQ(copy.byte(1395), 12);
    EXPECT_EQ(copy.byte(kReconnection), 3);
    // The second DNS server now reads 9.9.9.9.
    EXPECT_EQ(bytesAt(copy, 1476, 8), (std::vector<std::uint8_t>{8, 8, 8, 8, 9, 9, 9, 9}));
    // Slot 1 was cleared, so slot 3's 0xAD 0x1E moves up into slot 1 and the bytes after it are
    // zero.
    EXPECT_EQ(bytesAt(copy, 1504, 10), (std::vector<std::uint8_t>{0xAD, 0x1E, 0, 0, 0, 0, 0, 0, 0, 0}))
        << "the phones close up towards slot 1";
    for (const auto& [first, last] : keptRanges)
        EXPECT_EQ(bytesAt(copy, first, last - first + 1), bytesAt(stored, first, last - first + 1)) << first;
}

TEST(GprsPage, readOnly_refusesEdits) {
    WorkingCopy copy = storedGprs(50, 0x10);
    GprsPage page(copy, copy);
    page.load();
    // Loading again after setReadOnly must keep the page read-only while still filling it.
    page.setReadOnly();
    page.load();
    EXPECT_FALSE(page.chip(0).apn->isEnabled());
    // setData refuses the edit and answers false.
    EXPECT_FALSE(page.phones().setData(page.phones().index(0, 0), QStringLiteral("9"), Qt::EditRole));
    EXPECT_EQ(page.phones().data(page.phones().index(0, 0), Qt::DisplayRole).toString(),
              QStringLiteral("1199"))
        << "the read-only page still shows the stored numbers";
}

} // namespace
} // namespace vxp::editor
