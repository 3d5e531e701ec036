/*
 * Checks the page registry against a table written out by hand. expectedPages gives the
 * administrator's tabs for each model, and for model 65 for each firmware byte.
 * withoutPasswordPages derives what the other profiles see from that list. The first test compares
 * ajustaAbas with this table for every model in catalog::knownModels, four firmware bytes and four
 * profiles. The other tests check how transfer numbers map to page captions, and the caption of
 * the mobile network tab for each model.
 */
#include "editor/core/page_registry.h"

#include <gtest/gtest.h>

#include <map>

namespace vxp::editor {
namespace {

using P = EditorPageId;
using catalog::FirmwareByte;
using catalog::ModelCode;

// The administrator's pages of each model, written out from the page table.
std::vector<P> expectedPages(ModelCode model, FirmwareByte firmware) {
    // Models 8, 16, 24 and 48 share this list; every other list below adds to it or swaps parts of
    // it.
    const std::vector<P> smallPanel{P::Geral1,      P::Geral2, P::Zonas,      P::Senhas,
                                    P::Comunicacao, P::Pgm,    P::CodEventos, P::Comentarios};
    // Model 32 is the small panel with Geral3 added after Geral2.
    const std::vector<P> model32{P::Geral1,      P::Geral2, P::Geral3,     P::Zonas,      P::Senhas,
                                 P::Comunicacao, P::Pgm,    P::CodEventos, P::Comentarios};
    // Model 30 has no Geral3 but adds the network pages and FusoHorario, which sits before
    // Comentarios.
    const std::vector<P> model30{P::Geral1, P::Geral2,      P::Zonas,           P::Senhas,   P::Comunicacao,
                                 P::Pgm,    P::CodEventos,  P::MonitoramentoIp, P::Ethernet, P::Gprs,
                                 P::AtvDtv, P::FusoHorario, P::Comentarios};
    // Models 46 and 49 are model 50 without FusoHorario.
    const std::vector<P> model46{P::Geral1,      P::Geral2, P::Geral3,     P::Zonas,           P::Senhas,
                                 P::Comunicacao, P::Pgm,    P::CodEventos, P::MonitoramentoIp, P::Ethernet,
                                 P::Gprs,        P::AtvDtv, P::Comentarios};
    const std::vector<P> model50{P::Geral1,      P::Geral2, P::Geral3,      P::Zonas,           P::Senhas,
                                 P::Comunicacao, P::Pgm,    P::CodEventos,  P::MonitoramentoIp, P::Ethernet,
                                 P::Gprs,        P::AtvDtv, P::FusoHorario, P::Comentarios};
    // Model 97 has neither CodEventos nor Gprs.
    const std::vector<P> model97{P::Geral1,   P::Geral2,      P::Geral3,      P::Zonas,
                                 P::Senhas,   P::Comunicacao, P::Pgm,         P::MonitoramentoIp,
                                 P::Ethernet, P::AtvDtv,      P::FusoHorario, P::Comentarios};
    // Model 52 swaps Senhas for Senhas4P and has no CodEventos.
    const std::vector<P> model52{P::Geral1,      P::Geral2,      P::Geral3,          P::Zonas,    P::Senhas4P,
                                 P::Comunicacao, P::Pgm,         P::MonitoramentoIp, P::Ethernet, P::Gprs,
                                 P::AtvDtv,      P::FusoHorario, P::Comentarios};
    switch (model) {
    case 8:
    case 16:
    case 24:
    case 48:
        return smallPanel;
    case 32:
        return model32;
    case 30:
        return model30;
    case 46:
    case 49:
        return model46;
    case 50:
        return model50;
    case 97:
        return model97;
    case 52:
        return model52;
    case 81:
        // The communicator shows only its own two pages and Comentarios, so none of the panel
        // pages are expected.
        return {P::CommunicatorGeral, P::CommunicatorAvancado, P::Comentarios};
    case 37:
        return {P::Geral1, P::Geral2,      P::Geral3,   P::Zonas,           P::Senhas,     P::Comunicacao,
                P::Pgm,    P::PgmUsuario,  P::BlocoPgm, P::MonitoramentoIp, P::Ethernet,   P::Gprs,
                P::AtvDtv, P::FusoHorario, P::Ronda,    P::PgmProgramada,   P::Barramento, P::Comentarios};
    // Model 65 is the only entry that depends on firmware. With the tested bytes, 0x13 gives no
    // Geral3 but keeps CodEventos, 0x14 and 0x4F give both, and 0x50 gives Geral3 without
    // CodEventos. That is 15 pages at 0x13 and at 0x50, and 16 in between.
    case 65: {
        std::vector<P> pages{P::Geral1, P::Geral2};
        if (firmware >= 0x14) pages.push_back(P::Geral3);
        pages.insert(pages.end(),
                     {P::Zonas, P::Senhas4P, P::Comunicacao, P::Pgm19, P::PgmUsuario, P::BlocoPgm});
        if (firmware < 0x50) pages.push_back(P::CodEventos);
        pages.insert(pages.end(),
                     {P::MonitoramentoIp, P::Ethernet, P::Gprs, P::AtvDtv, P::FusoHorario, P::Comentarios});
        return pages;
    }
    // A model listed by catalog::knownModels but missing here records a failure and returns an
    // empty list. The loop then goes on, so the other models are still checked.
    default:
        ADD_FAILURE() << "model " << int(model) << " missing from the expected table";
        return {};
    }
}

// Takes its argument by value and removes both password pages while keeping the order, so each
// call leaves the administrator's list unchanged.
std::vector<P> withoutPasswordPages(std::vector<P> pages) {
    std::erase_if(pages, [](P p) { return p == P::Senhas || p == P::Senhas4P; });
    return pages;
}

TEST(PageRegistry, everyModelFirmwareAndProfile_showsThePagesOfTheTable) {
    // The bytes sit on both sides of the 0x14 and 0x50 thresholds that model 65's list uses.
    const FirmwareByte firmwares[]{0x13, 0x14, 0x4F, 0x50};
    for (ModelCode model : catalog::knownModels())
        for (FirmwareByte firmware : firmwares) {
            const std::vector<P> administrator = expectedPages(model, firmware);
            EXPECT_EQ(ajustaAbas(model, firmware, db::Profile::Administrador), administrator)
                << "model " << int(model) << " firmware " << int(firmware);
            // Every profile other than Administrador must see exactly the administrator's pages
            // without Senhas and Senhas4P.
            for (db::Profile profile : {db::Profile::Supervisor, db::Profile::Operador, db::Profile::Monitor})
                EXPECT_EQ(ajustaAbas(model, firmware, profile), withoutPasswordPages(administrator))
                    << "model " << int(model) << " firmware " << int(firmware) << " profile "
                    << db::profileColumn(profile);
        }
}

TEST(PageRegistry, transferNumbers_matchTheirPagesAndPagesWithoutOneUseOne) {
    // Number 18 is left out on purpose and is checked below to have no page.
    const std::map<int, std::string_view> numbered{{1, "Geral 1"},
                                                   {2, "Geral 2"},
                                                   {3, "Geral 3"},
                                                   {4, "Zonas"},
                                                   {5, "Senhas"},
                                                   {6, "Senhas 4P"},
                                                   {7, "Comunicação"},
                                                   {8, "PGM"},
                                                   {9, "PGM19"},
                                                   {10, "Bloco PGM"},
                                                   {11, "PGM de usuário"},
                                                   {12, "Cód. Eventos"},
                                                   {13, "Monitoramento IP"},
                                                   {14, "Ethernet"},
                                                   {15, "GPRS"},
                                                   {16, "Atv/Dtv Programada"},
                                                   {17, "Fuso horário"},
                                                   {19, "Ronda"},
                                                   {20, "PGM Programada"},
                                                   {21, "Barramento"}};
    for (const auto& [number, caption] : numbered) {
        ASSERT_NE(pageByNumber(number), nullptr) << number;
        EXPECT_EQ(pageByNumber(number)->caption, caption);
    }
    // kAllPages and the gap at 18 must both give no page rather than a neighbouring one.
    EXPECT_EQ(pageByNumber(kAllPages), nullptr);
    EXPECT_EQ(pageByNumber(18), nullptr);
    // Pages with no number of their own report 1, the same number as Geral 1, while a numbered
    // page such as Zonas reports its own number (4).
    EXPECT_EQ(transferNumber(P::Comentarios), 1);
    EXPECT_EQ(transferNumber(P::CommunicatorAvancado), 1);
    EXPECT_EQ(transferNumber(P::Zonas), 4);
}

// Only model 52 mentions 4G, and model 37's caption must match exactly. Model 65 must still name
// GPRS without any 3G.
TEST(PageRegistry, mobileNetworkTab_namesTheNetworksOfModels52And37Only) {
    EXPECT_TRUE(pageTabText(EditorPageId::Gprs, 52).contains(QStringLiteral("GPRS/3G/4G")));
    EXPECT_EQ(pageTabText(EditorPageId::Gprs, 37), QStringLiteral("GPRS/3G"));
    EXPECT_FALSE(pageTabText(EditorPageId::Gprs, 65).contains(QStringLiteral("3G")));
    EXPECT_TRUE(pageTabText(EditorPageId::Gprs, 65).contains(QStringLiteral("GPRS")));
}

} // namespace
} // namespace vxp::editor
