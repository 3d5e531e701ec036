// A fresh installation shows every text of the online pages from the shipped
// language file: the trouble texts of every flag and the captions of every
// frame, none marked "LA(...)".
#include "frame_fixture.h"

#include "../support/shipped_language.h"
#include "monitor/trouble_texts.h"

#include <gtest/gtest.h>

namespace vxp::monitor {
namespace {

using online::FrameKind;
using online::TroubleKind;
using test_support::lacksEntry;

// Same frame fixture, but the shipped language file is installed into the fixture's folder before
// any test runs.
class OnlineTexts : public FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so this stops
        // here rather than installing the language file into a fixture that failed to build.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(test_support::installShippedLanguageFile(folderPath()));
    }
};

TEST_F(OnlineTexts, everyTroubleText_readsFromTheShippedFile) {
    QStringList missing;
    // The Standard and Novo frames each have 40 system trouble flags, and every flag's text must
    // have an entry in the file.
    for (const FrameKind frame : {FrameKind::Standard, FrameKind::Novo})
        for (int flag = 0; flag < 40; ++flag)
            if (lacksEntry(systemTroubleText(frame, flag))) missing << systemTroubleText(frame, flag);
    // The large panel has its own table of 56 flags.
    for (int flag = 0; flag < 56; ++flag)
        if (lacksEntry(largePanelTroubleText(flag))) missing << largePanelTroubleText(flag);
    // Zone troubles are built from a kind and a zone number; zone 17 checks that the number is put
    // into each text.
    online::TroubleList zones;
    for (const TroubleKind kind :
         {TroubleKind::SensorLowBattery, TroubleKind::ZoneTamper, TroubleKind::ZoneShortCircuit})
        zones.troubles.push_back({kind, 17});
    for (const QString& text : troubleTexts(FrameKind::Novo, zones))
        if (lacksEntry(text)) missing << text;
    // Missing texts are collected first and reported together, so one run lists every gap instead
    // of stopping at the first.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(" | ")).toStdString();

    // Exact source wording for a sample of flags, so a text that merely has some entry but says
    // the wrong thing still fails.
    const std::tuple<FrameKind, int, const char*> wording[] = {
        {FrameKind::Standard, 0, "Falta de rede elétrica"},
        {FrameKind::Standard, 2, "Bateria ausente ou invertida"},
        {FrameKind::Standard, 4, "Sobrecarga na saída auxiliar"},
        {FrameKind::Standard, 8, "Problema teclado 1"},
        {FrameKind::Novo, 25, "Problema expansor Zonas 6"},
        {FrameKind::Standard, 33, "Curto-circuito no fio da sirene"},
        {FrameKind::Standard, 35, "Falha ao comunicar evento"},
    };
    for (const auto& [frame, flag, text] : wording)
        EXPECT_EQ(systemTroubleText(frame, flag).toStdString(), text) << flag;
    // The large panel's own 56 texts; the flags not named are empty.
    const std::pair<int, const char*> large[] = {
        {0, "Falta de rede elétrica"},
        {4, "Sobrecarga na saída auxiliar"},
        {5, ""},
        {11, "Problema teclado 4"},
        {12, "Problema receptor 1"},
        {16, "Problema expansor PGM 1"},
        {19, "Problema expansor PGM 4"},
        {20, "Problema expansor Zonas 1"},
        {25, "Problema expansor Zonas 6"},
        {26, "Problema receptor 5"},
        {29, "Problema receptor 8"},
        {30, ""},
        {31, "Problema expansor Zonas 7"},
        {36, "Problema expansor Zonas 12"},
        {37, ""},
        {43, ""},
        {44, "Tamper teclado 1"},
        {47, "Tamper teclado 4"},
        {48, "Corte do fio da sirene"},
        {49, "Curto-circuito no fio da sirene"},
        {50, ""},
        {51, "Falha ao comunicar evento"},
        {52, ""},
        {55, ""},
    };
    // An empty string here means the flag has no text on the large panel.
    for (const auto& [flag, text] : large)
        EXPECT_EQ(systemTroubleText(FrameKind::Large, flag).toStdString(), text) << flag;
    // The texts come out in the order the troubles were pushed.
    EXPECT_EQ(troubleTexts(FrameKind::Novo, zones).join(u'|').toStdString(),
              "Bateria baixa em sensor da zona 17|Tamper na zona 17|Curto-circuito na zona 17");
}

TEST_F(OnlineTexts, everyFramesCaptions_readFromTheShippedFile) {
    struct Case {
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
        bool partitioned;
    };
    // Seven model, firmware and partition combinations, so that the captions of every frame kind,
    // partitioned and not, are all shown once.
    const Case cases[] = {{24, 0x20, false}, {24, 0x20, true},  {52, 0x20, true}, {65, 0x51, true},
                          {65, 0x51, false}, {37, 0x10, false}, {81, '1', false}};
    for (const Case& c : cases) {
        const OnlineFrame& frame = begin(c.model, c.firmware, c.partitioned);
        QStringList missing;
        for (const QString& text : test_support::shownTexts(frame))
            if (lacksEntry(text)) missing << text;
        // The same caption can appear on several widgets; each missing one is reported only once.
        missing.removeDuplicates();
        EXPECT_TRUE(missing.isEmpty())
            << "model " << int(c.model) << (c.partitioned ? " partitioned: " : ": ")
            << missing.join(QStringLiteral(" | ")).toStdString();
    }
}

} // namespace
} // namespace vxp::monitor
