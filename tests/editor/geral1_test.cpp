/*
 * Tests the Geral 1 page over the main family's models. Each test builds a WorkingCopy, constructs
 * a Geral1Page over it and a reference copy (often the same object), and calls load to fill the
 * controls. It may then edit the controls through clicks or setters, and calls save to write the
 * controls back into the copy before checking its bytes. Parameterised tables pin per-model rules:
 * which option boxes show ticked and enabled when every bit is set, which bits save clears, and
 * which entry-time spins show which stored bytes. Further tests cover auto-arming time checks, the
 * inactivity limit, change signals, marking colours against the reference, and read-only mode.
 */
#include "editor/geral1/geral1_page.h"
#include "editor/geral1/geral1_settings.h"
#include "general_pages_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// Captions by which page.box finds the check boxes. They are shared by the table rows below.
constexpr std::string_view kBlockPhoneAccess = "Bloqueia acesso via telefone";
constexpr std::string_view kPhoneLineCut = "Corte de linha telefônica";
constexpr std::string_view kPhoneLineCutDetection = "Detecção de corte de linha telefônica";
constexpr std::string_view kLowBatteryBeep = "Sinalização de bateria baixa SF (bip)";
constexpr std::string_view kHideKeypadMessage = "Ocultar mensagem editável do teclado";
constexpr std::string_view kNoEntryExitBeep = "Desabilitar bip de tempo de entrada/saída";
constexpr std::string_view kSmartSupervision = "Supervisão Smart";

// Every option byte of the page with all bits set.
WorkingCopy allOptionsSet(catalog::ModelCode model) {
    // All seven option bytes 675..681 are 0xFF, including bits 0..6 of 679, which no box of this
    // page holds.
    return copyWith(
        model, 0x20,
        {{675, 0xFF}, {676, 0xFF}, {677, 0xFF}, {678, 0xFF}, {679, 0xFF}, {680, 0xFF}, {681, 0xFF}});
}

// The state a box must show when every option bit is set. A box shown clear despite its bit being
// set is one the model's rule overrides.
struct BoxCase {
    catalog::ModelCode model;
    std::string_view caption;
    bool ticked;
    bool enabled;
};

class Geral1Boxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Geral1Boxes, allBitsSet_boxShowsModelRule) {
    const BoxCase& c = GetParam();
    WorkingCopy copy = allOptionsSet(c.model);
    Geral1Page page(copy, copy);
    page.load();
    EXPECT_EQ(page.box(c.caption).isChecked(), c.ticked);
    EXPECT_EQ(page.box(c.caption).isEnabled(), c.enabled);
}

// For example, model 8 shows the newer options (low battery beep, Smart supervision, keypad
// message, entry/exit beep) clear and disabled. Model 52 shows "Detecção de corte de linha
// telefônica" ticked but disabled, and model 97 shows all three telephone boxes clear and
// disabled.
INSTANTIATE_TEST_SUITE_P(
    Models, Geral1Boxes,
    ::testing::Values(
        BoxCase{8, "Particionamento", true, true}, BoxCase{8, kLowBatteryBeep, false, false},
        BoxCase{8, kSmartSupervision, false, false}, BoxCase{8, kHideKeypadMessage, false, false},
        BoxCase{8, kNoEntryExitBeep, false, false}, BoxCase{49, kHideKeypadMessage, true, true},
        BoxCase{52, kBlockPhoneAccess, false, false}, BoxCase{52, kPhoneLineCut, false, true},
        BoxCase{52, kPhoneLineCutDetection, true, false}, BoxCase{52, kLowBatteryBeep, false, false},
        BoxCase{52, kSmartSupervision, true, true}, BoxCase{52, kHideKeypadMessage, false, false},
        BoxCase{65, kBlockPhoneAccess, true, true}, BoxCase{65, kLowBatteryBeep, true, true},
        BoxCase{65, kNoEntryExitBeep, true, true}, BoxCase{65, kPhoneLineCutDetection, true, true},
        BoxCase{97, kBlockPhoneAccess, false, false}, BoxCase{97, kPhoneLineCut, false, false},
        BoxCase{97, kPhoneLineCutDetection, false, false}));

// The bytes expected after an unedited load and save from all-0xFF. 675 and 676 are checked to
// stay 0xFF for every model.
struct SavedOptionsCase {
    catalog::ModelCode model;
    std::uint8_t byte677, byte678, byte679, byte680, byte681;
};

class Geral1SavedOptions : public ::testing::TestWithParam<SavedOptionsCase> {};

// Bits of other pages (679 bits 0..6) and bits the model does not save stay;
// boxes shown cleared on a model save their bit cleared.
TEST_P(Geral1SavedOptions, allBitsSetSavedUnedited_clearsOnlyTheModelsForcedBits) {
    const SavedOptionsCase& c = GetParam();
    WorkingCopy copy = allOptionsSet(c.model);
    Geral1Page page(copy, copy);
    page.load();
    page.save();
    EXPECT_EQ(copy.byte(675), 0xFF);
    EXPECT_EQ(copy.byte(676), 0xFF);
    EXPECT_EQ(copy.byte(677), c.byte677);
    EXPECT_EQ(copy.byte(678), c.byte678);
    EXPECT_EQ(copy.byte(679), c.byte679);
    EXPECT_EQ(copy.byte(680), c.byte680);
    EXPECT_EQ(copy.byte(681), c.byte681);
}

// Model 52 clears 677 bit 3 (0xF7) and 680 bits 3 and 6 (0xB7). Model 97 clears 677 bit 3, 678 bit
// 2 (0xFB) and 680 bit 3 (0xF7). Models 8 and 65 keep every bit, even where model 8 shows a box
// clear.
INSTANTIATE_TEST_SUITE_P(Models, Geral1SavedOptions,
                         ::testing::Values(SavedOptionsCase{8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                           SavedOptionsCase{52, 0xF7, 0xFF, 0xFF, 0xB7, 0xFF},
                                           SavedOptionsCase{65, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                           SavedOptionsCase{97, 0xF7, 0xFB, 0xFF, 0xF7, 0xFF}));

// On model 65, ticking "Particionamento" turns 675 from 0x00 into 0x01. Ticking Smart supervision
// turns 681 from 0xFC into 0xFD, keeping bits 2..7. Entry D is saved at 8555, while entry A at
// 8552 keeps 30.
TEST(Geral1Page, editedBoxesAndTimes_saveOnlyTheirBytesAndBits) {
    WorkingCopy copy = copyWith(65, 0x20, {{675, 0x00}, {681, 0xFC}, {555, 10}, {8552, 30}, {8555, 40}});
    Geral1Page page(copy, copy);
    page.load();
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    operatorClicks(page.box("Particionamento"));
    operatorClicks(page.box(kSmartSupervision));
    page.spin(kSirenTime).setValue(12);
    page.spin(kEntryTimes[3]).setValue(45);
    page.save();
    EXPECT_GE(changed.count(), 4);
    EXPECT_EQ(copy.byte(675), 0x01);
    EXPECT_EQ(copy.byte(681), 0xFD);
    EXPECT_EQ(copy.byte(555), 12);
    EXPECT_EQ(copy.byte(8552), 30);
    EXPECT_EQ(copy.byte(8555), 45);
}

// The spy is attached before load: filling the controls from the copy must emit no changed signal.
TEST(Geral1Page, loading_reportsNoChange) {
    WorkingCopy copy = allOptionsSet(8);
    Geral1Page page(copy, copy);
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();
    EXPECT_EQ(changed.count(), 0);
}

// For entry times A..D: the spin values expected after load, whether each spin is enabled, and
// byte 556 after save.
struct EntryCase {
    catalog::ModelCode model;
    catalog::FirmwareByte firmware;
    std::array<int, 4> shown;
    std::array<bool, 4> enabled;
    std::uint8_t saved556;
};

class Geral1EntryTimes : public ::testing::TestWithParam<EntryCase> {};

TEST_P(Geral1EntryTimes, storedTimes_showAndSaveByModelAndFirmware) {
    const EntryCase& c = GetParam();
    // 556/557 hold 0 and 20, and 8552..8555 hold 11..14, so each shown value reveals which address
    // a model reads.
    WorkingCopy copy =
        copyWith(c.model, c.firmware, {{556, 0}, {557, 20}, {8552, 11}, {8553, 12}, {8554, 13}, {8555, 14}});
    Geral1Page page(copy, copy);
    page.load();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(page.spin(kEntryTimes[i]).value(), c.shown[i]) << kEntryTimes[i];
        EXPECT_EQ(page.spin(kEntryTimes[i]).isEnabled(), c.enabled[i]) << kEntryTimes[i];
    }
    page.save();
    EXPECT_EQ(copy.byte(556), c.saved556);
}

// Model 8 shows A and B from 556/557 (0, 20), with C and D disabled. It saves 556 as 1 on firmware
// 0x10 but as 0 on 0x12, although both show 0. Model 52 reads 8552/8553, and model 65 reads all
// four from 8552..8555.
INSTANTIATE_TEST_SUITE_P(Models, Geral1EntryTimes,
                         ::testing::Values(EntryCase{8, 0x10, {0, 20, 0, 0}, {true, true, false, false}, 1},
                                           EntryCase{8, 0x12, {0, 20, 0, 0}, {true, true, false, false}, 0},
                                           EntryCase{52, 0x10, {11, 12, 0, 0}, {true, true, false, false}, 0},
                                           EntryCase{
                                               65, 0x10, {11, 12, 13, 14}, {true, true, true, true}, 0}));

// The stored hour and minute, the time the picker must show, and what load leaves in 544 and 545.
struct AutoArmCase {
    std::uint8_t hour, minute;
    QTime shown;
    std::uint8_t copyHour, copyMinute;
};

class Geral1AutoArm : public ::testing::TestWithParam<AutoArmCase> {};

TEST_P(Geral1AutoArm, storedTime_loadsAsTimeOfDay) {
    const AutoArmCase& c = GetParam();
    WorkingCopy copy = copyWith(30, 0x20, {{544, c.hour}, {545, c.minute}});
    Geral1Page page(copy, copy);
    page.load();
    EXPECT_EQ(page.autoArmTime().time(), c.shown);
    EXPECT_EQ(copy.byte(544), c.copyHour);
    EXPECT_EQ(copy.byte(545), c.copyMinute);
}

// An hour of 25 or a minute of 60 shows as 00:00, and load itself rewrites both bytes to 0 before
// any save.
INSTANTIATE_TEST_SUITE_P(Times, Geral1AutoArm,
                         ::testing::Values(AutoArmCase{13, 45, QTime(13, 45), 13, 45},
                                           AutoArmCase{25, 0, QTime(0, 0), 0, 0},
                                           AutoArmCase{10, 60, QTime(0, 0), 0, 0}));

// 150 stored at 546 shows as 99 in the inactivity box, and save writes 99 back although the box
// was never edited. The picker's 22:05 is saved as 22 at 544 and 5 at 545.
TEST(Geral1Page, autoArmTimeAndInactivity_saveFromPickerAndLimitedBox) {
    WorkingCopy copy = copyWith(30, 0x20, {{546, 150}});
    Geral1Page page(copy, copy);
    page.load();
    EXPECT_EQ(page.spin(kInactivityTime).value(), 99);
    page.autoArmTime().setTime(QTime(22, 5));
    page.save();
    EXPECT_EQ(copy.byte(544), 22);
    EXPECT_EQ(copy.byte(545), 5);
    EXPECT_EQ(copy.byte(546), 99);
}

// Byte 544 keeps its 7 through load and save, so the hidden auto-arming group leaves its bytes
// untouched.
TEST(Geral1Page, extendedBusModel_hidesAutoArmingBehindANote) {
    for (catalog::ModelCode model : {catalog::ModelCode{52}, catalog::ModelCode{65}}) {
        WorkingCopy copy = copyWith(model, 0x20, {{544, 7}, {545, 8}});
        Geral1Page page(copy, copy);
        page.load();
        page.save();
        EXPECT_TRUE(page.autoArmGroup().isHidden());
        EXPECT_FALSE(page.autoArmMovedNote().isHidden());
        EXPECT_EQ(page.modelName().text(), catalog::modelName(model));
        EXPECT_EQ(copy.byte(544), 7);
    }
}

// 555 differs (10 against 11), so the siren is red. 675 differs only in bit 1 (0x01 against 0x03),
// so "Ativação por uma tecla" is red while "Particionamento" (bit 0) stays blue. 544 is equal, so
// the picker is blue.
TEST(Geral1Page, markingOn_redOnlyForSettingsThatDiffer) {
    WorkingCopy reference = copyWith(30, 0x20, {{555, 10}, {675, 0x01}, {544, 8}});
    WorkingCopy copy = copyWith(30, 0x20, {{555, 11}, {675, 0x03}, {544, 8}});
    Geral1Page page(copy, reference);
    page.setMarking(true);
    page.load();
    EXPECT_EQ(controlColour(page.spin(kSirenTime)), kMarkedRed);
    EXPECT_EQ(controlColour(page.box("Ativação por uma tecla")), kMarkedRed);
    EXPECT_EQ(controlColour(page.box("Particionamento")), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.spin(kExitTime)), kUnmarkedBlue);
    EXPECT_EQ(controlColour(page.autoArmTime()), kUnmarkedBlue);
}

// After setReadOnly the click has no effect: the box keeps the tick that all-0xFF gave it, and the
// spins are disabled.
TEST(Geral1Page, readOnly_refusesEdits) {
    WorkingCopy copy = allOptionsSet(30);
    Geral1Page page(copy, copy);
    page.load();
    page.setReadOnly();
    operatorClicks(page.box("Particionamento"));
    EXPECT_TRUE(page.box("Particionamento").isChecked());
    EXPECT_FALSE(page.spin(kSirenTime).isEnabled());
}

} // namespace
} // namespace vxp::editor
