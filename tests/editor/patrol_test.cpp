// The large panel's "Ronda" page: start and end minute/hour pairs at
// 253720..253723, interval and duration as 16-bit numbers low byte first at
// 253724..253727.
#include "control_colour.h"
#include "editor/patrol/patrol_page.h"
#include "large_panel.h"
#include "shown_text.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <vector>

namespace vxp::editor {
namespace {

// Each time is a minute byte followed by an hour byte, so the start pair fills 253720..253721 and
// the end pair 253722..253723.
constexpr int kStart = 253720;
constexpr int kEnd = 253722;
// Interval and duration are two-byte numbers stored low byte first; for example 300 is 0x2C at
// 253724 and 0x01 at 253725.
constexpr int kInterval = 253724;
constexpr int kDuration = 253726;

// Writes values[i] to address + i, so a vector lays out consecutive bytes from the given address.
void put(WorkingCopy& copy, int address, std::vector<std::uint8_t> values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        copy.setByte(address + static_cast<int>(i), values[i]);
}

std::vector<std::uint8_t> imageBytes(const WorkingCopy& copy, int address, int count) {
    // Reads back through a freshly rebuilt image rather than the copy's own bytes, so the checks
    // see what would be written out; each call rebuilds the whole image.
    const QByteArray image = copy.rebuildImage();
    std::vector<std::uint8_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<std::uint8_t>(image[address + i]));
    return values;
}

// The control the form row captioned so holds.
template <typename Control> Control& controlBeside(QWidget& page, const char* caption) {
    // Matches each label's text against the shown form of the caption and takes the label's buddy,
    // so a row is found by what the operator reads; a label whose buddy is of another type is
    // passed over.
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->text() == shownText(caption))
            if (auto* control = qobject_cast<Control*>(label->buddy())) return *control;
    // After a non-fatal recorded failure it falls back to the page's first child of that type, so
    // the test can go on to its other checks.
    ADD_FAILURE() << "no control " << caption;
    return *page.findChild<Control*>();
}

// Each case stores eight bytes, loads, checks the four controls and saves. Hour 24 or minute 60
// blanks its whole pair to 00:00. An interval of 4 or 1000 becomes 5 or 999, and a duration of 0
// or 1024 becomes 1 or 999.
TEST(PatrolPage, loadThenSave_showsTheStoredRoundAndCorrectsWhatThePanelCannotHold) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> stored; // 253720..253727
        const char* start;
        const char* end;
        int interval;
        int duration;
        std::vector<std::uint8_t> saved;
    } cases[]{
        {"round",
         {30, 7, 0, 23, 0x2C, 0x01, 0x0F, 0x00},
         "07:30",
         "23:00",
         300,
         15,
         {30, 7, 0, 23, 0x2C, 0x01, 0x0F, 0x00}},
        {"limits",
         {59, 23, 0, 0, 0xE7, 0x03, 0xE7, 0x03},
         "23:59",
         "00:00",
         999,
         999,
         {59, 23, 0, 0, 0xE7, 0x03, 0xE7, 0x03}},
        {"hour 24", {0, 24, 10, 5, 5, 0, 1, 0}, "00:00", "05:10", 5, 1, {0, 0, 10, 5, 5, 0, 1, 0}},
        {"minute 60", {0, 1, 60, 5, 5, 0, 1, 0}, "01:00", "00:00", 5, 1, {0, 1, 0, 0, 5, 0, 1, 0}},
        {"below the ranges", {0, 0, 0, 0, 4, 0, 0, 0}, "00:00", "00:00", 5, 1, {0, 0, 0, 0, 5, 0, 1, 0}},
        {"above the ranges",
         {0, 0, 0, 0, 0xE8, 0x03, 0x00, 0x04},
         "00:00",
         "00:00",
         999,
         999,
         {0, 0, 0, 0, 0xE7, 0x03, 0xE7, 0x03}},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(kLargePanel, 0);
        put(copy, kStart, c.stored);
        PatrolPage page(copy, copy);
        QSignalSpy changed(&page, &ConfigurationPage::changed);
        page.load();
        // Loading does not report a change even when it had to correct a stored value.
        EXPECT_TRUE(changed.isEmpty()) << c.name;
        EXPECT_EQ(controlBeside<QTimeEdit>(page, "[Horário de início da Ronda]").text(), QString(c.start))
            << c.name;
        EXPECT_EQ(controlBeside<QTimeEdit>(page, "[Horário de fim da Ronda]").text(), QString(c.end))
            << c.name;
        EXPECT_EQ(controlBeside<QSpinBox>(page, "[Intervalo da Ronda]").value(), c.interval) << c.name;
        EXPECT_EQ(controlBeside<QSpinBox>(page, "[Duração da Ronda]").value(), c.duration) << c.name;
        page.save();
        // The corrected values reach the image only through save; "round" and "limits" must come
        // back byte for byte.
        EXPECT_EQ(imageBytes(copy, kStart, 8), c.saved) << c.name;
    }
}

// Minute 75 and hour 99 are no time, and load itself writes 0, 0 over both pairs in the copy, with
// no call to save.
TEST(PatrolPage, aStoredPairThatIsNoTime_isClearedInTheCopyOnLoad) {
    WorkingCopy copy(kLargePanel, 0);
    put(copy, kStart, {75, 3, 15, 99});
    PatrolPage page(copy, copy);
    page.load();
    EXPECT_EQ(imageBytes(copy, kStart, 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(PatrolPage, operatorEdits_reportAChangeAndSaveLowByteFirst) {
    WorkingCopy copy(kLargePanel, 0);
    put(copy, kStart, {0, 0, 0, 0, 5, 0, 1, 0});
    PatrolPage page(copy, copy);
    page.load();
    // The spy is attached after load, so only the four operator edits are counted, one change
    // each.
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    controlBeside<QTimeEdit>(page, "[Horário de início da Ronda]").setTime(QTime(21, 15));
    controlBeside<QTimeEdit>(page, "[Horário de fim da Ronda]").setTime(QTime(6, 45));
    controlBeside<QSpinBox>(page, "[Intervalo da Ronda]").setValue(300);
    controlBeside<QSpinBox>(page, "[Duração da Ronda]").setValue(258);
    EXPECT_EQ(changed.size(), 4);
    page.save();
    // 258 is 0x0102, saved as 0x02 then 0x01, which shows the low byte first; 21:15 is stored as
    // minute 15, then hour 21.
    EXPECT_EQ(imageBytes(copy, kStart, 8),
              (std::vector<std::uint8_t>{15, 21, 45, 6, 0x2C, 0x01, 0x02, 0x01}));
}

// The copy differs from the reference in the start hour (8 becomes 9) and in the interval's high
// byte alone (30 becomes 286), and only those two controls turn red.
TEST(PatrolPage, marking_drawsTheChangedTimesAndNumbersRed) {
    WorkingCopy reference(kLargePanel, 0);
    put(reference, kStart, {0, 8, 0, 18, 30, 0, 10, 0});
    WorkingCopy copy = reference;
    copy.setByte(kStart + 1, 9);    // start hour
    copy.setByte(kInterval + 1, 1); // interval high byte
    PatrolPage page(copy, reference);
    page.load();
    page.setMarking(true);
    EXPECT_EQ(controlColour(page.startTime()), kMarkedRed);
    EXPECT_EQ(controlColour(page.endTime()), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.interval()), kMarkedRed);
    EXPECT_EQ(controlColour(page.duration()), kUnmarkedBlue);
    page.setMarking(false);
    EXPECT_EQ(controlColour(page.startTime()), kUnmarkedBlue);
}

TEST(PatrolPage, readOnly_disablesThePage) {
    WorkingCopy copy(kLargePanel, 0);
    PatrolPage page(copy, copy);
    // Read-only is set before load, and loading must not enable the controls again.
    page.setReadOnly();
    page.load();
    EXPECT_FALSE(page.startTime().isEnabled());
    EXPECT_FALSE(page.endTime().isEnabled());
    EXPECT_FALSE(page.interval().isEnabled());
    EXPECT_FALSE(page.duration().isEnabled());
}

} // namespace
} // namespace vxp::editor
