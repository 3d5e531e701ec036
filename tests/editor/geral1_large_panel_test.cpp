// "Geral 1" of the large panel (model 37): the main family's page over the
// large panel's addresses.
#include "control_colour.h"
#include "editor/geral1/geral1_page.h"
#include "editor/geral1/geral1_settings.h"
#include "general_pages_support.h"
#include "large_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// One check box of the page, found by its caption, with the byte address and bit number (0..7) the
// test expects it to hold on the large panel.
struct OptionCase {
    const char* caption;
    int address;
    int bit;
};

class Geral1LargePanelOptions : public ::testing::TestWithParam<OptionCase> {};

// Each row runs expectBoxOfBit. For example, with {"Senha com 6 dígitos", 675, 4} the mask is
// 0x10: a copy holding only 0x10 at 675 shows the box ticked, and a copy holding 0xEF shows it
// clear; one click then save gives 0xFF.
TEST_P(Geral1LargePanelOptions, box_showsAndSavesItsBit) {
    const OptionCase& c = GetParam();
    expectBoxOfBit<Geral1Page>(kLargePanel, c.address, c.bit,
                               [&](Geral1Page& page) -> QAbstractButton& { return page.box(c.caption); });
}

// The rows leave some bits of 675..681 without a box, such as 675 bits 5 and 6, 677 bit 3, 678
// bits 2..6 and 679 bits 0..6. The next test expects exactly these bits to stay clear.
INSTANTIATE_TEST_SUITE_P(
    Rows, Geral1LargePanelOptions,
    ::testing::Values(
        OptionCase{"Particionamento", 675, 0}, OptionCase{"Ativação por uma tecla", 675, 1},
        OptionCase{"Bip da sirene no Arme e Desarme", 675, 2},
        OptionCase{"Ativação com zonas abertas", 675, 3}, OptionCase{"Senha com 6 dígitos", 675, 4},
        OptionCase{"Controle remoto limpa memória", 675, 7},
        OptionCase{"Pânico Silencioso pela tecla 0", 676, 0},
        OptionCase{"Pânico audível pela tecla 2", 676, 1}, OptionCase{"Pânico médico pela tecla 5", 676, 2},
        OptionCase{"Pânico de incêndio pela tecla 8", 676, 3},
        OptionCase{"Pedido de manutenção pela tecla Enter", 676, 4},
        OptionCase{"Iluminação do display sempre ligada (LCD)", 676, 5},
        OptionCase{"Indicação de problemas pela sirene", 676, 6}, OptionCase{"Bloqueio de Reset", 677, 0},
        OptionCase{"Bloqueio de Controle Remoto", 677, 1},
        OptionCase{"Bloqueio do teclado se senha errada", 677, 2},
        OptionCase{"Bloqueia reenvio de problemas na ativação", 677, 4},
        OptionCase{"Bloqueia detecção de bateria baixa SF", 677, 5},
        OptionCase{"Bloqueia exibição do relógio", 677, 6},
        OptionCase{"Bloqueia proteção da bateria", 677, 7}, OptionCase{"Sensor de corte da sirene", 678, 0},
        OptionCase{"Sensor de curto-circuito da sirene", 678, 1},
        OptionCase{"Ocultar mensagem editável do teclado", 678, 7},
        OptionCase{"Desabilitar bip de tempo de entrada/saída", 679, 7},
        OptionCase{"Sobrecarga na saída auxiliar", 680, 0},
        OptionCase{"Problema em dispositivo do barramento", 680, 1}, OptionCase{"Problema de sirene", 680, 2},
        OptionCase{"Sabotagem na fiação de sensores", 680, 4},
        OptionCase{"Não gerar disparos por falha", 680, 5},
        OptionCase{"Sinalização de bateria baixa SF (bip)", 680, 6}, OptionCase{"Supervisão Smart", 681, 0},
        OptionCase{"Disparo sirene na supervisão Smart", 681, 1}));

// Ticking every box the page shows sets exactly the page's bits: the bits
// of automatic arming, zones, reporting, Geral 3 and the telephone options
// the large panel lacks stay clear.
TEST(Geral1LargePanel, everyShownBoxTicked_setsOnlyThePagesBits) {
    // The copy is built from model and firmware only. The expected bytes equal the OR of the
    // listed bits, so the test relies on every shown box starting clear: a click toggles, and
    // would clear a box that started ticked.
    WorkingCopy copy(kLargePanel, 0x20);
    Geral1Page page(copy, copy);
    page.load();
    // Hidden boxes are skipped, so only the captions the large panel shows can set bits.
    for (std::string_view caption : geral1OptionBoxes())
        if (!page.box(caption).isHidden()) operatorClicks(page.box(caption));
    page.save();
    // Each expected byte is the OR of the table's bits for that address. For example, 675 has bits
    // 0..4 and 7, so 0x1F | 0x80 = 0x9F; 681 has bits 0 and 1, so 0x03.
    EXPECT_EQ(copy.byte(675), 0x9F);
    EXPECT_EQ(copy.byte(676), 0x7F);
    EXPECT_EQ(copy.byte(677), 0xF7);
    EXPECT_EQ(copy.byte(678), 0x83);
    EXPECT_EQ(copy.byte(679), 0x80);
    EXPECT_EQ(copy.byte(680), 0x77);
    EXPECT_EQ(copy.byte(681), 0x03);
}

// The telephone boxes still exist (page.box finds them) but are hidden, and the auto-arming group
// gives way to a visible note carrying the model's name.
TEST(Geral1LargePanel, telephoneOptionsAndAutoArming_areNotShown) {
    WorkingCopy copy(kLargePanel, 0x20);
    Geral1Page page(copy, copy);
    page.load();
    for (std::string_view caption : {"Bloqueia acesso via telefone", "Corte de linha telefônica",
                                     "Detecção de corte de linha telefônica"})
        EXPECT_TRUE(page.box(caption).isHidden()) << caption;
    EXPECT_TRUE(page.autoArmGroup().isHidden());
    EXPECT_FALSE(page.autoArmMovedNote().isHidden());
    EXPECT_EQ(page.modelName().text(), catalog::modelName(kLargePanel));
}

// Entry times A..H at 3328..3335, siren time 555, exit time 558: loaded,
// edited through the boxes, saved, and marked against the reference.
TEST(Geral1LargePanel, timesEdited_saveTheirBytesAndMarkTheirBoxes) {
    // Each address gets a distinct value, so a wrong address mapping shows up as a wrong value:
    // partition p reads 10 + p, the siren 5 and exit 60.
    WorkingCopy reference = copyWith(kLargePanel, 0x20,
                                     {{3328, 10},
                                      {3329, 11},
                                      {3330, 12},
                                      {3331, 13},
                                      {3332, 14},
                                      {3333, 15},
                                      {3334, 16},
                                      {3335, 17},
                                      {555, 5},
                                      {558, 60}});
    // The copy starts equal to the reference, so the only differences marking can colour are those
    // the edits below introduce.
    WorkingCopy copy = reference;
    Geral1Page page(copy, reference);
    page.setMarking(true);
    page.load();
    for (int partition = 0; partition < 8; ++partition) {
        QSpinBox& spin = page.spin(kEntryTimes[partition]);
        EXPECT_EQ(spin.value(), 10 + partition) << kEntryTimes[partition];
        EXPECT_TRUE(spin.isEnabled()) << kEntryTimes[partition];
        EXPECT_FALSE(spin.isHidden()) << kEntryTimes[partition];
    }
    EXPECT_EQ(page.spin(kSirenTime).value(), 5);
    EXPECT_EQ(page.spin(kExitTime).value(), 60);

    // The spy is attached after load, so it counts only the four edits. EXPECT_GE accepts more
    // than one signal per edit.
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.spin(kEntryTimes[7]).setValue(45);
    page.spin(kEntryTimes[4]).setValue(200);
    page.spin(kSirenTime).setValue(12);
    page.spin(kExitTime).setValue(90);
    page.save();
    // Colours are refreshed after save. Entry H (45 against 17) and the siren (12 against 5) now
    // differ from the reference and turn red; entry A, still 10, stays blue.
    page.loadColours();
    EXPECT_GE(changed.count(), 4);
    EXPECT_EQ(copy.byte(3335), 45);
    EXPECT_EQ(copy.byte(3332), 200);
    // Entry A at 3328 was never edited and keeps its 10, so saving the page leaves this byte as it
    // was.
    EXPECT_EQ(copy.byte(3328), 10);
    EXPECT_EQ(copy.byte(555), 12);
    EXPECT_EQ(copy.byte(558), 90);
    EXPECT_EQ(controlColour(page.spin(kEntryTimes[7])), kMarkedRed);
    EXPECT_EQ(controlColour(page.spin(kSirenTime)), kMarkedRed);
    EXPECT_EQ(controlColour(page.spin(kEntryTimes[0])), kUnmarkedBlue);
}

// The main family keeps its page: no entry times E..H, and entry time A
// from 556 (8552 on 65), not from the large panel's 3328.
TEST(Geral1LargePanel, mainFamilyModels_gainNoLargePanelRows) {
    // Both models get 31 at 8552 and 41 at 556. Model 65 must read entry A from 8552 (31) and
    // model 8 from 556 (41); 3328 is never involved.
    for (catalog::ModelCode model : {catalog::ModelCode{8}, catalog::ModelCode{65}}) {
        WorkingCopy copy = copyWith(model, 0x20, {{8552, 31}, {556, 41}});
        Geral1Page page(copy, copy);
        page.load();
        // Partitions 4..7 (E..H) are hidden on the main family, while partition 3 (D) stays shown
        // on both models.
        for (int partition = 4; partition < 8; ++partition)
            EXPECT_TRUE(page.spin(kEntryTimes[partition]).isHidden()) << int(model);
        EXPECT_FALSE(page.spin(kEntryTimes[3]).isHidden()) << int(model);
        EXPECT_EQ(page.spin(kEntryTimes[0]).value(), model == 65 ? 31 : 41);
        EXPECT_FALSE(page.box("Bloqueia acesso via telefone").isHidden()) << int(model);
    }
}

} // namespace
} // namespace vxp::editor
