// The large panel's "Barramento" page: each device's box is one bit of 682
// or of the high nibble of 684.
#include "control_colour.h"
#include "editor/bus_devices/bus_devices_page.h"
#include "large_panel.h"
#include "shown_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// One device box: its caption, and the byte and bit index (0..7) it stands for. kDevices lists
// them in deviceBox order.
struct Device {
    const char* caption;
    int address;
    int bit;
};

// clang-format off
const Device kDevices[]{
    {"[KPV 80 LCD 1]", 682, 0}, {"[KPV 80 LCD 2]", 682, 1}, {"[KPV 80 LCD 3]", 682, 2}, {"[KPV 80 LCD 4]", 682, 3},
    {"[QRV 1]", 682, 4},        {"[QRV 2]", 682, 5},        {"[QRV 3]", 682, 6},        {"[QRV 4]", 682, 7},
    {"[QRV 5]", 684, 4},        {"[QRV 6]", 684, 5},        {"[QRV 7]", 684, 6},        {"[QRV 8]", 684, 7},
};
// clang-format on

QCheckBox& boxCaptioned(QWidget& page, const char* caption) {
    // Captions are compared after shownText, the form in which the page displays them.
    for (QCheckBox* box : page.findChildren<QCheckBox*>())
        if (box->text() == shownText(caption)) return *box;
    // A missing caption is a non-fatal failure. The first box found is returned so the test can
    // carry on.
    ADD_FAILURE() << "no box " << caption;
    return *page.findChild<QCheckBox*>();
}

// The page has a single group box holding twelve check boxes, and deviceBox(i) follows the order
// of kDevices.
TEST(BusDevicesPage, showsTheTwelveDevicesInTheirGroup) {
    WorkingCopy copy(kLargePanel, 0);
    BusDevicesPage page(copy, copy);
    const QList<QGroupBox*> groups = page.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0]->title(), shownText("[ Dispositivos do barramento AB (485) ]"));
    const QList<QCheckBox*> boxes = page.findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(page.deviceBox(i).text(), shownText(kDevices[i].caption)) << i;
}

// Each device gets a fresh copy and page, so one box's click cannot leak into another device's
// checks.
TEST(BusDevicesPage, eachBox_showsAndSavesItsOwnBitOnly) {
    for (const Device& d : kDevices) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1U << d.bit);
        WorkingCopy copy(kLargePanel, 0);
        copy.setByte(682, 0);
        copy.setByte(684, 0x0F); // "Entrada Liga" partitions E..H of "Geral 3"
        BusDevicesPage page(copy, copy);
        QSignalSpy changed(&page, &ConfigurationPage::changed);
        page.load();
        QCheckBox& box = boxCaptioned(page, d.caption);
        EXPECT_FALSE(box.isChecked()) << d.caption;
        // One click must emit changed exactly once.
        box.click();
        EXPECT_EQ(changed.size(), 1) << d.caption;
        page.save();
        // The rebuilt image must carry only this device's bit, and the low nibble 0x0F of 684 must
        // survive saving.
        const QByteArray image = copy.rebuildImage();
        EXPECT_EQ(static_cast<std::uint8_t>(image[682]), d.address == 682 ? bit : 0) << d.caption;
        EXPECT_EQ(static_cast<std::uint8_t>(image[684]), d.address == 684 ? 0x0F | bit : 0x0F) << d.caption;

        // All other bits set with this one clear must load unticked, and this bit alone must load
        // ticked, so the box reads only its own bit.
        copy.setByte(d.address, static_cast<std::uint8_t>(0xFF & ~bit));
        page.load();
        EXPECT_FALSE(box.isChecked()) << d.caption;
        copy.setByte(d.address, bit);
        page.load();
        EXPECT_TRUE(box.isChecked()) << d.caption;
    }
}

// 0x21 sets bits 5 and 0 of 684. Only QRV 6 turns red. QRV 5 (bit 4 of 684) stays blue, and so
// does KPV 80 LCD 1, which is bit 0 of 682 rather than 684.
TEST(BusDevicesPage, marking_drawsTheBoxOfAChangedBitRed) {
    WorkingCopy reference(kLargePanel, 0);
    WorkingCopy copy(kLargePanel, 0);
    copy.setByte(684, 0x21); // "QRV 6", and bit 0 that is not this page's
    BusDevicesPage page(copy, reference);
    page.load();
    page.setMarking(true);
    EXPECT_EQ(controlColour(boxCaptioned(page, "[QRV 6]")), kMarkedRed);
    EXPECT_EQ(controlColour(boxCaptioned(page, "[QRV 5]")), kUnmarkedBlue);
    EXPECT_EQ(controlColour(boxCaptioned(page, "[KPV 80 LCD 1]")), kUnmarkedBlue);
}

// setReadOnly comes before load. A click must then neither tick the box nor emit changed.
TEST(BusDevicesPage, readOnly_refusesClicks) {
    WorkingCopy copy(kLargePanel, 0);
    BusDevicesPage page(copy, copy);
    page.setReadOnly();
    page.load();
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    boxCaptioned(page, "[QRV 1]").click();
    EXPECT_FALSE(boxCaptioned(page, "[QRV 1]").isChecked());
    EXPECT_TRUE(changed.isEmpty());
}

} // namespace
} // namespace vxp::editor
