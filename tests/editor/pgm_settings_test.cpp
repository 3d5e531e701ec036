/*
 * Checks the free functions that turn PGM output settings into stored bytes, event and mode
 * values, and the texts shown in cells, and back again. Output n keeps a byte at 563 + n. On model
 * 24 that byte holds both values. On model 65 the outputs checked from 4 up keep the mode there
 * and the event at 8678 + n. The other tests cover which texts and mode choices each output and
 * event allow, how a cell change adjusts the mode, and which events the PGM page offers for each
 * model.
 */
#include "editor/pgm/pgm_settings.h"
#include "pgm_copies.h"
#include "shown_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace vxp::editor {
namespace {

// Worked examples: on model 24, output 1's byte 0x93 reads as event 3 from the low nibble and mode
// 9 from the high nibble. On model 65, output 10 takes mode 4 from 573 and event 200 from 8688.
TEST(PgmSettings, storedOutputs_readAsEventAndMode) {
    const struct {
        catalog::ModelCode model;
        int output;
        Bytes bytes;
        OutputSetting expected;
    } cases[]{
        {24, 1, {{564, 0x93}}, {3, 9}},
        {65, 2, {{565, 0xE4}}, {4, 14}},
        {65, 10, {{573, 4}, {8688, 200}}, {200, 4}},
        {65, 19, {{582, 9}, {8697, 80}}, {80, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readOutput(withBytes(c.model, c.bytes), c.output), c.expected) << "output " << c.output;
}

// Values that have no text are stored as zero. Event -1 leaves a low nibble of 0 (0x50). Mode 12
// leaves a high nibble of 0 (0x0D). Event 200 on output 10 and mode 11 on output 4 leave a zero
// byte.
TEST(PgmSettings, writtenOutputs_storeValuesWithoutTextAsZero) {
    const struct {
        catalog::ModelCode model;
        int output;
        OutputSetting setting;
        Bytes expected;
    } cases[]{
        {24, 1, {3, 9}, {{564, 0x93}}},
        {24, 2, {-1, 5}, {{565, 0x50}}},
        {24, 1, {13, 12}, {{564, 0x0D}}},
        {65, 10, {200, 4}, {{573, 4}, {8688, 0}}},
        {65, 19, {80, 9}, {{582, 9}, {8697, 80}}},
        {65, 4, {5, 11}, {{567, 0}, {8682, 5}}},
    };
    for (const auto& c : cases) {
        // Both of the output's bytes start at 0xFF, so any bit the write fails to set would show.
        WorkingCopy copy = withBytes(c.model, {{563 + c.output, 0xFF}, {8678 + c.output, 0xFF}});
        writeOutput(copy, c.output, c.setting);
        for (const auto& [address, value] : c.expected)
            EXPECT_EQ(copy.byte(address), value) << "output " << c.output << " address " << address;
    }
}

// The 16 bytes from 567 hold outputs 4 to 19. Their equality with the 16 bytes from 8613 shows
// that each mode is written to both ranges.
TEST(PgmSettings, writtenModesOf65_reachBothModeRanges) {
    WorkingCopy copy(65, 0x50);
    for (int output = 4; output <= kPgmOutputs; ++output)
        writeOutput(copy, output, {0, output % kModeCount});
    const QByteArray image = copy.rebuildImage();
    EXPECT_EQ(image.mid(567, 16), image.mid(8613, 16));
    // Output 4 gets mode 4 % kModeCount, which the byte shows as 4.
    EXPECT_EQ(image[567], 4); // output 4
}

// The partition letter in the siren-mode text follows the output: B for 1, D for 3. Events 5 to 64
// name a zone in two digits. Event 200 on output 10 and event 14 on output 1 have no text.
TEST(PgmSettings, eventTexts_followOutputAndValue) {
    const struct {
        int output;
        int event;
        const char* expected;
    } cases[]{
        {1, 13, "[Operar no modo sirene – Partição B]"},
        {3, 13, "[Operar no modo sirene – Partição D]"},
        {2, 4, "[Reportagem de eventos]"},
        {1, 0, "[Somente por telefone]"},
        {4, 0, "[Acionamento por senha ou disp. RF]"},
        {10, 5, "[Acionamento no disparo da zona] 05"},
        {10, 64, "[Acionamento no disparo da zona] 64"},
        {5, 65, "[Acionamento na ativação da partição A]"},
        {7, 70, "[Acionamento no disparo da partição B]"},
        {4, 80, "[Acionamento no disparo do bloco] 8"},
        {10, 200, ""},
        {1, 14, ""},
    };
    for (const auto& c : cases) {
        const QString expected = shownText(c.expected);
        EXPECT_EQ(outputEventText(c.output, c.event), expected) << c.output << "/" << c.event;
    }
}

// Block 1 gives 73, which agrees with block 8 showing as 80 above. A text that does not belong to
// the output gives no event, such as siren mode on output 5 or a zone on output 1.
TEST(PgmSettings, textsOfCells_giveTheirEventOrNone) {
    const struct {
        int output;
        const char* text;
        std::optional<int> expected;
    } cases[]{
        {1, "[Dispositivo sem fio]", 12},
        {1, "[Operar no modo sirene – Partição C]", 13},
        {2, "[Acionamento com partição D]", 13},
        {3, "[Acionamento por senha ou disp. sem fio]", 0},
        {5, "[Acionamento no disparo da zona] 64", 64},
        {5, "[Acionamento no disparo do bloco] 1", 73},
        {5, "[Operar no modo sirene – Partição B]", std::nullopt},
        {1, "[Acionamento no disparo da zona] 01", std::nullopt},
        {1, "qualquer", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = shownText(c.text);
        EXPECT_EQ(outputEventFromText(c.output, text), c.expected) << c.text;
    }
}

// On output 7, events 70 and 72 offer only mode 9, and a cell change moves mode 0 or 3 to it.
// Event 5 and event 68, and event 73 on output 19, offer pulses 0 to 8. For these a change turns
// mode 9 into 0 and keeps mode 3. Outputs 1 and 3 offer all ten modes and keep their values.
TEST(PgmSettings, modeChoicesAndCellChanges_keepPartitionTriggersOnSirenTime) {
    const std::vector<int> allModes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int> pulses{0, 1, 2, 3, 4, 5, 6, 7, 8};
    const struct {
        int output;
        OutputSetting row;
        std::vector<int> modes;
        OutputSetting afterChange;
    } cases[]{
        {1, {4, 9}, allModes, {4, 9}},  {3, {70, 9}, allModes, {70, 9}}, {7, {70, 0}, {9}, {70, 9}},
        {7, {72, 3}, {9}, {72, 9}},     {7, {5, 9}, pulses, {5, 0}},     {7, {68, 3}, pulses, {68, 3}},
        {19, {73, 9}, pulses, {73, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modeChoiceValues(c.output, c.row.event), c.modes) << c.output << "/" << c.row.event;
        EXPECT_EQ(afterCellChange(c.output, c.row), c.afterChange) << c.output << "/" << c.row.event;
    }
    const QString onOff = shownText("[Liga / Desliga]");
    const QString sirenTime = shownText("[Pelo tempo de sirene]");
    EXPECT_EQ(modeText(0), onOff);
    EXPECT_EQ(modeText(9), sirenTime);
    // Mode 10 is past the modes that have text, so it reads empty.
    EXPECT_EQ(modeText(10), QString());
}

// Of the nibble events, only 2 and 3 enable the arming partitions.
TEST(PgmSettings, armingPartitions_countOnlyForArmingAndDisarming) {
    for (int event = 0; event < kNibbleEventCount; ++event)
        EXPECT_EQ(armingPartitionsEnabled(event), event == 2 || event == 3) << event;
}

// Event 0's text depends on the model. An event can show and yet be disabled, as event 6 is on
// model 97 but not on model 24.
TEST(PgmSettings, pgmPageEvents_followTheModel) {
    const struct {
        catalog::ModelCode model;
        int event;
        const char* text;
        bool enabled;
    } cases[]{
        {48, 0, "[Desabilitada]", true},
        {24, 0, "[Somente por telefone]", true},
        {97, 0, "[Somente por telefone]", false},
        {97, 6, "[Corte da linha telefônica]", false},
        {24, 6, "[Corte da linha telefônica]", true},
        {52, 13, "[PGM Programada]", true},
        {24, 13, "[PGM Programada]", false},
        {97, 7, "[Corte ou curto-circuito na sirene]", true},
    };
    for (const auto& c : cases) {
        const QString expected = shownText(c.text);
        EXPECT_EQ(pgmPageEventTexts(c.model).at(c.event), expected) << int(c.model) << "/" << c.event;
        EXPECT_EQ(pgmPageEventEnabled(c.model, c.event), c.enabled) << int(c.model) << "/" << c.event;
    }
}

} // namespace
} // namespace vxp::editor
